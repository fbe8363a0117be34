# Project detail: the page of one project, which shows that project's milestones, tasks and content
# items together and so builds on the projects, tasks and content features.
list(APPEND APP_SOURCES
    features/project_detail/model/project_task_editor_options.h
    features/project_detail/presentation/milestone_draft.h
    features/project_detail/presentation/milestone_editor_host.h
    features/project_detail/presentation/milestone_editor_host.cpp
    features/project_detail/presentation/milestone_editor_model.h
    features/project_detail/presentation/milestone_editor_model.cpp
    features/project_detail/presentation/project_content_row.h
    features/project_detail/presentation/project_content_row.cpp
    features/project_detail/presentation/project_deletion_questions.h
    features/project_detail/presentation/project_deletion_questions.cpp
    features/project_detail/presentation/project_detail_page_controller.h
    features/project_detail/presentation/project_detail_page_controller.cpp
    features/project_detail/presentation/project_milestone_row.h
    features/project_detail/presentation/project_milestone_row.cpp
    features/project_detail/presentation/project_task_row.h
    features/project_detail/presentation/project_task_row.cpp
    features/project_detail/presentation/task_group_columns.h
    features/project_detail/presentation/task_group_columns.cpp
    features/project_detail/provider/project_detail_view_model.h
    features/project_detail/provider/project_detail_view_model.cpp
)
list(APPEND APP_QML_FILES
    features/project_detail/presentation/MetadataRow.qml
    features/project_detail/presentation/MilestoneEditorDialog.qml
    features/project_detail/presentation/MilestoneRow.qml
    features/project_detail/presentation/MilestonesSection.qml
    features/project_detail/presentation/ProjectContentSection.qml
    features/project_detail/presentation/ProjectDetailPage.qml
    features/project_detail/presentation/ProjectHeaderCard.qml
    features/project_detail/presentation/ProjectTaskSection.qml
    features/project_detail/presentation/TaskGroup.qml
    features/project_detail/presentation/TaskGroupRow.qml
)
