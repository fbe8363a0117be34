/*
 * Drives the page's controller directly, without any QML, on scripted repositories, a fake capture
 * backend and a fake clock. Each test builds its own RecordingObjects and scripts what the visit
 * will read before load() runs, because the page's working copy is taken from the loaded values.
 * Loading and the permission step are awaited to their end; the controller's own actions return
 * early, so their results are read from signal spies or waited for with QTRY macros. Countdowns
 * run on the fake clock, which lets a test examine one without real time passing.
 */
#include "features/content/recording/presentation/default_preferences_saving.h"
#include "features/content/recording/presentation/recording_mode_page_controller.h"
#include "recording_pages.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

using namespace recording_pages;
using State = RecordingViewState;

namespace {

// Loaded, then through the permissions to a prepared camera.
void ready(RecordingObjects& objects)
{
    // load() makes no permission request; retry() makes it and goes on to the camera. A failing
    // QCOMPARE here leaves this helper only, so the calling test still runs on.
    await(objects.viewModel->load());
    await(objects.viewModel->retry());
    QCOMPARE(objects.viewModel->state(), State::ready);
}

ActionOutcome onlyOutcome(const QSignalSpy& finished)
{
    // With no signal, or more than one, the result is a default outcome, so an empty spy is not
    // indexed and a repeated signal is not taken for a single one.
    return finished.size() == 1 ? finished.constFirst().constFirst().value<ActionOutcome>() : ActionOutcome{};
}

} // namespace

class RecordingModePageControllerTest : public QObject {
    Q_OBJECT

private slots:
    // What the page shows for each step of a visit: unsupported is a failure of its own (the page
    // shows the desktop notice, without a retry), the camera is the content.
    void theStateFollowsTheVisit_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<PageController::State>("state");
        QTest::addColumn<bool>("unsupported");
        QTest::addColumn<bool>("mustConfirmExit");
        // "none" runs no step at all: the controller reports Loading before load() has been
        // called.
        QTest::newRow("loading") << "none" << PageController::State::Loading << false << false;
        QTest::newRow("desktop") << "desktop" << PageController::State::Failure << true << false;
        QTest::newRow("no item") << "missing" << PageController::State::Failure << false << false;
        QTest::newRow("ready") << "ready" << PageController::State::Content << false << false;
        QTest::newRow("countdown") << "countdown" << PageController::State::Content << false << true;
        QTest::newRow("recording") << "recording" << PageController::State::Content << false << true;
    }

    void theStateFollowsTheVisit()
    {
        QFETCH(QString, step);
        QFETCH(PageController::State, state);
        QFETCH(bool, unsupported);
        QFETCH(bool, mustConfirmExit);
        // The two unique_ptr types do not convert to each other, so the first branch is built as
        // the base type to give the conditional one common type.
        RecordingObjects objects(step == u"desktop" ? std::unique_ptr<RecordingService>(new UnsupportedRecordingService)
                                                    : std::make_unique<FakeRecordingService>());
        if (step == u"missing") {
            // Emptied before load(), which then finds no item: a failure with unsupported() false,
            // unlike the desktop row.
            objects.contents.byId.value.reset();
        }
        if (step == u"desktop" || step == u"missing") {
            // These two visits end at load(). ready() would fail for them, as it expects a
            // prepared camera.
            await(objects.viewModel->load());
        } else if (step != u"none") {
            ready(objects);
            if (step != u"ready") {
                // This press starts the countdown, and the "countdown" row stops here.
                objects.controller->pressMainControl();
            }
            if (step == u"recording") {
                // Advances by the whole loaded countdown in one go. The start of the recording is
                // then waited for, as it need not be finished when advance() returns.
                objects.clock.advance(std::chrono::seconds(objects.controller->workingPreferences()->countdownSeconds));
                QTRY_COMPARE(objects.viewModel->state(), State::recording);
            }
        }
        QCOMPARE(objects.controller->state(), state);
        QCOMPARE(objects.controller->unsupported(), unsupported);
        QCOMPARE(objects.controller->mustConfirmExit(), mustConfirmExit);
        QVERIFY(!objects.controller->reviewing());
    }

    // The failure view's retry is a refresh: the view model tries again, with no sync pass.
    void refreshRetriesTheVisit()
    {
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        // Set before the visit, but it first takes effect in retry(), where the permissions are
        // requested.
        objects.permissions.failRequests = true;
        await(objects.viewModel->load());
        await(objects.viewModel->retry());
        QCOMPARE(objects.controller->state(), PageController::State::Failure);
        objects.permissions.failRequests = false;
        objects.controller->refresh();
        QTRY_VERIFY(!objects.controller->isRefreshing());
        QCOMPARE(objects.viewModel->state(), State::ready);
        // One request from the failed retry() and one from refresh(); load() adds none.
        QCOMPARE(objects.permissions.requests, 2);
    }

    // The page's working copy comes from the loaded preferences; its quick adjustments stay in range.
    void thePagesQuickAdjustmentsStayInRange()
    {
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        // Both values sit next to a limit and must be scripted before ready() loads them: a step
        // down from 24 stays at 24, and a step up from 119 ends at 120.
        objects.preferences.current.value =
            TeleprompterPreferences{.userId = QStringLiteral("u1"), .fontSize = 24, .scrollSpeed = 119};
        ready(objects);
        RecordingModePageController& page = *objects.controller;
        page.changeFontSize(-RecordingModePageController::fontSizeStep());
        page.changeSpeed(RecordingModePageController::speedStep());
        QCOMPARE(page.workingPreferences()->fontSize, 24.0);
        QCOMPARE(page.workingPreferences()->scrollSpeed, 120.0);
        QCOMPARE(page.fontSizeText(), QStringLiteral("24"));
        // A reload for the same user keeps the page's own values.
        await(objects.viewModel->load());
        // The repository is still scripted with 119, so 120 shows that the reload did not
        // overwrite the adjusted copy.
        QCOMPARE(page.workingPreferences()->scrollSpeed, 120.0);
    }

    // "设为默认" is an action: one at a time (a press while it runs is dropped), and its outcome
    // carries the saved notice, or the failure's.
    void savingTheDefaultsReportsItsOutcome_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("saved") << false;
        QTest::newRow("failed") << true;
    }

    void savingTheDefaultsReportsItsOutcome()
    {
        QFETCH(bool, fails);
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        ready(objects);
        // Holds the repository's answer so that the save stays unfinished. Without it the busy
        // state and the dropped second press could not be observed. It has to be in place before
        // saveAsDefault().
        const auto store = objects.preferences.stored.holdNext();
        QSignalSpy finished(objects.controller.get(), &PageController::actionFinished);
        objects.controller->changeFontSize(RecordingModePageController::fontSizeStep());
        objects.controller->saveAsDefault();
        QVERIFY(objects.controller->isBusy());
        // Pressed while the first save is held. The fake repository logs an update before it
        // answers, so the single entry checked below proves this press never reached it.
        objects.controller->saveAsDefault();
        if (fails) {
            store->fail(StateError(QStringLiteral("database locked")));
        } else {
            store->complete(*objects.controller->workingPreferences());
        }
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!objects.controller->isBusy());
        const ActionOutcome outcome = onlyOutcome(finished);
        QCOMPARE(outcome.action, QStringLiteral("saveAsDefault"));
        QCOMPARE(outcome.succeeded, !fails);
        // Just one of the two texts is filled: the failed row has the failure message and an empty
        // success text, the saved row the reverse.
        QCOMPARE(outcome.failureText, fails ? default_preferences_saving::failedMessage : QString());
        QCOMPARE(outcome.successText, fails ? QString() : default_preferences_saving::savedMessage);
        QCOMPARE(objects.preferences.updates.size(), 1);
        // The fixture scripts only the user id, so the loaded size is the struct's default and the
        // stored one is a single step above it.
        QCOMPARE(objects.preferences.updates.constFirst().fontSize,
                 TeleprompterPreferences{}.fontSize + RecordingModePageController::fontSizeStep());
    }

    // Leaving is free while ready; during a countdown the user is asked, and only "放弃" drops the
    // session and leaves.
    void leavingThePageAsksDuringACountdown()
    {
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        objects.preferences.current.value.countdownSeconds = 5;
        ready(objects);
        RecordingModePageController& page = *objects.controller;
        QSignalSpy asked(page.confirmation(), &DialogHostBase::opened);
        QSignalSpy closed(&page, &RecordingModePageController::closeRequested);
        // In the ready state the close request comes at once, without a question. It stays in the
        // spy, so the later counts start from 1.
        page.requestExit();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(asked.size(), 0);

        page.pressMainControl();
        QCOMPARE(objects.viewModel->state(), State::countdown);
        QCOMPARE(objects.viewModel->countdownRemaining(), 5);
        page.requestExit();
        QCOMPARE(asked.size(), 1);
        const Confirmation question = page.confirmation()->question();
        QCOMPARE(question.title, QStringLiteral("放弃本次拍摄？"));
        QCOMPARE(question.message, QStringLiteral("正在录制或尚未完成的视频会被删除，Content 状态不会改变。"));
        QCOMPARE(question.confirmText, QStringLiteral("放弃"));
        QCOMPARE(question.cancelText, QStringLiteral("继续拍摄"));
        // The answer "继续拍摄": the countdown and its one timer go on, and the close count stays at
        // 1.
        page.confirmation()->finish(false);
        QCOMPARE(objects.viewModel->state(), State::countdown);
        QCOMPARE(objects.clock.activeTimers(), 1);
        QCOMPARE(closed.size(), 1);

        page.requestExit();
        QCOMPARE(asked.size(), 2);
        page.confirmation()->finish(true);
        // The session is dropped before the page leaves, so the second close request is waited
        // for. No active timer afterwards means the countdown is really gone.
        QTRY_COMPARE(closed.size(), 2);
        QCOMPARE(objects.clock.activeTimers(), 0);
    }

    // A page that goes while its question is open neither discards nor leaves.
    void aPageGoneWhileAskingDoesNothing()
    {
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        ready(objects);
        objects.controller->pressMainControl();
        QSignalSpy closed(objects.controller.get(), &RecordingModePageController::closeRequested);
        objects.controller->requestExit();
        // Destroys the controller while its question is unanswered. objects.viewModel belongs to
        // it and must not be used from here on; the spy keeps its own list and can still be read.
        objects.controller.reset();
        QCOMPARE(closed.size(), 0);
    }
};

// The test class has Q_OBJECT in a source file, so the moc output is included after it.
CORVADI_TEST(RecordingModePageControllerTest)
#include "recording_mode_page_controller_test.moc"
