/*
 * Loads the projects page in a real window over scripted repositories and drives it with clicks
 * and keys. Items are found by object name, and a null result means that the item isn't visible.
 * What the page did is read from its items and from the fake repository's log. Since loading,
 * popups and closing take turns of the event loop, the `QTRY_` checks wait for a state before the
 * next input is sent.
 */
#include "core/feedback/ostrel_notice.h"
#include "core/utils/errors.h"
#include "core/platform/engine_bootstrap.h"
#include "planning_pages.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

using namespace planning_pages;

namespace {

// The text shown by a Text item is elided (cut) rather than overflowing.
bool elided(QQuickItem* text)
{
    // A missing item counts as not elided, so a check fails cleanly instead of reading through a
    // null pointer.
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
        // One width for each layout: the narrow page offers the floating create button, the wide
        // one the header button, and never both at once.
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
        // The first name in tree order is that of the first card, the one with the overlong title.
        QVERIFY(elided(visibleItem(harness, QStringLiteral("projectName"))));
        QCOMPARE(bool(visibleItem(harness, QStringLiteral("createProjectFab"))), compact);
        QCOMPARE(bool(visibleItem(harness, QStringLiteral("createProjectButton"))), !compact);
        // One of the first project's two scripted tasks is completed, hence 1/2.
        QCOMPARE(visibleItem(harness, QStringLiteral("openProjectButtonLabel"))->property("text").toString(),
                 QStringLiteral("打开项目 · 1/2 Tasks"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The editor opens from the header button, keeps a blank name with its message, and saves a
    // typed one with Enter.
    void creatingAProjectInTheEditor()
    {
        ProjectsPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectsPage"), &objects.controller, 1300));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectCard")));
        click(visibleItem(harness, QStringLiteral("createProjectButton")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectNameField")));
        // Keys go to the item with the focus, so typing has to wait until the name field has it.
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectNameField"))->hasActiveFocus());
        // Enter on the untouched field submits a blank name. The dialog must stay open, as the
        // next lines go on typing into it.
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(visibleItem(harness, QStringLiteral("projectNameField"))->property("errorText").toString(),
                 QStringLiteral("请输入项目名称"));

        typeText(harness.window(), QStringLiteral("Spring"));
        QTest::keyClick(harness.window(), Qt::Key_Return);
        // A single entry: the blank attempt before never reached the repository.
        QTRY_COMPARE(objects.projects.log, QStringList{"create:Spring"});
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("projectNameField")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Deleting asks first; Escape answers no, "删除" deletes.
    void deletingAProjectAsksFirst()
    {
        ProjectsPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, QStringLiteral("ProjectsPage"), &objects.controller, 900));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectMenuButton")));
        // The refusal goes first, because the project must still be there for the second round.
        for (bool confirm : {false, true}) {
            click(visibleItem(harness, QStringLiteral("projectMenuButton")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectDeleteItem")));
            click(visibleItem(harness, QStringLiteral("projectDeleteItem")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("confirmMessage")));
            // The message has to name the project in full, even though the card cuts the title.
            QVERIFY(visibleItem(harness, QStringLiteral("confirmMessage"))->property("text").toString().contains(longTitle));
            if (confirm) {
                click(visibleItem(harness, QStringLiteral("dialogPrimary")));
            } else {
                QTest::keyClick(harness.window(), Qt::Key_Escape);
            }
            // The dialog must be gone before the next round clicks the menu, which it would
            // otherwise cover.
            QTRY_VERIFY(!visibleItem(harness, QStringLiteral("confirmMessage")));
        }
        // One removal after two rounds shows that Escape deleted nothing.
        QTRY_COMPARE(objects.projects.log, QStringList{"remove:p1"});
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void theProjectsPageStates()
    {
        ProjectsPageObjects objects;
        QmlHarness harness;
        // Holds back the answer of the next read, which the reload below takes. The page therefore
        // opens while loading and stays so until the test lets the read fail.
        auto held = objects.projects.all.holdNext();
        objects.projectsViewModel.reload();
        QVERIFY(load(harness, QStringLiteral("ProjectsPage"), &objects.controller, 900));
        QVERIFY(visibleItem(harness, QStringLiteral("projectsLoading")));
        QVERIFY(!visibleItem(harness, QStringLiteral("projectCard")));

        held->fail(StateError(QStringLiteral("disk")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectsErrorCard")));
        // Emptied before the retry, so that the second read succeeds with no projects and leads
        // from the error card to the empty one.
        objects.projects.all.value.clear();
        click(visibleItem(harness, QStringLiteral("projectsRetryButton")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectsEmptyCard")));

        // The editor opens beside the empty card too, where no card grid shows.
        click(visibleItem(harness, QStringLiteral("createProjectButton")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("projectNameField")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(PlanningPagesUiTest)
#include "planning_pages_ui_test.moc"
