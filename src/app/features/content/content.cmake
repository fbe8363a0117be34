# Content pipeline and recording, with the content items' cloud forms, synced kinds and origin
# records.
list(APPEND APP_SOURCES
    features/content/ingestion/model/content_draft.h features/content/ingestion/model/content_draft.cpp
    features/content/ingestion/model/content_source.h
    features/content/model/content_enums.h
    features/content/model/content_item.h
    features/content/model/platform_publication.h
    features/content/repository/content_repository.h
    features/content/repository/session_content_repository.h
    features/content/repository/session_content_repository.cpp
    features/content/service/drift_content_data_source.h features/content/service/drift_content_data_source.cpp
    features/content/service/drift_content_source_data_source.h
    features/content/service/drift_content_source_data_source.cpp
    features/content/service/drift_platform_publication_data_source.h
    features/content/service/drift_platform_publication_data_source.cpp
    features/content/sync/content_remote_data_source.h features/content/sync/content_remote_data_source.cpp
    features/content/sync/content_remote_mapper.h features/content/sync/content_remote_mapper.cpp
    features/content/sync/content_sync_kind.cpp
    features/content/sync/content_sync_kinds.h
    features/content/sync/publication_sync_kind.cpp
    features/content/sync/publication_sync_records.h features/content/sync/publication_sync_records.cpp
)
include(features/content/recording/recording.cmake)
