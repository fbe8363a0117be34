#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/dashboard/presentation/today_rows.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/tasks/presentation/task_editor_host.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

// What the Today page does besides its layout. It turns the shared Today view model's groups into
// the rows the page draws, afresh whenever the view model notifies; runs the page's task changes
// through the view model, one at a time (one asked for meanwhile is dropped), creating and editing
// through the task editor, which offers the loaded projects, content items and milestones; and
// refreshes. A dismissed editor changes nothing. A failed change ends as an outcome carrying
// "操作未完成，请重试。" and changes no row. A retry
// reloads the view model; a refresh (pull, F5, Ctrl+R) first waits for a sync pass, and reloads
// even when that pass failed, so local data still shows offline. It owns neither the view model
// nor the sync engine, and nothing it runs reports after it is gone.
class TodayPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the Today page's controller with the page.")
    Q_PROPERTY(TodayViewModel* viewModel READ viewModel CONSTANT)
    Q_PROPERTY(GadgetListModel* overdueTasks READ overdueTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* pendingTasks READ pendingTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* completedTasks READ completedTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* recordingToday READ recordingModel CONSTANT)
    Q_PROPERTY(GadgetListModel* publishingToday READ publishingModel CONSTANT)
    Q_PROPERTY(GadgetListModel* activeProjects READ projectModel CONSTANT)
    Q_PROPERTY(GadgetListModel* upcoming READ upcomingModel CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)

public:
    using SyncNow = std::function<QCoro::Task<>()>;

    static inline const QString changeFailedText = QStringLiteral("操作未完成，请重试。");

    TodayPageController(TodayViewModel& viewModel, SyncNow syncNow, std::shared_ptr<Clock> clock,
                        QObject* parent = nullptr);

    TodayViewModel* viewModel() const { return &viewModel_; }
    TaskEditorHost* taskEditor() { return &taskEditor_; }
    bool refreshing() const { return refreshing_; }
    // The loaded task of that id; none when the overview has none.
    std::optional<TaskItem> task(const QString& taskId) const;

    GadgetList<TodayTaskRow>* overdueTaskModel() { return &overdueTasks_; }
    GadgetList<TodayTaskRow>* pendingTaskModel() { return &pendingTasks_; }
    GadgetList<TodayTaskRow>* completedTaskModel() { return &completedTasks_; }
    GadgetList<TodayContentRow>* recordingModel() { return &recording_; }
    GadgetList<TodayContentRow>* publishingModel() { return &publishing_; }
    GadgetList<TodayProjectCard>* projectModel() { return &projects_; }
    GadgetList<TodayUpcomingRow>* upcomingModel() { return &upcoming_; }

    // Opens the task editor for a new task and creates it when the user confirms.
    Q_INVOKABLE void createTask();
    // The same for editing a loaded task. A task that is no longer loaded is left alone.
    Q_INVOKABLE void editTask(const QString& taskId);
    Q_INVOKABLE void setTaskCompleted(const QString& taskId, bool completed);
    Q_INVOKABLE void deleteTask(const QString& taskId);
    // Reloads the view model (the load-error cards' "重试").
    Q_INVOKABLE void retry();
    // Waits for a sync pass, then reloads; a refresh asked for while one runs is dropped.
    Q_INVOKABLE void refresh();

private:
    void showRows();
    void runTaskChange(const QString& action, const QString& taskId,
                       const std::function<QCoro::Task<>(const TaskItem&)>& change);
    [[nodiscard]] QCoro::Task<> syncThenReload();
    [[nodiscard]] QCoro::Task<> editThenSave(std::optional<TaskItem> task);
    TaskEditorModel::Options editorOptions(std::optional<TaskItem> task) const;

    TodayViewModel& viewModel_;
    SyncNow syncNow_;
    TaskEditorHost taskEditor_;
    bool refreshing_ = false;
    GadgetList<TodayTaskRow> overdueTasks_{this};
    GadgetList<TodayTaskRow> pendingTasks_{this};
    GadgetList<TodayTaskRow> completedTasks_{this};
    GadgetList<TodayContentRow> recording_{this};
    GadgetList<TodayContentRow> publishing_{this};
    GadgetList<TodayProjectCard> projects_{this};
    GadgetList<TodayUpcomingRow> upcoming_{this};
};
