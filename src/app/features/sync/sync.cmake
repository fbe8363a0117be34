# Cloud sync: the outbox of sync records, the sync coordinator with its pass queue, backoff and
# follow-ups, the push and pull stages over the synced kinds they are given, the change feed, the
# session interface the wiring implements, and the wire values shared by every synced kind. It
# names no feature: each feature describes its kinds in its own sync folder.
list(APPEND APP_SOURCES
    features/sync/cloud_wire.h features/sync/cloud_wire.cpp
    features/sync/sync_log.h features/sync/sync_log.cpp
    features/sync/model/sync_failure_code.h features/sync/model/sync_failure_code.cpp
    features/sync/model/sync_record.h features/sync/model/sync_record.cpp
    features/sync/service/content_sync_coordinator.h features/sync/service/content_sync_coordinator.cpp
    features/sync/service/local_change_merge.h features/sync/service/local_change_merge.cpp
    features/sync/service/own_writes.h features/sync/service/own_writes.cpp
    features/sync/service/pulled_page.h features/sync/service/pulled_page.cpp
    features/sync/service/pulled_record.h features/sync/service/pulled_record.cpp
    features/sync/service/sync_backoff.h features/sync/service/sync_backoff.cpp
    features/sync/service/sync_outbox.h features/sync/service/sync_outbox.cpp
    features/sync/service/sync_change_applier.h features/sync/service/sync_change_applier.cpp
    features/sync/service/sync_feed.h features/sync/service/sync_feed.cpp
    features/sync/service/sync_feed_remote.h features/sync/service/sync_feed_remote.cpp
    features/sync/service/sync_follow_up.h features/sync/service/sync_follow_up.cpp
    features/sync/service/sync_kind.h
    features/sync/service/sync_kind_builders.h
    features/sync/service/sync_kind_keys.h
    features/sync/service/sync_kinds.h features/sync/service/sync_kinds.cpp
    features/sync/service/sync_metadata_store.h features/sync/service/sync_metadata_store.cpp
    features/sync/service/sync_pull.h features/sync/service/sync_pull.cpp
    features/sync/service/sync_push.h features/sync/service/sync_push.cpp
    features/sync/service/sync_push_answers.h features/sync/service/sync_push_answers.cpp
    features/sync/service/sync_push_order.h features/sync/service/sync_push_order.cpp
    features/sync/service/sync_push_record.h features/sync/service/sync_push_record.cpp
    features/sync/service/sync_push_start.h features/sync/service/sync_push_start.cpp
    features/sync/service/sync_session.h
    features/sync/service/sync_stages.h
    features/sync/service/synced_write.h
)
