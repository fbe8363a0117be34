# Projects: project and milestone records, their data sources, the progress service, the
# repositories, the view models, and their cloud forms and synced kinds.
list(APPEND APP_SOURCES
    features/projects/model/milestone.h
    features/projects/model/milestone_fields.h
    features/projects/model/milestone_overview.h
    features/projects/model/project.h
    features/projects/model/project_fields.h
    features/projects/provider/milestones_view_model.h features/projects/provider/milestones_view_model.cpp
    features/projects/provider/projects_view_model.h features/projects/provider/projects_view_model.cpp
    features/projects/repository/milestone_repository.h
    features/projects/repository/project_repository.h
    features/projects/repository/session_milestone_repository.h
    features/projects/repository/session_milestone_repository.cpp
    features/projects/repository/session_project_repository.h
    features/projects/repository/session_project_repository.cpp
    features/projects/service/drift_milestone_data_source.h features/projects/service/drift_milestone_data_source.cpp
    features/projects/service/drift_project_data_source.h features/projects/service/drift_project_data_source.cpp
    features/projects/sync/milestone_sync_kind.cpp
    features/projects/sync/project_remote_data_source.h features/projects/sync/project_remote_data_source.cpp
    features/projects/sync/project_remote_mapper.h features/projects/sync/project_remote_mapper.cpp
    features/projects/sync/project_sync_kind.cpp
    features/projects/sync/project_sync_kinds.h
)
