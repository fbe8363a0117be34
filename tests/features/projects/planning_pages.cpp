/*
 * Builds the scripted data for the UI tests of the two planning pages and puts a page into a
 * window. The constructors fill the fixture's fake repositories after the view models and
 * controllers already exist as members, so the data has to be in place before something reads it.
 * `load` then writes a small QML document around the page, and the lookup functions find items in
 * it by object name.
 */
#include "planning_pages.h"

#include "features/planning/planning_fixture.h"
#include "support/coroutine_runner.h"

namespace planning_pages {

namespace {

TaskItem projectTask(const QString& id, const QString& title, QDate day, bool completed = false)
{
    // A completed task also needs the moment of its completion, here an instant on its own day.
    TaskItem task = completed ? completedTask(id, day, utcInstant(day)) : openTask(id, day);
    task.title = title;
    task.projectId = projectId;
    return task;
}

Project longProject()
{
    Project project = sampleProject(projectId);
    project.name = longTitle;
    return project;
}

} // namespace

QCoro::Task<> nothingToDo()
{
    // Makes the function a coroutine that finishes without suspending.
    co_return;
}

ProjectsPageObjects::ProjectsPageObjects()
{
    Project second = sampleProject(QStringLiteral("p2"));
    // A longer row of tags, in Latin and Chinese script, for the second card.
    second.tags = QStringList{"vlog", "旅行", "城市", "春季", "第五个"};
    projects.all.value = {longProject(), second};
    // Both tasks belong to the first project and one is done, which its card shows as 1/2.
    tasks.all.value = {projectTask(QStringLiteral("t1"), QStringLiteral("写脚本"), today, true),
                       projectTask(QStringLiteral("t2"), QStringLiteral("拍摄"), today)};
    signIn();
}

DetailPageObjects::DetailPageObjects()
{
    signIn();
    projects.byId.value = longProject();
    milestones.forProject.value = {sampleMilestone(QStringLiteral("m1"), projectId),
                                   sampleMilestone(QStringLiteral("m2"), projectId)};
    milestones.forProject.value[1].status = MilestoneStatus::completed;
    // Yesterday's open task, today's open task and a completed one: one for each of the three
    // groups.
    tasks.forProject.value = {projectTask(QStringLiteral("late"), longTitle, today.addDays(-1)),
                              projectTask(QStringLiteral("now"), QStringLiteral("拍摄"), today),
                              projectTask(QStringLiteral("done"), QStringLiteral("写脚本"), today, true)};
    ContentItem item;
    item.id = QStringLiteral("c1");
    item.userId = userA;
    item.projectId = projectId;
    item.title = QStringLiteral("第一期：城市漫游");
    item.stage = ContentStage::editing;
    contents.forProject.value = {item};
    // Runs the load to its end, so a page put over this controller starts with its data. It must
    // come after the sign-in and the scripted values above.
    await(viewModel.load());
}

bool load(QmlHarness& harness, const QString& pageType, QObject* controller, int width, int height)
{
    // Has to be set before the document is loaded: `controller` is a required property, and
    // creating the window fails without it.
    harness.engine().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    // `arg` fills the lowest numbered marker first, so the calls go by number and not by position:
    // %1 is the width, %2 the page type, %3 the height.
    const QString document = QStringLiteral("import QtQuick\nimport Corvadi\n"
                                            "Window {\n"
                                            "    id: window\n"
                                            "    required property QtObject controller\n"
                                            "    width: %1; height: %3\n"
                                            "    %2 { anchors.fill: parent; controller: window.controller }\n"
                                            "}\n")
                                 .arg(width)
                                 .arg(pageType)
                                 .arg(height);
    // The window is shown only if the document loaded, and a failure of either step makes the
    // result false.
    return harness.load(document.toUtf8()) && harness.show();
}

QList<QQuickItem*> visibleItems(QmlHarness& harness, const QString& objectName)
{
    return harness.visibleItems(objectName);
}

QQuickItem* visibleItem(QmlHarness& harness, const QString& objectName)
{
    const QList<QQuickItem*> items = visibleItems(harness, objectName);
    // Gives null when nothing matches, which lets tests use the result as a yes or no. Among
    // several matches the first in tree order is taken.
    return items.isEmpty() ? nullptr : items.constFirst();
}

} // namespace planning_pages
