#pragma once

#include "core/view_model/gadget_list_model.h"
#include "features/content/presentation/production_task_dialog_model.h"
#include "features/tasks/model/task_item.h"
#include "features/tasks/presentation/task_editor_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class ContentDetailViewModel;
Q_MOC_INCLUDE("features/content/provider/content_detail_view_model.h")

// The production tasks of the content item's page: the tasks linked to the item, the batch
// creation of its production steps, ticking, editing (in the shared task editor) and deleting.
// The work runs through the page's ContentDetailViewModel, one task change at a time (`busy`);
// once the change and the item's reload are done, a notice tells the outcome (every other view of
// tasks follows the change's announcement); a failure gives the change's fixed problem notice.
// Dismissed dialogs change nothing.
//
// The page's controller owns it next to the view model (which must outlive it) and shows it to
// QML; the page embeds `ContentTaskSection { workflow: controller.taskWorkflow }` inside its
// "制作任务" section (icon "checklist"), whose description is `workflow.description`. The section
// brings its own dialogs and shows the notices.
class ContentTaskWorkflow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content item page's controller owns its task workflow.")
    Q_PROPERTY(GadgetListModel* tasks READ tasks CONSTANT)
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(ProductionTaskDialogModel* productionDialog READ productionDialog CONSTANT)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)

public:
    using Action = std::function<QCoro::Task<>()>;

    static inline const QString createFailedNotice = QStringLiteral("制作任务创建失败。");
    static inline const QString completionFailedNotice = QStringLiteral("任务状态更新失败。");
    static inline const QString editOptionsFailedNotice = QStringLiteral("任务编辑选项加载失败，请重试。");
    static inline const QString updateFailedNotice = QStringLiteral("任务更新失败。");
    static inline const QString deleteFailedNotice = QStringLiteral("任务删除失败。");

    ContentTaskWorkflow(ContentDetailViewModel& viewModel, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    GadgetListModel* tasks() const;
    bool hasTasks() const;
    bool isBusy() const;
    // Tells whether new tasks also join the item's project.
    QString description() const;
    ProductionTaskDialogModel* productionDialog() { return &productionDialog_; }
    TaskEditorHost* taskEditor() { return &taskEditor_; }

    // A row's second line: "2025-03-07 · 高优先级".
    Q_INVOKABLE static QString taskDetail(const TaskItem& task);

    // Starts a new batch form over the item project's milestones and asks the section to open it.
    Q_INVOKABLE void showTaskCreator();
    // The dialog's create button: false keeps the dialog open (a required milestone is missing);
    // true closes it while the tasks are created.
    Q_INVOKABLE bool submitProductionTasks();
    Q_INVOKABLE void setTaskCompleted(const QString& taskId, bool completed);
    // Loads the editor's choices, then opens the shared task editor on the task.
    Q_INVOKABLE void editTask(const QString& taskId);
    // After the section's confirmation.
    Q_INVOKABLE void deleteTask(const QString& taskId);

signals:
    void changed();
    void taskCreatorRequested();
    void notice(const QString& message, bool problem);

private:
    std::optional<TaskItem> task(const QString& id) const;
    // Runs one task change, then the notice: `success` (none when empty) or the problem `failure`.
    void runTaskChange(Action change, QString success, QString failure);
    [[nodiscard]] QCoro::Task<> changeAndNotify(Action change, QString success, QString failure);
    [[nodiscard]] QCoro::Task<> editInEditor(TaskItem task);

    ContentDetailViewModel& viewModel_;
    std::shared_ptr<Clock> clock_;
    ProductionTaskDialogModel productionDialog_;
    TaskEditorHost taskEditor_{clock_};
};
