# Features: one fragment each.
include(features/auth/auth.cmake)
include(features/content/content.cmake)
include(features/inbox/inbox.cmake)
include(features/projects/projects.cmake)
include(features/settings/settings.cmake)
include(features/sync/sync.cmake)
include(features/tasks/tasks.cmake)
