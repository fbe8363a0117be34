# Tasks: task records and the task data source.
list(APPEND APP_SOURCES
    features/tasks/model/task_create_input.h
    features/tasks/model/task_item.h features/tasks/model/task_item.cpp
    features/tasks/service/drift_task_data_source.h features/tasks/service/drift_task_data_source.cpp
)
