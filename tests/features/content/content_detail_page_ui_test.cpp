/*
 * Drives the detail page's QML through clicks and property changes, and checks both what becomes
 * visible and what reaches the scripted repositories. Each test builds the page objects, loads the
 * page over their controller at a chosen window size, acts, and ends by requiring that QML gave no
 * warnings. Results that arrive through the event loop are awaited with the QTRY macros, and plain
 * checks follow once the page has settled. To look at a state between request and answer, a test
 * holds the repository's next answer and releases it later.
 */
#include "content_detail_page_fixture.h"
#include "core/feedback/ostrel_notice.h"
#include "core/platform/engine_bootstrap.h"
#include "features/projects/planning_pages.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

using namespace planning_pages;

namespace {

const QString page = QStringLiteral("ContentDetailPage");

// Looks the field up again at each use, so no test keeps a pointer to an item the page might have
// replaced.
QQuickItem* titleInput(QmlHarness& harness)
{
    return visibleItem(harness, QStringLiteral("content-title-field"));
}

} // namespace

// In every test the objects are declared before the harness. Locals are destroyed in reverse
// order, so the QML engine goes first and its bindings never outlive the controller they read.
class ContentDetailPageUiTest : public QObject {
    Q_OBJECT

private slots:
    // The columns stand side by side from 960 of content width (32 of margin on each side).
    void theSectionsAndTheirColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // The two middle rows sit on either side of the limit: 1023 - 2 * 32 = 959 still stacks
        // the columns, while 1024 - 2 * 32 = 960 puts them side by side.
        QTest::newRow("600") << 600 << false;
        QTest::newRow("959 wide content") << 1023 << false;
        QTest::newRow("960 wide content") << 1024 << true;
        QTest::newRow("1300") << 1300 << true;
    }

    void theSectionsAndTheirColumns()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        ContentDetailPageObjects objects(ContentDetailPageObjects::longTitle);
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, width, 900));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("contentBasicsSection")));
        QQuickItem* basics = visibleItem(harness, QStringLiteral("contentBasicsSection"));
        QQuickItem* publishing = harness.find<QQuickItem>(QStringLiteral("contentPublishingSection"));
        // Both positions are mapped to the scene because the sections may have different parents,
        // whose local coordinates could not be compared.
        const QPointF basicsAt = basics->mapToScene({0, 0});
        const QPointF publishingAt = publishing->mapToScene({0, 0});
        // Only x is compared: stacked sections start at the same left edge, so "greater than" is
        // false for them and true once publishing has its own column.
        QCOMPARE(publishingAt.x() > basicsAt.x(), sideBySide);
        QVERIFY(visibleItem(harness, QStringLiteral("contentSourceSection")));
        QVERIFY(visibleItem(harness, QStringLiteral("content-stage-awaiting_recording")));
        QVERIFY(visibleItem(harness, QStringLiteral("content-script-field")));
        // The long title is cut in the bar.
        QVERIFY(visibleItem(harness, QStringLiteral("contentDetailTitle"))->property("truncated").toBool());
        QVERIFY(!visibleItem(harness, QStringLiteral("teleprompterWindowBanner")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // A blank title shows its message and saves nothing; a typed one saves.
    void savingFromTheBar()
    {
        ContentDetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, 1300, 900));
        QTRY_VERIFY(titleInput(harness));
        titleInput(harness)->setProperty("text", QString());
        click(visibleItem(harness, QStringLiteral("contentSaveButton")));
        QTRY_COMPARE(titleInput(harness)->property("errorText").toString(), ContentDetailForm::titleRequiredMessage);
        // The message alone would not prove that the save was stopped; the empty list shows the
        // repository was never asked.
        QVERIFY(objects.contents.assets.isEmpty());

        titleInput(harness)->setProperty("text", QStringLiteral("Nara"));
        // The bar follows the field while it is edited, before anything is saved.
        QCOMPARE(visibleItem(harness, QStringLiteral("contentDetailTitle"))->property("text").toString(),
                 QStringLiteral("Nara"));
        click(visibleItem(harness, QStringLiteral("contentSaveButton")));
        // Exactly one entry also confirms that the earlier click with the blank title left nothing
        // behind.
        QTRY_COMPARE(objects.contents.assets.size(), 1);
        QCOMPARE(objects.contents.assets.first().title, QStringLiteral("Nara"));
        QTRY_VERIFY(titleInput(harness)->property("errorText").toString().isEmpty());
        // The outcome shows as the notice.
        const NoticeQueue& notices = EngineBootstrap::of(&harness.engine()).notices();
        QTRY_COMPARE(notices.message(), ContentDetailPageController::savedNotice);
        QVERIFY(!notices.problem());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // While one action runs, every other one is off: the bar's buttons and the task section's.
    void oneActionAtATime()
    {
        ContentDetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, 1300, 900));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("contentSaveButton")));
        // Must come before the click: it keeps the save's answer back, so the page stays in its
        // busy state until `held` is completed.
        auto held = objects.contents.saved.holdNext();
        click(visibleItem(harness, QStringLiteral("contentSaveButton")));
        // The changed label shows that the save has started. Without this wait the loop below
        // could look at buttons that are still enabled.
        QTRY_COMPARE(visibleItem(harness, QStringLiteral("contentSaveButton"))->property("text").toString(),
                     QStringLiteral("保存中"));
        for (const char* name : {"contentSaveButton", "start-recording-mode", "import-script-into-content",
                                 "create-production-tasks", "content-task-menu-t1"}) {
            // Passing the name makes a failure say which of the five buttons was still on.
            QVERIFY2(!visibleItem(harness, QString::fromLatin1(name))->isEnabled(), name);
        }
        held->complete(ContentDetailPageObjects::sampleItem(QStringLiteral("Kyoto")));
        // Waiting for a task button shows that the end of the save frees the other section too;
        // the label can then be compared without another wait.
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("create-production-tasks"))->isEnabled());
        QCOMPARE(visibleItem(harness, QStringLiteral("contentSaveButton"))->property("text").toString(),
                 QStringLiteral("保存"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Deleting one of the item's tasks asks in the page's one confirm dialog.
    void deletingATaskAsksInThePage()
    {
        ContentDetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, 900, 900));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("content-task-menu-t1")));
        click(visibleItem(harness, QStringLiteral("content-task-menu-t1")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("contentTaskDelete")));
        click(visibleItem(harness, QStringLiteral("contentTaskDelete")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("confirmMessage")));
        QCOMPARE(visibleItem(harness, QStringLiteral("dialogTitle"))->property("text").toString(),
                 QStringLiteral("删除任务？"));
        click(visibleItem(harness, QStringLiteral("dialogPrimary")));
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("confirmMessage")));
        // The log also holds the reads of the task list, so it is filtered down to removals. The
        // comparison retries because the dialog may be gone before the removal is logged.
        QTRY_COMPARE(objects.tasks.log.filter(QStringLiteral("remove:")), QStringList{"remove:t1"});
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Recording opens the floating window; its banner closes it again.
    void theBannerWhileTheFloatingWindowIsOpen()
    {
        ContentDetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, 900, 900));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("start-recording-mode")));
        click(visibleItem(harness, QStringLiteral("start-recording-mode")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("teleprompterWindowBanner")));
        QVERIFY(!visibleItem(harness, QStringLiteral("disable-teleprompter-click-through")));
        // Set on the window itself, not through the page, so the banner can learn of it only from
        // the window's `changed` signal.
        await(objects.window.setClickThrough(true));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("disable-teleprompter-click-through")));
        // Called on the controller directly; the button's disappearance then shows that the
        // window's click-through was really switched off.
        objects.controller.restoreMouseControl();
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("disable-teleprompter-click-through")));
        click(visibleItem(harness, QStringLiteral("close-teleprompter-window")));
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("teleprompterWindowBanner")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The fixture's source is a pasted one with raw text, which gives this section something to
    // show. The text starts folded and appears only after the click on its header.
    void theOriginalImportScriptUnfolds()
    {
        ContentDetailPageObjects objects;
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, 1300, 1600));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("original-import-script")));
        QVERIFY(!visibleItem(harness, QStringLiteral("originalImportScriptText")));
        click(visibleItem(harness, QStringLiteral("original-import-script")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("originalImportScriptText")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void anItemThatCannotLoadShowsTheError()
    {
        ContentDetailPageObjects objects;
        // The fixture has already loaded the item, so its answer is taken away and the load
        // repeated. This happens before the QML page exists, which lets the page open directly in
        // its failed state and be checked without waiting.
        objects.contents.byId.value.reset();
        await(objects.viewModel.load());
        QmlHarness harness;
        QVERIFY(load(harness, page, &objects.controller, 600));
        QVERIFY(visibleItem(harness, QStringLiteral("contentDetailLoadError")));
        QVERIFY(!visibleItem(harness, QStringLiteral("contentBasicsSection")));
        // The bar stays, with its way back, but without the form's actions.
        QVERIFY(visibleItem(harness, QStringLiteral("appBarBack")));
        QCOMPARE(visibleItem(harness, QStringLiteral("contentDetailTitle"))->property("text").toString(),
                 QStringLiteral("内容资产"));
        QVERIFY(!visibleItem(harness, QStringLiteral("contentSaveButton")));
        // The answer has to be back before the click, since retrying reads the repository again
        // and would otherwise fail the same way.
        objects.contents.byId.value = ContentDetailPageObjects::sampleItem(QStringLiteral("Kyoto"));
        click(visibleItem(harness, QStringLiteral("contentDetailRetry")));
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("contentBasicsSection")));
        QVERIFY(visibleItem(harness, QStringLiteral("contentSaveButton")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(ContentDetailPageUiTest)
#include "content_detail_page_ui_test.moc"
