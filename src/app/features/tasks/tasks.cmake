# Tasks: task records, the task data source, the task repository, the tasks view model, and the
# tasks' cloud form and synced kind.
list(APPEND APP_SOURCES
    features/tasks/model/project_card_stats.h features/tasks/model/project_card_stats.cpp
    features/tasks/model/task_create_input.h
    features/tasks/model/task_data_kind.h
    features/tasks/model/task_filter.h
    features/tasks/model/task_item.h features/tasks/model/task_item.cpp
    features/tasks/model/task_timing.h features/tasks/model/task_timing.cpp
    features/tasks/presentation/task_date_label.h features/tasks/presentation/task_date_label.cpp
    features/tasks/presentation/task_deletion_question.h features/tasks/presentation/task_deletion_question.cpp
    features/tasks/presentation/task_editor_draft.h
    features/tasks/presentation/task_editor_host.h features/tasks/presentation/task_editor_host.cpp
    features/tasks/presentation/task_editor_model.h features/tasks/presentation/task_editor_model.cpp
    features/tasks/presentation/task_row.h
    features/tasks/presentation/task_row_labels.h features/tasks/presentation/task_row_labels.cpp
    features/tasks/presentation/tasks_page_controller.h features/tasks/presentation/tasks_page_controller.cpp
    features/tasks/provider/task_display_order.h features/tasks/provider/task_display_order.cpp
    features/tasks/provider/tasks_by_timing.h features/tasks/provider/tasks_by_timing.cpp
    features/tasks/provider/tasks_view_model.h features/tasks/provider/tasks_view_model.cpp
    features/tasks/provider/today_task_counts.h features/tasks/provider/today_task_counts.cpp
    features/tasks/repository/session_task_repository.h features/tasks/repository/session_task_repository.cpp
    features/tasks/repository/task_associations.h features/tasks/repository/task_associations.cpp
    features/tasks/repository/task_repository.h
    features/tasks/service/drift_task_data_source.h features/tasks/service/drift_task_data_source.cpp
    features/tasks/service/task_change_service.h features/tasks/service/task_change_service.cpp
    features/tasks/sync/task_remote_data_source.h features/tasks/sync/task_remote_data_source.cpp
    features/tasks/sync/task_remote_mapper.h features/tasks/sync/task_remote_mapper.cpp
    features/tasks/sync/task_sync_kind.h features/tasks/sync/task_sync_kind.cpp
)
list(APPEND APP_QML_FILES
    features/tasks/presentation/TasksPage.qml
    features/tasks/presentation/widgets/TaskFilterBar.qml
    features/tasks/presentation/widgets/TaskMetricCard.qml
    features/tasks/presentation/widgets/TaskPageSummary.qml
    features/tasks/presentation/widgets/TaskTile.qml
)
