# Features: one fragment each.
include(features/content/content.cmake)
include(features/settings/settings.cmake)
