#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/lazy_gadget_list.h"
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
#include <vector>

// What the Today page does besides its layout. It turns the shared Today view model's groups into
// the rows the page draws, afresh whenever the view model notifies, and shows the view model's load
// as the page's state (loading, failure, else content: each group has its own empty text). It runs
// the page's task changes as actions, one at a time (one asked for meanwhile is dropped), creating
// and editing through the task editor, which offers the loaded projects, content items and
// milestones, and deleting after the task deletion question. A dismissed editor or question changes
// nothing. A failed change ends as an outcome carrying "操作未完成，请重试。" and changes no row.
// Its refresh reloads the view model after the sync pass. It owns neither the view model nor the
// sync engine, and nothing it runs reports after it is gone.
class TodayPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the Today page's controller with the page.")
    Q_PROPERTY(GadgetListModel* overdueTasks READ overdueTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* pendingTasks READ pendingTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* completedTasks READ completedTaskModel CONSTANT)
    Q_PROPERTY(GadgetListModel* recordingToday READ recordingModel CONSTANT)
    Q_PROPERTY(GadgetListModel* publishingToday READ publishingModel CONSTANT)
    Q_PROPERTY(GadgetListModel* activeProjects READ projectModel CONSTANT)
    Q_PROPERTY(GadgetListModel* upcoming READ upcomingModel CONSTANT)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    // Long groups of tasks, of which the page shows a few rows: each row is made when shown.
    using TaskRows = LazyGadgetList<TodayTaskRow, const TaskItem*>;

    static inline const QString changeFailedText = QStringLiteral("操作未完成，请重试。");

    TodayPageController(TodayViewModel& viewModel, SyncPass syncPass, std::shared_ptr<Clock> clock,
                        QObject* parent = nullptr);

    TodayViewModel* viewModel() const { return &viewModel_; }
    TaskEditorHost* taskEditor() { return &taskEditor_; }
    ConfirmationHost* confirmation() { return &confirmation_; }
    // The loaded task of that id; none when the overview has none.
    std::optional<TaskItem> task(const QString& taskId) const;

    TaskRows* overdueTaskModel() { return &overdueTasks_; }
    TaskRows* pendingTaskModel() { return &pendingTasks_; }
    TaskRows* completedTaskModel() { return &completedTasks_; }
    GadgetList<TodayContentRow>* recordingModel() { return &recording_; }
    GadgetList<TodayContentRow>* publishingModel() { return &publishing_; }
    GadgetList<TodayProjectCard>* projectModel() { return &projects_; }
    GadgetList<TodayUpcomingRow>* upcomingModel() { return &upcoming_; }

    // Opens the task editor for a new task and creates it when the user confirms.
    Q_INVOKABLE void createTask();
    // The same for editing a loaded task. A task that is no longer loaded is left alone.
    Q_INVOKABLE void editTask(const QString& taskId);
    Q_INVOKABLE void setTaskCompleted(const QString& taskId, bool completed);
    // Asks first; deletes a loaded task when the user confirms.
    Q_INVOKABLE void deleteTask(const QString& taskId);

protected:
    State currentState() const override;
    QCoro::Task<> reloadLocal() override;

private:
    void showRows();
    void showTasks(TaskRows& rows, const std::vector<const TaskItem*>& tasks);
    void runTaskChange(const QString& action, const QString& taskId,
                       const std::function<QCoro::Task<>(const TaskItem&)>& change);
    [[nodiscard]] QCoro::Task<> editThenSave(std::optional<TaskItem> task);
    [[nodiscard]] QCoro::Task<> confirmThenDelete(TaskItem task);
    TaskEditorModel::Options editorOptions(std::optional<TaskItem> task) const;

    TodayViewModel& viewModel_;
    TaskEditorHost taskEditor_;
    ConfirmationHost confirmation_;
    TaskRows overdueTasks_{this};
    TaskRows pendingTasks_{this};
    TaskRows completedTasks_{this};
    GadgetList<TodayContentRow> recording_{this};
    GadgetList<TodayContentRow> publishing_{this};
    GadgetList<TodayProjectCard> projects_{this};
    GadgetList<TodayUpcomingRow> upcoming_{this};
};
