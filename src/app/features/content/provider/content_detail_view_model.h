#pragma once

#include "core/view_model/gadget_list_model.h"
#include "core/view_model/page_data_view_model.h"
#include "features/content/model/content_asset_input.h"
#include "features/content/model/content_item.h"
#include "features/content/model/content_production_task.h"
#include "features/content/model/content_source.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_create_input.h"
#include "features/tasks/model/task_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ContentRepository;
class ContentSourceRepository;
class MilestoneRepository;
class ProjectRepository;
class TaskChangeService;
class TaskRepository;
class UserSession;

// The state of one content item's detail page, created for one route and disposed with it: the
// item with its publications, the user's projects (for the project picker), the milestones of the
// item's project, the tasks linked to the item and the item's origin record. The router calls
// `load` once; it loads again whenever content items, projects, milestones or tasks are announced
// as changed, wherever the change was made. A load stores everything together, or on a failure (an
// item that is not the user's included) empties the state and keeps the failure. Saving and the
// task operations (through the task change service) are single flight, each on its own flag, so a
// save and a task operation may overlap; a request made while its own kind runs is dropped. Each
// waits for the reload its change is followed by. Their failures reach the caller.
class ContentDetailViewModel final : public PageDataViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router creates a content detail view model for each detail route.")
    Q_PROPERTY(QString contentId READ contentId CONSTANT)
    Q_PROPERTY(QVariant item READ itemValue NOTIFY changed)
    Q_PROPERTY(GadgetListModel* tasks READ taskModel CONSTANT)
    // What the save button says while a save runs (the page's busy covers every action).
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)

public:
    static inline const QString contentMissingMessage = QStringLiteral("Content item does not exist for this user.");
    static inline const QString notLoadedMessage = QStringLiteral("Content item is not loaded.");
    static inline const QString milestoneRequiredMessage =
        QStringLiteral("当前项目使用里程碑管理进度，请先选择任务所属里程碑。");
    static inline const QString foreignMilestoneMessage = QStringLiteral("所选里程碑不属于当前 Content 的 Project。");

    struct Repositories {
        ContentRepository& contents;
        ProjectRepository& projects;
        MilestoneRepository& milestones;
        TaskRepository& tasks;
        ContentSourceRepository& sources;
    };

    // The production tasks to create, as the page's form chose them.
    struct ProductionTasks {
        std::optional<QString> milestoneId;
        TaskPriority priority = TaskPriority::medium;
        QDate scheduledDate;
        QList<ContentProductionTask> steps;
    };

    ContentDetailViewModel(UserSession& session, QString contentId, Repositories repositories,
                           TaskChangeService& taskChanges, DataChanges& changes, QObject* parent = nullptr);

    const QString& contentId() const { return contentId_; }
    const std::optional<ContentItem>& item() const { return item_; }
    const QList<Project>& projects() const { return projects_; }
    const QList<Milestone>& milestones() const { return milestones_; }
    const QList<TaskItem>& tasks() const { return taskList_.items(); }
    const std::optional<ContentSource>& source() const { return source_; }
    bool isSaving() const { return isSaving_; }
    bool isMutatingTasks() const { return isMutatingTasks_; }
    // The same for QML.
    QVariant itemValue() const;
    GadgetList<TaskItem>* taskModel() { return &taskList_; }

    // Saves the item's fields and wanted publications.
    [[nodiscard]] QCoro::Task<> save(ContentAssetInput input);

    // One task per chosen step, in the steps' fixed order, linked to the item and its project, all
    // created together. Refused before anything runs: no item loaded (StateError), no step
    // (ArgumentError "taskTypes"), no milestone while the item's project has milestones, or a
    // milestone that is not one of them (StateError).
    [[nodiscard]] QCoro::Task<> createProductionTasks(ProductionTasks request);
    [[nodiscard]] QCoro::Task<> updateTask(TaskItem task, TaskCreateInput input);
    [[nodiscard]] QCoro::Task<> setTaskCompleted(TaskItem task, bool isCompleted);
    [[nodiscard]] QCoro::Task<> deleteTask(TaskItem task);

    // For the task editor's pickers; no state change.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> loadContentsForTaskEditor();
    [[nodiscard]] QCoro::Task<QList<Milestone>> loadMilestonesForTaskEditor(QString projectId);

protected:
    QCoro::Task<> fetch(PageLoad load) override;
    void resetState() override;

private:
    struct Loaded;
    using Work = std::function<QCoro::Task<>()>;

    // Nothing once `load` is stale after the first read: the view model may be gone by then, and the
    // repositories with the app that owns them.
    static QCoro::Task<std::optional<Loaded>> readAll(PageLoad load, Repositories repositories, QString contentId);
    // Runs `work` and waits for the reload it is followed by, unless the flag is set, with the flag
    // set meanwhile.
    QCoro::Task<> runSingleFlight(bool ContentDetailViewModel::*flag, Work work);
    QList<TaskCreateInput> productionTaskInputs(const ProductionTasks& request) const;

    const QString contentId_;
    Repositories repositories_;
    TaskChangeService& taskChanges_;
    std::optional<ContentItem> item_;
    QList<Project> projects_;
    QList<Milestone> milestones_;
    GadgetList<TaskItem> taskList_{this};
    std::optional<ContentSource> source_;
    bool isSaving_ = false;
    bool isMutatingTasks_ = false;
};
