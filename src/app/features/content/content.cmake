# Content pipeline and recording.
list(APPEND APP_SOURCES
    features/content/model/content_enums.h
    features/content/model/content_item.h
    features/content/model/platform_publication.h
    features/content/service/drift_content_data_source.h features/content/service/drift_content_data_source.cpp
)
list(APPEND APP_QML_FILES
    features/content/recording/presentation/TeleprompterWindowApp.qml
)
