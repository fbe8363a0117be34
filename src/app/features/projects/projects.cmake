# Projects: project and milestone records, their data sources, the progress service, the
# repositories, the view models, their cloud forms and synced kinds, and the projects page.
list(APPEND APP_SOURCES
    features/projects/model/milestone.h
    features/projects/model/milestone_fields.h
    features/projects/model/milestone_overview.h
    features/projects/model/planning_labels.h features/projects/model/planning_labels.cpp
    features/projects/model/project.h
    features/projects/model/project_data_kinds.h
    features/projects/model/project_fields.h
    features/projects/presentation/project_card.h features/projects/presentation/project_card.cpp
    features/projects/presentation/project_deletion_question.h
    features/projects/presentation/project_deletion_question.cpp
    features/projects/presentation/project_editor_host.h features/projects/presentation/project_editor_host.cpp
    features/projects/presentation/project_editor_model.h features/projects/presentation/project_editor_model.cpp
    features/projects/presentation/projects_page_controller.h
    features/projects/presentation/projects_page_controller.cpp
    features/projects/presentation/status_tone.h features/projects/presentation/status_tone.cpp
    features/projects/provider/milestones_view_model.h features/projects/provider/milestones_view_model.cpp
    features/projects/provider/projects_view_model.h features/projects/provider/projects_view_model.cpp
    features/projects/repository/milestone_repository.h features/projects/repository/milestone_repository.cpp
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
list(APPEND APP_QML_FILES
    features/projects/presentation/ProjectCardView.qml
    features/projects/presentation/ProjectEditorDialog.qml
    features/projects/presentation/ProjectsPage.qml
)
