# Project detail: the page of one project, which shows that project's milestones, tasks and content
# items together and so builds on the projects, tasks and content features.
list(APPEND APP_SOURCES
    features/project_detail/model/project_task_editor_options.h
    features/project_detail/provider/project_detail_view_model.h
    features/project_detail/provider/project_detail_view_model.cpp
)
