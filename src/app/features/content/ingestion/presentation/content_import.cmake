# Importing a manuscript: the paste dialog and the import preview, opened by any page through its
# controller's import host.
list(APPEND APP_SOURCES
    features/content/ingestion/presentation/content_import_field_editor.h
    features/content/ingestion/presentation/content_import_field_editor.cpp
    features/content/ingestion/presentation/content_import_host.h
    features/content/ingestion/presentation/content_import_host.cpp
    features/content/ingestion/presentation/content_import_outcome.h
    features/content/ingestion/presentation/content_import_preview_model.h
    features/content/ingestion/presentation/content_import_preview_model.cpp
)
list(APPEND APP_QML_FILES
    features/content/ingestion/presentation/ContentImportFlow.qml
    features/content/ingestion/presentation/ContentImportPreviewPage.qml
    features/content/ingestion/presentation/ContentPasteDialog.qml
    features/content/ingestion/presentation/ImportFieldChoice.qml
    features/content/ingestion/presentation/RegenerationFeedbackDialog.qml
)
