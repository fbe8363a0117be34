# Planning: what the projects, milestones and tasks features share: the normalisation of what a
# user typed, the ownership checks of links, the delete of a planning record, the collaborators of
# their repositories and the progress service they recalculate through.
list(APPEND APP_SOURCES
    features/planning/model/project_progress.h
    features/planning/repository/owned_planning_records.h features/planning/repository/owned_planning_records.cpp
    features/planning/repository/planning_collaborators.h
    features/planning/repository/planning_delete.h
    features/planning/repository/planning_input.h features/planning/repository/planning_input.cpp
    features/planning/service/project_progress_service.h
    features/planning/service/drift_project_progress_service.h features/planning/service/drift_project_progress_service.cpp
)
