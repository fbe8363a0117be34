# Inbox: inbox items and conversion sessions, their data sources, their cloud forms and their synced
# kinds.
list(APPEND APP_SOURCES
    features/inbox/conversion/model/conversion_session.h
    features/inbox/conversion/model/conversion_data_kind.h
    features/inbox/conversion/service/drift_conversion_local_data_source.h
    features/inbox/conversion/service/drift_conversion_local_data_source.cpp
    features/inbox/conversion/sync/conversion_remote_data_source.h
    features/inbox/conversion/sync/conversion_remote_data_source.cpp
    features/inbox/conversion/sync/conversion_remote_mapper.h
    features/inbox/conversion/sync/conversion_remote_mapper.cpp
    features/inbox/conversion/sync/conversion_sync_kind.h
    features/inbox/conversion/sync/conversion_sync_kind.cpp
    features/inbox/model/inbox_data_kind.h
    features/inbox/model/inbox_item.h
    features/inbox/repository/inbox_repository.h
    features/inbox/service/drift_inbox_local_data_source.h features/inbox/service/drift_inbox_local_data_source.cpp
    features/inbox/sync/inbox_remote_data_source.h features/inbox/sync/inbox_remote_data_source.cpp
    features/inbox/sync/inbox_remote_mapper.h features/inbox/sync/inbox_remote_mapper.cpp
    features/inbox/sync/inbox_sync_kind.h features/inbox/sync/inbox_sync_kind.cpp
)
