#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_controller.h"
#include "features/content/model/content_item.h"
#include "features/tasks/presentation/task_editor_host.h"
#include "features/tasks/presentation/task_editor_model.h"
#include "features/tasks/presentation/task_row.h"
#include "features/tasks/presentation/task_row_labels.h"
#include "features/tasks/provider/tasks_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ProjectsViewModel;
class TodayViewModel;

// The logic of the tasks page, which keeps no state of its own: its rows (the tasks view model's
// shown list, labelled with project names from the projects view model and milestone and content
// titles from the Today overview), what the page shows (the tasks' load state, or no rows for the
// filter), the summary and filter texts, the date navigator and the empty state; and its actions.
// Every mutation (create, edit, delete, ticking a task off) is one page action running through the
// tasks view model, which waits for its own reload; every other view that shows the change reloads
// on the change's announcement. A failure ends in the problem notice "操作未完成，请重试。" and
// nothing else. Editing reloads the project and content lists first, then awaits the task editor;
// the page is not busy while the editor is open, only while the draft is saved. Deleting asks
// first, through the confirmation host. A refresh syncs and then reloads the tasks.
class TasksPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the tasks page's controller with the page.")
    Q_PROPERTY(TasksViewModel* tasks READ tasks CONSTANT)
    Q_PROPERTY(GadgetListModel* rows READ rowModel CONSTANT)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)
    Q_PROPERTY(QVariantList filterChoices READ filterChoices NOTIFY filterChoicesChanged)
    Q_PROPERTY(int filter READ filter NOTIFY changed)
    Q_PROPERTY(bool showsDateNavigator READ showsDateNavigator NOTIFY changed)
    Q_PROPERTY(QString selectedDateLabel READ selectedDateLabel NOTIFY changed)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY changed)
    Q_PROPERTY(QString completedText READ completedText NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString emptyIcon READ emptyIcon NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    using Action = std::function<QCoro::Task<>()>;

    static inline const QString operationFailedText = QStringLiteral("操作未完成，请重试。");

    struct Services {
        TasksViewModel& tasks;
        TodayViewModel& today;
        ProjectsViewModel& projects;
        // The editor's milestone loader (backed by the milestones view model).
        TaskEditorModel::MilestoneLoader loadMilestones;
        // Reloads the content list and gives its items.
        std::function<QCoro::Task<QList<ContentItem>>()> loadContents;
        // One sync pass.
        SyncPass syncNow;
    };

    TasksPageController(Services services, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    TasksViewModel* tasks() const { return &services_.tasks; }
    GadgetListModel* rowModel() { return &rows_; }
    const QList<TaskRow>& rows() const { return rows_.items(); }
    TaskEditorHost* taskEditor() { return &taskEditor_; }
    ConfirmationHost* confirmation() { return &confirmation_; }
    QVariantList filterChoices() const { return filterChoices_; }
    int filter() const;
    bool showsDateNavigator() const;
    // "2026年3月5日", followed by " · 今天" on today's date.
    QString selectedDateLabel() const;
    QString pendingText() const;
    QString completedText() const;
    // The progress as a whole percentage, halves rounded up: "33%".
    QString progressText() const;
    double progress() const;
    QString emptyIcon() const;
    QString emptyTitle() const;
    QString emptyMessage() const;

    // A value of `filterChoices`.
    Q_INVOKABLE void chooseFilter(int filter);
    Q_INVOKABLE void createTask();
    Q_INVOKABLE void editTask(const QString& taskId);
    Q_INVOKABLE void askToDelete(const QString& taskId);
    Q_INVOKABLE void setCompleted(const QString& taskId, bool completed);

    // The coroutines behind the invokables, for tests.
    [[nodiscard]] QCoro::Task<> showTaskEditor(std::optional<TaskItem> task);
    [[nodiscard]] QCoro::Task<> confirmDeletion(TaskItem task);

signals:
    // Only when a count changes: a new list makes the page build the filter's segments again.
    void filterChoicesChanged();

protected:
    State currentState() const override;
    [[nodiscard]] QCoro::Task<> reloadLocal() override;

private:
    void showRows();
    void showFilterChoices();
    void runTaskAction(QString action, Action change);
    QDate today() const;
    std::optional<TaskItem> rowTask(const QString& taskId) const;

    Services services_;
    std::shared_ptr<Clock> clock_;
    TaskRowLabels labels_;
    GadgetList<TaskRow> rows_;
    QVariantList filterChoices_;
    TaskEditorHost taskEditor_;
    ConfirmationHost confirmation_;
};
