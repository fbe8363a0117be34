# The sections of the content item's page that stand on their own: the production tasks with their
# batch dialog, the per-platform publication editors, and the original link that opens only as a
# web address.
list(APPEND APP_SOURCES
    features/content/presentation/content_date_format.h features/content/presentation/content_date_format.cpp
    features/content/presentation/content_task_workflow.h features/content/presentation/content_task_workflow.cpp
    features/content/presentation/original_link.h features/content/presentation/original_link.cpp
    features/content/presentation/original_link_opener.h features/content/presentation/original_link_opener.cpp
    features/content/presentation/production_task_dialog_model.h
    features/content/presentation/production_task_dialog_model.cpp
    features/content/presentation/production_task_host.h features/content/presentation/production_task_host.cpp
    features/content/presentation/publication_editor_state.h
    features/content/presentation/publication_editor_state.cpp
    features/content/presentation/publication_editors.h features/content/presentation/publication_editors.cpp
    features/content/presentation/publication_time_field.h
    features/content/presentation/publication_time_field.cpp
)
list(APPEND APP_QML_FILES
    features/content/presentation/ContentTaskRow.qml
    features/content/presentation/ContentTaskSection.qml
    features/content/presentation/OriginalLinkText.qml
    features/content/presentation/PlatformPublicationEditor.qml
    features/content/presentation/PlatformPublicationEditors.qml
    features/content/presentation/ProductionTaskDialog.qml
    features/content/presentation/PublicationDateTimeField.qml
)
