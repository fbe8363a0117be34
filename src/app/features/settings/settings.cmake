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
