# Recording: teleprompter preferences, the floating teleprompter's session and service, the panel's
# application and the in-app recording mode.
list(APPEND APP_SOURCES
    features/content/recording/model/recording_failure.h features/content/recording/model/recording_failure.cpp
    features/content/recording/model/recording_return.h
    features/content/recording/model/recording_session_input.h
    features/content/recording/model/recording_session_input.cpp
    features/content/recording/model/teleprompter_preferences.h
    features/content/recording/model/teleprompter_preferences.cpp
    features/content/recording/presentation/default_preferences_saving.h
    features/content/recording/presentation/default_preferences_saving.cpp
    features/content/recording/presentation/preference_texts.h
    features/content/recording/presentation/preference_texts.cpp
    features/content/recording/presentation/recording_mode_page_controller.h
    features/content/recording/presentation/recording_mode_page_controller.cpp
    features/content/recording/presentation/recording_settings_section_controller.h
    features/content/recording/presentation/recording_settings_section_controller.cpp
    features/content/recording/presentation/teleprompter_controller.h
    features/content/recording/presentation/teleprompter_controller.cpp
    features/content/recording/presentation/teleprompter_window_app_controller.h
    features/content/recording/presentation/teleprompter_window_app_controller.cpp
    features/content/recording/presentation/teleprompter_window_page_controller.h
    features/content/recording/presentation/teleprompter_window_page_controller.cpp
    features/content/recording/provider/recording_preferences_view_model.h
    features/content/recording/provider/recording_preferences_view_model.cpp
    features/content/recording/provider/recording_view_model.h
    features/content/recording/provider/recording_view_model.cpp
    features/content/recording/repository/session_teleprompter_preferences_repository.h
    features/content/recording/repository/session_teleprompter_preferences_repository.cpp
    features/content/recording/repository/teleprompter_preferences_repository.h
    features/content/recording/service/drift_teleprompter_preferences_data_source.h
    features/content/recording/service/drift_teleprompter_preferences_data_source.cpp
    features/content/recording/service/host_teleprompter_window_service.h
    features/content/recording/service/host_teleprompter_window_service.cpp
    features/content/recording/service/recording_permission_service.h
    features/content/recording/service/recording_permission_service.cpp
    features/content/recording/service/recording_service.h
    features/content/recording/service/recording_service.cpp
    features/content/recording/service/teleprompter_window_service.h
    features/content/recording/service/teleprompter_window_service.cpp
)
list(APPEND APP_QML_FILES
    features/content/recording/presentation/PreferenceSlider.qml
    features/content/recording/presentation/RecordingModePage.qml
    features/content/recording/presentation/RecordingSettingsSection.qml
    features/content/recording/presentation/TeleprompterView.qml
    features/content/recording/presentation/TeleprompterWindowApp.qml
    features/content/recording/presentation/TeleprompterWindowPage.qml
)
