/*
 * Scripts the repositories' answers, loads the view model from them and fills the publication
 * editors from the loaded item. That order is needed: the load reads the answers, and the editors
 * read the item that the load leaves in the view model.
 */
#include "content_sections_fixture.h"

#include "../planning/planning_fixture.h"
#include "support/coroutine_runner.h"

namespace {

ContentItem itemIn(const std::optional<QString>& project)
{
    ContentItem item;
    item.id = ContentSectionsObjects::contentId;
    item.userId = ViewModelFixture::userA;
    item.projectId = project;
    item.title = QStringLiteral("城市漫游第一期");
    PlatformPublication douyin;
    douyin.platform = ContentPlatform::douyin;
    // Two days after today at 10:00 UTC; with today as 2025-03-03 that is 2025-03-05.
    douyin.plannedPublishTime = utcInstant(ViewModelFixture::today.addDays(2), QTime(10, 0));
    PlatformPublication bilibili;
    bilibili.platform = ContentPlatform::bilibili;
    bilibili.publicationStatus = PublicationStatus::published;
    bilibili.actualPublishTime = utcInstant(ViewModelFixture::today, QTime(1, 30));
    bilibili.originalUrl = QStringLiteral("https://www.bilibili.com/video/BV1");
    item.publications = {douyin, bilibili};
    return item;
}

TaskItem contentTask(TaskItem task, const QString& title)
{
    task.title = title;
    task.contentId = ContentSectionsObjects::contentId;
    return task;
}

} // namespace

ContentSectionsObjects::ContentSectionsObjects(std::optional<QString> project)
{
    signIn();
    contents.byId.value = itemIn(project);
    projects.all.value = {sampleProject(projectId)};
    // Without a project no milestones are scripted, so creating tasks asks for none.
    if (project) {
        milestones.forProject.value = {sampleMilestone(QStringLiteral("m1"), projectId),
                                       sampleMilestone(QStringLiteral("m2"), projectId)};
    }
    tasks.forContent.value = {
        contentTask(openTask(QStringLiteral("t1"), today, TaskPriority::high), QStringLiteral("完成口播稿")),
        contentTask(completedTask(QStringLiteral("t2"), today, utcInstant(today)), QStringLiteral("录制"))};
    await(viewModel.load());
    publications.fill(*viewModel.item());
}

QStringList ContentSectionsObjects::taskWrites() const
{
    QStringList writes = tasks.log;
    // Loads and reloads log reads too; without them a test can compare the writes exactly.
    writes.removeIf([](const QString& entry) { return entry.startsWith(QStringLiteral("getForContent:")); });
    return writes;
}

ContentTaskWorkflow::RunAction ContentSectionsObjects::runAction()
{
    // The lambda keeps `this`, so the workflow may run actions only while this object lives, and
    // the object must not move.
    return [this](QString name, ContentTaskWorkflow::Action start, QString failureText) {
        actions.runActionWithNotice(std::move(name), std::move(start), std::move(failureText));
    };
}
