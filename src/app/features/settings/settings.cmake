# Settings: each user's preferences on this device (theme, week start, defaults for new content,
# writing instructions for AI), their data source, repository and view model.
list(APPEND APP_SOURCES
    features/settings/model/content_defaults.h
    features/settings/model/user_settings.h
    features/settings/provider/settings_view_model.h features/settings/provider/settings_view_model.cpp
    features/settings/repository/session_settings_repository.h
    features/settings/repository/session_settings_repository.cpp
    features/settings/repository/settings_repository.h
    features/settings/service/drift_settings_data_source.h features/settings/service/drift_settings_data_source.cpp
)
# The settings page: its areas and the sections' logic.
list(APPEND APP_SOURCES
    features/settings/presentation/about_settings_section_controller.h
    features/settings/presentation/about_settings_section_controller.cpp
    features/settings/presentation/ai_provider_editor.h features/settings/presentation/ai_provider_editor.cpp
    features/settings/presentation/ai_provider_editor_host.h features/settings/presentation/ai_provider_editor_host.cpp
    features/settings/presentation/ai_provider_settings_section_controller.h
    features/settings/presentation/ai_provider_settings_section_controller.cpp
    features/settings/presentation/content_settings_section_controller.h
    features/settings/presentation/content_settings_section_controller.cpp
    features/settings/presentation/general_settings_section_controller.h
    features/settings/presentation/general_settings_section_controller.cpp
    features/settings/presentation/privacy_security_section_controller.h
    features/settings/presentation/privacy_security_section_controller.cpp
    features/settings/presentation/settings_category.h features/settings/presentation/settings_category.cpp
    features/settings/presentation/settings_page_controller.h
    features/settings/presentation/settings_page_controller.cpp
)
list(APPEND APP_QML_FILES
    features/settings/presentation/AboutSettingsSection.qml
    features/settings/presentation/AiProviderEditorDialog.qml
    features/settings/presentation/AiProviderSettingsSection.qml
    features/settings/presentation/ContentSettingsSection.qml
    features/settings/presentation/DataBackupSettingsSection.qml
    features/settings/presentation/GeneralSettingsSection.qml
    features/settings/presentation/PrivacySecuritySection.qml
    features/settings/presentation/SettingsPage.qml
)
