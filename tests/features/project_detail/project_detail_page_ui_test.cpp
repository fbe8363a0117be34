/*
 * Drives the project detail page in a QML window and checks both what is shown and what reaches
 * the repositories. Each test builds its page objects, loads the page into a harness at a chosen
 * window size, finds items by object name and sends clicks or keys to them. Results are read from
 * the visible items and from the logs and call counts kept by the test repositories. The page
 * reacts over later turns of the event loop, so the QTRY macros poll where an effect may still be
 * on its way. Each test ends by checking that QML printed no warnings.
 */
#include "features/planning/planning_fixture.h"
#include "features/project_detail/presentation/task_group_columns.h"
#include "features/projects/planning_pages.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QSet>
#include <QTest>

using namespace planning_pages;

namespace {

// The text shown by a Text item is elided (cut) rather than overflowing.
bool elided(QQuickItem* text)
{
    // A null item counts as not elided, so a check that expects a cut text also fails when the
    // item is missing.
    return text && text->property("truncated").toBool();
}

// Where each visible item of that name starts, across the window.
QSet<qreal> leftEdges(QmlHarness& harness, const QString& objectName)
{
    // The set keeps equal positions once, so its size is the number of columns: four groups
    // standing two by two give two edges. Positions are mapped to the scene because an item's own
    // x is relative to its parent.
    QSet<qreal> edges;
    for (QQuickItem* item : visibleItems(harness, objectName)) {
        edges << item->mapToScene(QPointF()).x();
    }
    return edges;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except that a slot ending in _data supplies
// the rows for the slot it is named after.
class ProjectDetailPageUiTest : public QObject {
    Q_OBJECT

private slots:
    void theProjectPageShowsItsSections()
    {
        // Declared before the harness, so it is destroyed after it: the page is given a pointer to
        // the controller, which must outlive the window.
        DetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 1300, 1400));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestonesSection")));
        QCOMPARE(visibleItems(harness, QStringLiteral("milestoneRow")).size(), 2);
        QCOMPARE(visibleItems(harness, QStringLiteral("taskGroup")).size(), 4);
        QVERIFY(visibleItem(harness, QStringLiteral("project-task-late")));
        QVERIFY(elided(visibleItem(harness, QStringLiteral("taskTitle"))));
        QVERIFY(visibleItem(harness, QStringLiteral("contentTitle")));

        // Ticking a task stores it and announces it to the other views of tasks.
        click(visibleItems(harness, QStringLiteral("taskCheckBox")).at(0));
        // The whole log is compared, so a second write or a write to another task would fail here
        // too. The first check box belongs to the task "late".
        QTRY_COMPARE(objects.tasks.log, QStringList{"setCompleted:late:true"});
        QTRY_COMPARE(objects.announcementsOf(taskDataKind), 1);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // "新建" opens the milestone editor; a saved milestone reaches the repository.
    void theProjectPageOpensTheMilestoneEditor()
    {
        DetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 900, 1400));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("createMilestoneButton")));
        click(visibleItem(harness, QStringLiteral("createMilestoneButton")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestoneTitleField")));
        // Keys are sent to the window and go to whichever item has the focus, so typing before the
        // field has it would lose the text.
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestoneTitleField"))->hasActiveFocus());
        typeText(harness.window(), QStringLiteral("Rough cut"));
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QTRY_COMPARE(objects.milestones.log, QStringList{"create:p1:Rough cut"});
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("milestoneTitleField")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // "新建 Task" opens the task editor on this project and creates with Enter; a row's "编辑"
    // opens it on that task, whole long title and all, and Escape writes nothing.
    void theProjectPageOpensTheTaskEditor()
    {
        DetailPageObjects objects;
        // The task editor picks its project from the list of all projects, so the page's own
        // project has to be in it for its name to show as the chosen one. The dereference relies
        // on the page objects having loaded the project already.
        objects.projects.all.value = {*objects.viewModel.project()};
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 900, 1400));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("createTaskButton")));
        click(visibleItem(harness, QStringLiteral("createTaskButton")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("taskTitleField")));
        QCOMPARE(visibleItem(harness, QStringLiteral("taskProjectChoiceText"))->property("text").toString(), longTitle);
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("taskTitleField"))->hasActiveFocus());
        typeText(harness.window(), QStringLiteral("Voice over"));
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QTRY_COMPARE(objects.tasks.log, QStringList{"create:Voice over"});
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("taskTitleField")));

        // Forgets the creation above, so that the empty log at the end speaks for the cancelled
        // edit alone.
        objects.tasks.log.clear();
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("project-task-menu-late")));
        click(visibleItem(harness, QStringLiteral("project-task-menu-late")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("taskEditItem")));
        click(visibleItem(harness, QStringLiteral("taskEditItem")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("taskTitleField")));
        // The field must hold the full title although the row shows a cut one: eliding is a matter
        // of display and must not reach the edited value.
        QCOMPARE(visibleItem(harness, QStringLiteral("taskTitleField"))->property("text").toString(), longTitle);
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("taskTitleField")));
        QVERIFY(objects.tasks.log.isEmpty());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // A project that cannot load shows the failure card with "重试" (a sync, then a load) under the
    // top bar, whose back arrow stays.
    void aProjectThatCannotLoadShowsTheErrorCard()
    {
        DetailPageObjects objects;
        objects.projects.byId.value.reset();
        // Loads again with no project to find, before the window exists, so the page starts out in
        // its failed state and the checks below need no waiting.
        await(objects.viewModel.load());
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 600));
        QVERIFY(visibleItem(harness, QStringLiteral("projectLoadError")));
        QVERIFY(!visibleItem(harness, QStringLiteral("milestonesSection")));
        QVERIFY(visibleItem(harness, QStringLiteral("appBarBack")));

        // Earlier loads have already raised the counter, so the retry is measured from here. The
        // project is put back before the click, since the retry's load must find it for the
        // sections to return.
        const int loads = objects.projects.byId.calls;
        objects.projects.byId.value = sampleProject(projectId);
        click(visibleItem(harness, QStringLiteral("loadErrorRetryButton")));
        QTRY_COMPARE(objects.projects.byId.calls, loads + 1);
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestonesSection")));
        QVERIFY(visibleItem(harness, QStringLiteral("appBarBack")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The task groups stand in as many columns as keep a row's width: one at 600, two by two at
    // 900 and beside the content at 1300; every row's date line stays whole.
    void theTaskGroupsKeepTheWidthARowNeeds_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("600") << 600 << 1;
        QTest::newRow("900") << 900 << 2;
        QTest::newRow("1300") << 1300 << 2;
    }

    void theTaskGroupsKeepTheWidthARowNeeds()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        DetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, width, 2400));
        // Checked before the loop over the groups, which would pass without testing anything if no
        // group were visible.
        QTRY_COMPARE(visibleItems(harness, QStringLiteral("taskGroup")).size(), 4);
        QCOMPARE(leftEdges(harness, QStringLiteral("taskGroup")).size(), columns);
        for (QQuickItem* group : visibleItems(harness, QStringLiteral("taskGroup"))) {
            QVERIFY(group->width() >= task_group_columns::minimumGroupWidth);
        }
        for (QQuickItem* subtitle : visibleItems(harness, QStringLiteral("taskSubtitle"))) {
            // The message carries the subtitle's text, so a failure tells which row was cut.
            QVERIFY2(!elided(subtitle), qPrintable(subtitle->property("text").toString()));
        }
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Deleting asks first: Escape keeps the milestone, "删除" deletes it.
    void deletingAMilestoneAsksFirst()
    {
        DetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 900, 1400));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestoneMenuButton")));
        // Cancels first and confirms second, on the same page. The log is read after both rounds
        // and must hold one removal, so an Escape that deleted the milestone would show up as a
        // second entry.
        for (bool confirm : {false, true}) {
            click(visibleItem(harness, QStringLiteral("milestoneMenuButton")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestoneDeleteItem")));
            click(visibleItem(harness, QStringLiteral("milestoneDeleteItem")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("confirmMessage")));
            QCOMPARE(visibleItem(harness, QStringLiteral("confirmMessage"))->property("text").toString(),
                     QStringLiteral("“Scripts”将被删除，关联 Task 会保留在项目中。"));
            if (confirm) {
                click(visibleItem(harness, QStringLiteral("dialogPrimary")));
            } else {
                QTest::keyClick(harness.window(), Qt::Key_Escape);
            }
            // The dialog has to be gone before the next round clicks the menu button behind it.
            QTRY_VERIFY(!visibleItem(harness, QStringLiteral("confirmMessage")));
        }
        QTRY_COMPARE(objects.milestones.log, QStringList{"remove:m1"});
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file; it
// has to come after the class.
CORVADI_TEST(ProjectDetailPageUiTest)
#include "project_detail_page_ui_test.moc"
