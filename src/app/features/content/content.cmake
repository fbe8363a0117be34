# Content pipeline and recording: content items with their publications and origin records, their
# repository and derived fields, content made from drafts, and the content items' cloud forms and
# synced kinds.
list(APPEND APP_SOURCES
    features/content/ingestion/model/content_draft_issue.h
    features/content/ingestion/model/content_import_field.h
    features/content/ingestion/model/content_import_parse_result.h
    features/content/ingestion/model/prepared_content_draft.h
    features/content/ingestion/service/content_draft_fingerprint.h
    features/content/ingestion/service/content_draft_fingerprint.cpp
    features/content/ingestion/service/content_draft_normalization.h
    features/content/ingestion/service/content_draft_normalization.cpp
    features/content/ingestion/service/content_draft_validation.h
    features/content/ingestion/service/content_draft_validation.cpp
    features/content/ingestion/service/content_import_merger.h
    features/content/ingestion/service/content_import_merger.cpp
    features/content/ingestion/service/content_import_parser.h
    features/content/ingestion/service/content_import_parser.cpp
    features/content/ingestion/service/content_import_selection.h
    features/content/ingestion/service/content_import_selection.cpp
    features/content/ingestion/service/content_ingestion_service.h
    features/content/ingestion/service/content_ingestion_service.cpp
    features/content/model/content_asset_input.h
    features/content/model/content_create_input.h
    features/content/model/content_data_kinds.h
    features/content/model/content_draft.h features/content/model/content_draft.cpp
    features/content/model/content_enums.h features/content/model/content_enums.cpp
    features/content/model/content_ingestion_result.h
    features/content/model/content_item.h features/content/model/content_item.cpp
    features/content/model/content_production_task.h features/content/model/content_production_task.cpp
    features/content/model/content_source.h
    features/content/model/platform_publication.h
    features/content/model/platform_publication_input.h
    features/content/provider/content_detail_view_model.h
    features/content/provider/content_detail_view_model.cpp
    features/content/provider/content_view_model.h features/content/provider/content_view_model.cpp
    features/content/repository/content_draft_creation.h
    features/content/repository/content_draft_creation.cpp
    features/content/repository/content_item_builders.h features/content/repository/content_item_builders.cpp
    features/content/repository/content_linked_tasks.h features/content/repository/content_linked_tasks.cpp
    features/content/repository/content_publication_inputs.h
    features/content/repository/content_publication_inputs.cpp
    features/content/repository/content_publication_writes.h
    features/content/repository/content_publication_writes.cpp
    features/content/repository/content_reads.h features/content/repository/content_reads.cpp
    features/content/repository/content_repository.h
    features/content/repository/content_source_repository.h
    features/content/repository/session_content_repository.h
    features/content/repository/session_content_repository.cpp
    features/content/repository/session_content_source_repository.h
    features/content/repository/session_content_source_repository.cpp
    features/content/service/content_actual_publish_date_service.h
    features/content/service/content_actual_publish_date_service.cpp
    features/content/service/content_derived_field.h
    features/content/service/content_failures.h
    features/content/service/content_platform_mirror_service.h
    features/content/service/content_platform_mirror_service.cpp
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
include(features/content/ai_creation/ai_creation.cmake)
include(features/content/recording/recording.cmake)
include(features/content/presentation/content_detail_page.cmake)
include(features/content/presentation/content_sections.cmake)
include(features/content/ingestion/presentation/content_import.cmake)
include(features/content/presentation/content_list.cmake)
