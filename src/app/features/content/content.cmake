# Content pipeline and recording.
list(APPEND APP_QML_FILES
    features/content/recording/presentation/TeleprompterWindowApp.qml
)
