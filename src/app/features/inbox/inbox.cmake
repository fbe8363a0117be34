# Inbox: inbox items and conversion sessions, their data sources, the material library's repository,
# view model and pages, their cloud forms and their synced kinds.
list(APPEND APP_SOURCES
    features/inbox/conversion/model/conversion_session.h
    features/inbox/conversion/model/conversion_data_kind.h
    features/inbox/conversion/presentation/conversion_draft_form.h
    features/inbox/conversion/presentation/conversion_draft_form.cpp
    features/inbox/conversion/presentation/conversion_error_text.h
    features/inbox/conversion/presentation/conversion_error_text.cpp
    features/inbox/conversion/presentation/conversion_workspace.h
    features/inbox/conversion/presentation/conversion_workspace.cpp
    features/inbox/conversion/presentation/inbox_conversion_page_controller.h
    features/inbox/conversion/presentation/inbox_conversion_page_controller.cpp
    features/inbox/conversion/provider/conversion_provider_choice.h
    features/inbox/conversion/provider/conversion_provider_choice.cpp
    features/inbox/conversion/provider/inbox_conversion_view_model.h
    features/inbox/conversion/provider/inbox_conversion_view_model.cpp
    features/inbox/conversion/repository/conversion_confirmation.h
    features/inbox/conversion/repository/conversion_confirmation.cpp
    features/inbox/conversion/repository/conversion_failures.h
    features/inbox/conversion/repository/conversion_repository.h
    features/inbox/conversion/repository/conversion_session_steps.h
    features/inbox/conversion/repository/conversion_session_steps.cpp
    features/inbox/conversion/repository/session_conversion_repository.h
    features/inbox/conversion/repository/session_conversion_repository.cpp
    features/inbox/conversion/service/conversion_source_context.h
    features/inbox/conversion/service/conversion_source_context.cpp
    features/inbox/conversion/service/drift_conversion_local_data_source.h
    features/inbox/conversion/service/drift_conversion_local_data_source.cpp
    features/inbox/conversion/service/inbox_conversion_service.h
    features/inbox/conversion/service/inbox_conversion_service.cpp
    features/inbox/conversion/sync/conversion_remote_data_source.h
    features/inbox/conversion/sync/conversion_remote_data_source.cpp
    features/inbox/conversion/sync/conversion_remote_mapper.h
    features/inbox/conversion/sync/conversion_remote_mapper.cpp
    features/inbox/conversion/sync/conversion_sync_kind.h
    features/inbox/conversion/sync/conversion_sync_kind.cpp
    features/inbox/model/inbox_data_kind.h
    features/inbox/model/inbox_item.h features/inbox/model/inbox_item.cpp
    features/inbox/presentation/inbox_card.h features/inbox/presentation/inbox_card.cpp
    features/inbox/presentation/inbox_conflict_copy.h features/inbox/presentation/inbox_conflict_copy.cpp
    features/inbox/presentation/inbox_detail_page_controller.h
    features/inbox/presentation/inbox_detail_page_controller.cpp
    features/inbox/presentation/inbox_detail_sections.h features/inbox/presentation/inbox_detail_sections.cpp
    features/inbox/presentation/inbox_editor_host.h features/inbox/presentation/inbox_editor_host.cpp
    features/inbox/presentation/inbox_editor_model.h features/inbox/presentation/inbox_editor_model.cpp
    features/inbox/presentation/inbox_editor_result.h features/inbox/presentation/inbox_editor_result.cpp
    features/inbox/presentation/inbox_page_controller.h features/inbox/presentation/inbox_page_controller.cpp
    features/inbox/provider/inbox_filter.h features/inbox/provider/inbox_filter.cpp
    features/inbox/provider/inbox_search.h features/inbox/provider/inbox_search.cpp
    features/inbox/provider/inbox_view_model.h features/inbox/provider/inbox_view_model.cpp
    features/inbox/repository/inbox_item_input.h features/inbox/repository/inbox_item_input.cpp
    features/inbox/repository/inbox_item_writes.h features/inbox/repository/inbox_item_writes.cpp
    features/inbox/repository/inbox_repository.h
    features/inbox/repository/session_inbox_repository.h features/inbox/repository/session_inbox_repository.cpp
    features/inbox/service/drift_inbox_local_data_source.h features/inbox/service/drift_inbox_local_data_source.cpp
    features/inbox/sync/inbox_remote_data_source.h features/inbox/sync/inbox_remote_data_source.cpp
    features/inbox/sync/inbox_remote_mapper.h features/inbox/sync/inbox_remote_mapper.cpp
    features/inbox/sync/inbox_sync_kind.h features/inbox/sync/inbox_sync_kind.cpp
)
list(APPEND APP_QML_FILES
    features/inbox/conversion/presentation/InboxConversionPage.qml
    features/inbox/presentation/InboxCardView.qml
    features/inbox/presentation/InboxConflictPanel.qml
    features/inbox/presentation/InboxDetailPage.qml
    features/inbox/presentation/InboxDetailSection.qml
    features/inbox/presentation/InboxEditorArea.qml
    features/inbox/presentation/InboxEditorDialog.qml
    features/inbox/presentation/InboxPage.qml
)
