# Features: one fragment each.
include(features/auth/auth.cmake)
include(features/content/content.cmake)
include(features/inbox/inbox.cmake)
include(features/planning/planning.cmake)
include(features/project_detail/project_detail.cmake)
include(features/projects/projects.cmake)
include(features/sync/sync.cmake)
include(features/tasks/tasks.cmake)
