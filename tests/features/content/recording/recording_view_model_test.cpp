/*
 * Drives the recording view model through its states: loading, permissions, preparing the camera,
 * countdown, recording, stopping, failures and leaving the foreground. load() reads the item and
 * the preferences; retry() then asks for permissions and prepares the camera, or loads again when
 * there is no item yet. The fixture notes the state at each `changed` signal, and the fake backend
 * logs the calls it gets, so tests compare both what the page sees and what the camera was told.
 * Time moves only when a test advances the fake clock.
 */
#include "core/view_model/data_changes.h"
#include "features/content/recording/provider/recording_view_model.h"
#include "features/planning/fake_planning_repositories.h"
#include "recording_fakes.h"
#include "support/coroutine_runner.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;
using State = RecordingViewState;

namespace {

// Shown for failures whose own text is not meant for the page, such as a failed load or permission
// request.
const QString genericFailure = QStringLiteral("拍摄模式发生错误，请重试。");

// No value means an item without a script, which is a different case from a blank one; a load
// refuses both.
ContentItem itemWithScript(const std::optional<QString>& script)
{
    ContentItem item;
    item.id = QStringLiteral("c1");
    item.title = QStringLiteral("第一期");
    item.script = script;
    return item;
}

// A view model over fake repositories, a fake capture backend that can record (unless `backend`
// is given) and fake permissions, on a fake clock.
struct Fixture {
    FakeClock clock{TestProfile::defaultStart()};
    DataChanges changes;
    FakeContentRepository contents{changes};
    FakeTeleprompterPreferencesRepository preferences;
    FakeRecordingPermissionService permissions;
    // Not owned: the backend belongs to the view model. It stays null when the test brings its own
    // backend, and it dangles once the view model has let the backend go.
    FakeRecordingService* service = nullptr;
    // Declared after the clock, the repositories and the permissions it works with, so it is
    // destroyed before them.
    std::unique_ptr<RecordingViewModel> viewModel;
    // One entry for each `changed` signal, so a notification without a new state shows up as a
    // repeated entry.
    QList<State> states;

    explicit Fixture(std::unique_ptr<RecordingService> backend = nullptr)
    {
        contents.byId.value = itemWithScript(QStringLiteral("第一句。"));
        // A countdown of 5 is not the default of 3, so a test can tell that the stored preferences
        // were read.
        preferences.current.value = TeleprompterPreferences{.userId = QStringLiteral("u1"), .countdownSeconds = 5};
        if (!backend) {
            auto fake = std::make_unique<FakeRecordingService>();
            // The plain pointer is taken before the move, after which `fake` is empty.
            service = fake.get();
            backend = std::move(fake);
        }
        viewModel = std::make_unique<RecordingViewModel>(QStringLiteral("c1"), contents, preferences,
                                                         std::move(backend), permissions, clock);
        // The view model is also the context object, so the connection ends with it. The lambda
        // keeps the fixture's address, so the fixture must stay where it was built.
        QObject::connect(viewModel.get(), &RecordingViewModel::changed, viewModel.get(),
                         [this] { states << viewModel->state(); });
    }

    // Loaded, then through the permissions to a prepared camera.
    void ready()
    {
        // Both calls are needed: load() stops at `unsupported` even with a backend that can
        // record, and only retry() goes on to the permissions and the camera.
        await(viewModel->load());
        await(viewModel->retry());
        // By default a failing QCOMPARE returns from this helper only. The test is marked as
        // failed but runs on.
        QCOMPARE(viewModel->state(), State::ready);
        // The tests that follow should see just the changes they cause themselves.
        states.clear();
    }

    // The clock moves on; the fake backend answers at once, so each tick's work is done by then.
    void secondsPass(int seconds) { clock.advance(std::chrono::seconds(seconds)); }
};

} // namespace

// Needed for the permission columns of refusedPermissions_data() and for QFETCH.
Q_DECLARE_METATYPE(RecordingPermissionState)

class RecordingViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // This system has no capture backend: a successful load ends in `unsupported` without error.
    void aLoadEndsUnsupportedOnTheDesktop()
    {
        Fixture fixture(std::make_unique<UnsupportedRecordingService>());
        // With the item held, the load cannot finish. If the preferences were read only after the
        // item, their call count would still be 0 below.
        const auto item = fixture.contents.byId.holdNext();
        Started<void> loading(fixture.viewModel->load());
        // Both reads are asked for before either answers.
        QCOMPARE(fixture.preferences.current.calls, 1);
        item->complete(itemWithScript(QStringLiteral("稿")));
        loading.result();
        QCOMPARE(fixture.contents.requestedIds, QStringList{"c1"});
        QCOMPARE(fixture.viewModel->state(), State::unsupported);
        QVERIFY(!fixture.viewModel->error());
        QCOMPARE(fixture.viewModel->script(), QStringLiteral("稿"));
        QCOMPARE(fixture.viewModel->preferences()->countdownSeconds, 5);
        // Two notifications in all: the page does not see a state in between when one of the two
        // reads has answered.
        QCOMPARE(fixture.states, (QList<State>{State::loading, State::unsupported}));

        // Asking again goes to the backend, which refuses with the iPhone-only message.
        await(fixture.viewModel->retry());
        // The state is the same as after the load, but now there is a message, because the user
        // asked for something that cannot be done.
        QCOMPARE(fixture.viewModel->state(), State::unsupported);
        QCOMPARE(fixture.viewModel->errorMessage(), QStringLiteral("当前内置拍摄模式仅支持 iPhone。"));
    }

    // The state failures' own texts are not shown: the page gets the generic message.
    void loadFailuresShowTheGenericMessage_data()
    {
        // The number picks the broken part of the fixture in the test's switch; 3 falls to its
        // default branch.
        QTest::addColumn<int>("failure");
        QTest::newRow("no item") << 0;
        QTest::newRow("no script") << 1;
        QTest::newRow("blank script") << 2;
        QTest::newRow("preferences fail") << 3;
    }

    void loadFailuresShowTheGenericMessage()
    {
        QFETCH(int, failure);
        Fixture fixture;
        switch (failure) {
        case 0:
            fixture.contents.byId.value.reset();
            break;
        case 1:
            fixture.contents.byId.value = itemWithScript(std::nullopt);
            break;
        case 2:
            fixture.contents.byId.value = itemWithScript(QStringLiteral(" \n "));
            break;
        default:
            // Only the next read fails, so the retry further down finds the preferences again.
            fixture.preferences.current.failNext(QStringLiteral("database locked"));
        }
        await(fixture.viewModel->load());
        QCOMPARE(fixture.viewModel->state(), State::failed);
        QCOMPARE(fixture.viewModel->errorMessage(), genericFailure);
        QVERIFY(!fixture.viewModel->canOpenSettings());

        // Retrying without a loaded item loads again.
        fixture.contents.byId.value = itemWithScript(QStringLiteral("稿"));
        // The item is put right first, which repairs the first three cases; in the fourth the
        // failure is already used up.
        await(fixture.viewModel->retry());
        // One read for each load. This retry spends itself on loading and ends at `unsupported`,
        // so no permission is asked for until another retry.
        QCOMPARE(fixture.contents.byId.calls, 2);
        QCOMPARE(fixture.viewModel->state(), State::unsupported);
        QCOMPARE(fixture.permissions.requests, 0);
    }

    void permissionsLeadToAPreparedCamera()
    {
        Fixture fixture;
        await(fixture.viewModel->load());
        fixture.states.clear();
        await(fixture.viewModel->retry());
        QCOMPARE(fixture.states, (QList<State>{State::requestingPermissions, State::initializing, State::ready}));
        // The log has one entry, so preparing the camera takes a single call and nothing is
        // recorded yet.
        QCOMPARE(fixture.service->log, QStringList{"initialize"});
    }

    void refusedPermissions_data()
    {
        using P = RecordingPermissionState;
        QTest::addColumn<RecordingPermissionState>("camera");
        QTest::addColumn<RecordingPermissionState>("microphone");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("canOpenSettings");
        const QString microphoneSettings = QStringLiteral("麦克风权限不可用，请前往系统设置允许 Ostrel 使用麦克风。");
        const QString cameraSettings = QStringLiteral("相机权限不可用，请前往系统设置允许 Ostrel 使用相机。");
        const QString cameraDenied = QStringLiteral("需要相机权限才能预览和录制视频。");
        QTest::newRow("microphone restricted") << P::granted << P::restricted << microphoneSettings << true;
        QTest::newRow("microphone denied") << P::granted << P::denied << "需要麦克风权限才能录制带声音的视频。" << false;
        QTest::newRow("camera permanently denied") << P::permanentlyDenied << P::granted << cameraSettings << true;
        // The camera by itself could be asked for again, but the restricted microphone needs the
        // system settings, so the settings message wins. It names the camera because the camera is
        // refused too. With the microphone granted, as in the next row, the same camera state
        // gives the plain message and no settings button.
        QTest::newRow("camera denied, microphone restricted") << P::denied << P::restricted << cameraSettings << true;
        QTest::newRow("camera denied") << P::denied << P::granted << cameraDenied << false;
        QTest::newRow("both denied") << P::denied << P::denied << cameraDenied << false;
    }

    void refusedPermissions()
    {
        QFETCH(RecordingPermissionState, camera);
        QFETCH(RecordingPermissionState, microphone);
        QFETCH(QString, message);
        QFETCH(bool, canOpenSettings);
        Fixture fixture;
        fixture.permissions.result = {camera, microphone};
        await(fixture.viewModel->load());
        await(fixture.viewModel->retry());
        QCOMPARE(fixture.viewModel->state(), State::failed);
        QCOMPARE(fixture.viewModel->errorMessage(), message);
        QCOMPARE(fixture.viewModel->canOpenSettings(), canOpenSettings);
        // Both permissions are required before the backend is touched, so a refusal of either one
        // leaves the log empty.
        QVERIFY(fixture.service->log.isEmpty());
    }

    // A platform without the permission plug-in fails with the generic message.
    void aFailedPermissionRequestIsTheGenericFailure()
    {
        Fixture fixture;
        fixture.permissions.failRequests = true;
        await(fixture.viewModel->load());
        await(fixture.viewModel->retry());
        QCOMPARE(fixture.viewModel->state(), State::failed);
        QCOMPARE(fixture.viewModel->errorMessage(), genericFailure);
    }

    void aCountdownOfZeroRecordsAtOnce()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(0);
        // Polled, because startCountdown() is not awaited and the backend's start runs as a task
        // of its own.
        QTRY_COMPARE(fixture.viewModel->state(), State::recording);
        QCOMPARE(fixture.service->log, (QStringList{"initialize", "startRecording"}));
    }

    // 5, 4, 3, 2, 1, then recording five seconds after the start; the elapsed time then ticks.
    void aCountdownCountsThenRecords()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(5);
        // The first number is read before the clock moves: the full 5 is shown at once, not after
        // the first tick.
        QList<int> shown{fixture.viewModel->countdownRemaining()};
        // Four ticks take the display from 5 to 1. The fifth, after the loop, would show 0 and
        // starts the recording instead.
        for (int second = 1; second < 5; ++second) {
            fixture.secondsPass(1);
            shown << fixture.viewModel->countdownRemaining();
        }
        QCOMPARE(shown, (QList<int>{5, 4, 3, 2, 1}));
        QCOMPARE(fixture.viewModel->state(), State::countdown);
        fixture.secondsPass(1);
        QTRY_COMPARE(fixture.viewModel->state(), State::recording);
        QCOMPARE(fixture.viewModel->countdownRemaining(), 0);
        fixture.secondsPass(3);
        // Eight seconds have passed since the countdown began, five for counting and three for
        // recording. Elapsed time counts the recording alone.
        QCOMPARE(int(fixture.viewModel->elapsed().count()), 3);

        // A second start outside `ready` does nothing.
        fixture.viewModel->startCountdown(3);
        // Had the call been accepted, the state would be `countdown` and the running recording
        // would be lost from view.
        QCOMPARE(fixture.viewModel->state(), State::recording);
    }

    void cancellingACountdown()
    {
        Fixture fixture;
        fixture.ready();
        // Without a countdown there is nothing to cancel, so the state stays and no notification
        // is sent.
        fixture.viewModel->cancelCountdown();
        QVERIFY(fixture.states.isEmpty());
        fixture.viewModel->startCountdown(3);
        fixture.secondsPass(1);
        fixture.viewModel->cancelCountdown();
        QCOMPARE(fixture.viewModel->state(), State::ready);
        QCOMPARE(fixture.viewModel->countdownRemaining(), 0);
        // The timer itself must be gone, not just the number. Two seconds were left, so a timer
        // still running would start a recording within the five seconds that pass next.
        QCOMPARE(fixture.clock.activeTimers(), 0);
        fixture.secondsPass(5);
        QCOMPARE(fixture.viewModel->state(), State::ready);
    }

    void stoppingARecording()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(0);
        QTRY_COMPARE(fixture.viewModel->state(), State::recording);
        await(fixture.viewModel->stopRecording());
        // The end of the call does not bring the state back to `ready`; it stays at `stopping`.
        QCOMPARE(fixture.viewModel->state(), State::stopping);
        QCOMPARE(fixture.service->log.last(), QStringLiteral("stopRecording"));
        // The timer that counts the elapsed seconds has to end with the recording.
        QCOMPARE(fixture.clock.activeTimers(), 0);
    }

    void aFailedStartShowsTheBackendsFailure()
    {
        Fixture fixture;
        fixture.ready();
        // Names the one backend call that is to fail. It is set after ready(), so preparing the
        // camera has already worked.
        fixture.service->failing = QStringLiteral("startRecording");
        fixture.service->failure = RecordingException(RecordingErrorCode::cameraInitializationFailed, "相机被占用。");
        fixture.viewModel->startCountdown(0);
        QTRY_COMPARE(fixture.viewModel->state(), State::failed);
        // A RecordingException brings a text meant for the user, so it is shown as it is and not
        // replaced by the generic message.
        QCOMPARE(fixture.viewModel->errorMessage(), QStringLiteral("相机被占用。"));
    }

    // Leaving the foreground during a countdown prepares the camera again on return.
    void leavingDuringTheCountdown()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(3);
        await(fixture.viewModel->handleLifecycleState(Qt::ApplicationInactive));
        QCOMPARE(fixture.viewModel->state(), State::initializing);
        // Set on leaving and read on return: it is what separates this case from an interrupted
        // recording, where the camera is not prepared again.
        QVERIFY(fixture.viewModel->reinitializesOnResume());
        QCOMPARE(fixture.clock.activeTimers(), 0);
        await(fixture.viewModel->handleLifecycleState(Qt::ApplicationActive));
        QCOMPARE(fixture.viewModel->state(), State::ready);
        // Leaving aborts before it suspends the camera, even though no recording had begun. The
        // second "initialize" comes from the return to the foreground.
        QCOMPARE(fixture.service->log,
                 (QStringList{"initialize", "abortRecording", "suspendCamera", "initialize"}));
    }

    // Leaving during a recording interrupts it; nothing is prepared on return.
    void leavingDuringARecording()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(0);
        QTRY_COMPARE(fixture.viewModel->state(), State::recording);
        await(fixture.viewModel->handleLifecycleState(Qt::ApplicationHidden));
        // The interruption is a failure the user has to see, so coming back to the foreground
        // below must not replace it with `ready`.
        QCOMPARE(fixture.viewModel->state(), State::failed);
        QCOMPARE(fixture.viewModel->errorMessage(),
                 QStringLiteral("录制已因应用进入后台或系统中断而停止，没有修改 Content 状态。"));
        await(fixture.viewModel->handleLifecycleState(Qt::ApplicationActive));
        QCOMPARE(fixture.viewModel->state(), State::failed);
        // The one entry is from ready(). A second would mean that the return had prepared the
        // camera behind the failure message.
        QCOMPARE(fixture.service->log.count(QStringLiteral("initialize")), 1);
    }

    void leavingWhileReadyChangesNothing()
    {
        Fixture fixture;
        fixture.ready();
        // With neither a countdown nor a recording to protect, even a suspended app leaves the
        // camera prepared: no abort and no suspend reach the backend.
        await(fixture.viewModel->handleLifecycleState(Qt::ApplicationSuspended));
        QCOMPARE(fixture.viewModel->state(), State::ready);
        QCOMPARE(fixture.service->log, QStringList{"initialize"});
    }

    void discardingDropsTheRecordingAndKeepsTheState()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(0);
        QTRY_COMPARE(fixture.viewModel->state(), State::recording);
        // Cleared once recording has begun, so the empty list below proves that discarding itself
        // notifies nothing.
        fixture.states.clear();
        await(fixture.viewModel->discardSession());
        QCOMPARE(fixture.service->log.last(), QStringLiteral("abortRecording"));
        // Only the backend and the timer are stopped. The state still reads `recording`, so it
        // cannot be used to tell whether a session was discarded.
        QCOMPARE(fixture.viewModel->state(), State::recording);
        QVERIFY(fixture.states.isEmpty());
        QCOMPARE(fixture.clock.activeTimers(), 0);
    }

    // After dispose: the backend is released once, nothing is notified, the timers are gone.
    void disposeReleasesTheBackendAndGoesQuiet()
    {
        Fixture fixture;
        fixture.ready();
        fixture.viewModel->startCountdown(3);
        fixture.states.clear();
        // A QPointer turns null when its object is destroyed, so it can be asked about the backend
        // later, when the fixture's plain pointer would dangle.
        QPointer<FakeRecordingService> service = fixture.service;
        fixture.viewModel->dispose();
        // Longer than the countdown of 3, so a timer that survived dispose() would have notified
        // and tried to record by now.
        fixture.secondsPass(5);
        QVERIFY(fixture.states.isEmpty());
        // The release may finish a little later than dispose(), so it is waited for. The view
        // model still exists here, which shows that dispose() and not the destructor let the
        // backend go.
        QTRY_VERIFY(service.isNull());
        // Destroyed explicitly so that the destructor also runs on a view model that was already
        // disposed of.
        fixture.viewModel.reset();
    }

    // A view model destroyed while a load waits does not resume into freed memory.
    void destroyedWhileLoading()
    {
        Fixture fixture;
        const auto item = fixture.contents.byId.holdNext();
        Started<void> loading(fixture.viewModel->load());
        // The load is suspended at the held item at this point and still has work to do after it.
        fixture.viewModel.reset();
        // Answering wakes the waiting load although its view model is gone; it has to notice that
        // before it touches any member.
        item->complete(itemWithScript(QStringLiteral("稿")));
        // The load must still come to an end, or this wait would not return normally.
        loading.result();
    }
};

CORVADI_TEST(RecordingViewModelTest)
#include "recording_view_model_test.moc"
