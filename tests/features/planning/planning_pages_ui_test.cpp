/*
 * Loads the projects page and the project detail page through a QML harness and checks which named
 * items are visible, what text they show and what reaches the stores behind them. Each test
 * creates its page objects before the harness, so the harness is destroyed first, while the
 * controller it was given still exists. Checks on results that arrive through the event loop use
 * the QTRY macros; plain ones cover state that is already settled, and each test ends by requiring
 * that no QML warnings were raised.
 */
#include "core/feedback/ostrel_notice.h"
#include "core/utils/errors.h"
#include "core/platform/engine_bootstrap.h"
#include "planning_pages.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

using namespace planning_pages;

namespace {

// The text shown by a Text item is elided (cut) rather than overflowing.
bool elided(QQuickItem* text)
{
    // A null item gives false, so a lookup that found nothing fails the check instead of crashing
    // it.
    return text && text->property("truncated").toBool();
}

} // namespace

class PlanningPagesUiTest : public QObject {
    Q_OBJECT

private slots:
    void theProjectsPageShowsCards_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("600") << 600 << true;
        QTest::newRow("1300") << 1300 << false;
    }

    void theProjectsPageShowsCards()
    {
        QFETCH(int, width);
        QFETCH(bool, compact);
        ProjectsPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectsPage"), &objects.controller, width));
        QTRY_COMPARE(visibleItems(harness, QStringLiteral("projectCard")).size(), 2);
        QVERIFY(elided(visibleItem(harness, QStringLiteral("projectName"))));
        // The two create controls exclude each other by width: at 600 the first must be found and
        // the second absent, at 1300 the reverse.
        QCOMPARE(bool(visibleItem(harness, QStringLiteral("createProjectFab"))), compact);
        QCOMPARE(bool(visibleItem(harness, QStringLiteral("createProjectButton"))), !compact);
        QCOMPARE(visibleItem(harness, QStringLiteral("openProjectButtonLabel"))->property("text").toString(),
                 QStringLiteral("打开项目 · 1/2 Tasks"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void theProjectsPageStates()
    {
        ProjectsPageObjects objects;
        QmlHarness harness;
        // The hold has to be placed before reload() starts, otherwise that load could finish and
        // the loading state would be gone before the page is checked.
        auto held = objects.projects.all.holdNext();
        objects.projectsViewModel.reload();
        QVERIFY(load(harness, QStringLiteral("ProjectsPage"), &objects.controller, 900));
        QVERIFY(visibleItem(harness, QStringLiteral("projectsLoading")));
        QVERIFY(!visibleItem(harness, QStringLiteral("projectCard")));

        held->fail(StateError(QStringLiteral("disk")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectsErrorCard")));
        // Emptied before the retry, so the second load succeeds with no projects and leads to the
        // empty card rather than to project cards.
        objects.projects.all.value.clear();
        click(visibleItem(harness, QStringLiteral("projectsRetryButton")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectsEmptyCard")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void theProjectPageShowsItsSections()
    {
        DetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 1300));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("milestonesSection")));
        QCOMPARE(visibleItems(harness, QStringLiteral("milestoneRow")).size(), 2);
        QCOMPARE(visibleItems(harness, QStringLiteral("taskGroup")).size(), 4);
        QVERIFY(visibleItem(harness, QStringLiteral("project-task-late")));
        QVERIFY(elided(visibleItem(harness, QStringLiteral("taskTitle"))));
        QVERIFY(visibleItem(harness, QStringLiteral("contentTitle")));

        // Ticking a task stores it and reloads the other views of tasks.
        click(visibleItems(harness, QStringLiteral("taskCheckBox")).at(0));
        QTRY_COMPARE(objects.tasks.log, QStringList{"setCompleted:late:true"});
        QTRY_COMPARE(objects.taskViewReloads, 1);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void aProjectThatCannotLoadShowsTheErrorCard()
    {
        DetailPageObjects objects;
        objects.projects.byId.value.reset();
        // The load has finished before the page exists, so the error card is expected at once and
        // plain QVERIFY is enough.
        await(objects.viewModel.load());
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectDetailPage"), &objects.controller, 600));
        QVERIFY(visibleItem(harness, QStringLiteral("projectLoadError")));
        QVERIFY(!visibleItem(harness, QStringLiteral("milestonesSection")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(PlanningPagesUiTest)
#include "planning_pages_ui_test.moc"
