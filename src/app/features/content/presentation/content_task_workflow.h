#pragma once

#include "core/view_model/confirmation.h"
#include "core/view_model/gadget_list_model.h"
#include "features/content/presentation/production_task_host.h"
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
class ConfirmationHost;
class ContentDetailViewModel;
Q_MOC_INCLUDE("features/content/provider/content_detail_view_model.h")

// The production tasks of the content item's page: the tasks linked to the item, the batch
// creation of its production steps, ticking, editing (in the shared task editor) and deleting
// (after the page's question). Each is one action of the page, run by `runAction` (the page's
// controller: one action at a time, its outcome told once); it runs through the page's
// ContentDetailViewModel and ends once the change and the item's reload are done (every other view
// of tasks follows the change's announcement). A failure tells the change's fixed sentence; a
// dismissed dialog or question changes nothing.
//
// The page's controller owns it next to the view model and the confirmation host (which must
// outlive it) and shows it to QML; the page embeds
// `ContentTaskSection { workflow: controller.taskWorkflow; busy: controller.busy }` inside its
// "制作任务" section (icon "checklist"), whose description is `workflow.description`. The section
// brings the batch dialog and the task editor; the page's confirm dialog asks the question.
class ContentTaskWorkflow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content item page's controller owns its task workflow.")
    Q_PROPERTY(GadgetListModel* tasks READ tasks CONSTANT)
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(ProductionTaskHost* productionTasks READ productionTasks CONSTANT)
    Q_PROPERTY(TaskEditorHost* taskEditor READ taskEditor CONSTANT)

public:
    // One action: completes with its plain notice (empty for none).
    using Action = std::function<QCoro::Task<QString>()>;
    // Runs an action as the page's (see PageController::runActionWithNotice).
    using RunAction = std::function<void(QString name, Action start, QString failureText)>;

    static inline const QString createFailedNotice = QStringLiteral("制作任务创建失败。");
    static inline const QString completionFailedNotice = QStringLiteral("任务状态更新失败。");
    static inline const QString editOptionsFailedNotice = QStringLiteral("任务编辑选项加载失败，请重试。");
    static inline const QString updateFailedNotice = QStringLiteral("任务更新失败。");
    static inline const QString deleteFailedNotice = QStringLiteral("任务删除失败。");

    ContentTaskWorkflow(ContentDetailViewModel& viewModel, ConfirmationHost& confirmation, RunAction runAction,
                        std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    GadgetListModel* tasks() const;
    bool hasTasks() const;
    // Tells whether new tasks also join the item's project.
    QString description() const;
    ProductionTaskHost* productionTasks() { return &productionTasks_; }
    TaskEditorHost* taskEditor() { return &taskEditor_; }

    // The question before a task of the item is deleted.
    static Confirmation deleteQuestion();

    // A row's second line: "2025-03-07 · 高优先级".
    Q_INVOKABLE static QString taskDetail(const TaskItem& task);

    // Opens the batch dialog over the item project's milestones, then creates the chosen steps.
    Q_INVOKABLE void createProductionTasks();
    Q_INVOKABLE void setTaskCompleted(const QString& taskId, bool completed);
    // Loads the editor's choices, opens the shared task editor on the task, then saves it.
    Q_INVOKABLE void editTask(const QString& taskId);
    // Asks first.
    Q_INVOKABLE void deleteTask(const QString& taskId);

signals:
    void changed();

private:
    std::optional<TaskItem> task(const QString& id) const;
    [[nodiscard]] QCoro::Task<QString> chooseThenCreate();
    [[nodiscard]] QCoro::Task<QString> editInEditor(TaskItem task);
    [[nodiscard]] QCoro::Task<QString> askThenDelete(TaskItem task);

    ContentDetailViewModel& viewModel_;
    ConfirmationHost& confirmation_;
    RunAction runAction_;
    std::shared_ptr<Clock> clock_;
    ProductionTaskHost productionTasks_;
    TaskEditorHost taskEditor_{clock_};
};
