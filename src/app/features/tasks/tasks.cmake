# Tasks: task records, the task data source and the task repository.
list(APPEND APP_SOURCES
    features/tasks/model/task_create_input.h
    features/tasks/model/task_item.h features/tasks/model/task_item.cpp
    features/tasks/repository/session_task_repository.h features/tasks/repository/session_task_repository.cpp
    features/tasks/repository/task_associations.h features/tasks/repository/task_associations.cpp
    features/tasks/repository/task_repository.h
    features/tasks/service/drift_task_data_source.h features/tasks/service/drift_task_data_source.cpp
)
