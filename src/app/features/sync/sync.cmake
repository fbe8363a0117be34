# Cloud sync: the outbox of sync records, the sync coordinator with its pass queue, backoff and
# follow-ups, the wiring of the sync engine, the wire values shared by every synced kind, and the
# remote data source and mappers of projects, milestones and tasks.
list(APPEND APP_SOURCES
    features/sync/cloud_wire.h features/sync/cloud_wire.cpp
    features/sync/ostrel_entity_mapper.h features/sync/ostrel_entity_mapper.cpp
    features/sync/ostrel_entity_remote.h features/sync/ostrel_entity_remote.cpp
    features/sync/sync_objects.h features/sync/sync_objects.cpp
    features/sync/model/sync_failure_code.h features/sync/model/sync_failure_code.cpp
    features/sync/model/sync_record.h features/sync/model/sync_record.cpp
    features/sync/service/content_sync_coordinator.h features/sync/service/content_sync_coordinator.cpp
    features/sync/service/local_change_merge.h features/sync/service/local_change_merge.cpp
    features/sync/service/pulled_record.h features/sync/service/pulled_record.cpp
    features/sync/service/sync_backoff.h features/sync/service/sync_backoff.cpp
    features/sync/service/sync_follow_up.h features/sync/service/sync_follow_up.cpp
    features/sync/service/sync_metadata_store.h features/sync/service/sync_metadata_store.cpp
    features/sync/service/sync_outbox.h features/sync/service/sync_outbox.cpp
    features/sync/service/sync_push.h features/sync/service/sync_push.cpp
    features/sync/service/sync_push_answers.h features/sync/service/sync_push_answers.cpp
    features/sync/service/sync_push_content_kinds.cpp
    features/sync/service/sync_push_inbox_kinds.cpp
    features/sync/service/sync_push_kind.h
    features/sync/service/sync_push_kinds.h features/sync/service/sync_push_kinds.cpp
    features/sync/service/sync_push_order.h features/sync/service/sync_push_order.cpp
    features/sync/service/sync_push_planning_kinds.cpp
    features/sync/service/sync_push_record.h features/sync/service/sync_push_record.cpp
    features/sync/service/sync_stages.h
    features/sync/service/sync_change_applier.h features/sync/service/sync_change_applier.cpp
    features/sync/service/sync_feed.h features/sync/service/sync_feed.cpp
    features/sync/service/sync_pull.h features/sync/service/sync_pull.cpp
    features/sync/service/synced_write.h
)
