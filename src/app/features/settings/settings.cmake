# Settings.
list(APPEND APP_SOURCES
    features/settings/model/theme_preference.h
)
