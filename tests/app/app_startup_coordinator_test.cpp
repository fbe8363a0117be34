/*
 * Drives the startup coordinator through a fake clock, fake frames and a fake sync engine, so that
 * every request starts and ends at a moment the test picks. A stored session is restored when the
 * first frame ends, and the sign-in that follows makes the first request. After that the tests mix
 * clock advances, controller notifications and lifecycle states, and compare the number of
 * requests started. That first request stays open until it is finished, and while one is open no
 * other starts, so most tests finish it before they measure the 15 s period.
 */
#include "app_startup_coordinator.h"
#include "core/platform/app_lifecycle.h"
#include "core/platform/frame_scheduler.h"
#include "core/utils/completer.h"
#include "features/auth/auth_fixture.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/auth_controller.h"
#include "features/auth/provider/user_session.h"
#include "support/coroutine_runner.h"
#include "support/fake_frames.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <deque>

using namespace std::chrono_literals;

namespace {

// Counting the POSTs to this path tells how many times a session was restored.
const QString tokenPath = QStringLiteral("/api/auth/oauth2/token");

// A sync engine that answers each request only when the test finishes it.
struct FakeSync {
    // Each call adds its own completer and suspends on it, so `requests` counts starts, while the
    // end is seen only by the caller that awaits this.
    QCoro::Task<> request()
    {
        ++requests;
        open.push_back(std::make_shared<Completer<bool>>());
        co_await open.back()->wait();
    }

    void finish()
    {
        // Completes the oldest first and tests for empty again each round, so a request added
        // while another is being completed would be answered too.
        while (!open.empty()) {
            open.front()->complete(true);
            open.pop_front();
        }
    }

    int requests = 0;
    std::deque<std::shared_ptr<Completer<bool>>> open;
};

struct StartupFixture : AuthFixture {
    // No request outlives the test: those still open are answered and seen to end.
    ~StartupFixture()
    {
        sync.finish();
        // The members are still alive while the destructor body runs, so a request that resumes
        // here can still reach `finished` through the captured fixture.
        QTRY_COMPARE(finished, sync.requests);
    }

    // A stored session restored at the first frame.
    void signInAtFirstFrame()
    {
        // The session has to be stored before the frame ends, because the end of the frame is what
        // sets the restore going. On return the first sync request is in flight.
        signedInEarlier();
        firstFrame.endFrame();
        QTRY_COMPARE(controller.status(), AuthStatus::authenticated);
    }

    // Finishes the request in flight and lets the coordinator see it end.
    void finishRequest()
    {
        // Read before finishing, since a request that ended at once would already be counted and
        // the wait would then be for a second one. Exactly one request must be open: with none,
        // the count never moves and the comparison times out.
        const int before = finished;
        sync.finish();
        QTRY_COMPARE(finished, before + 1);
    }

    QCoro::Task<> countedRequest()
    {
        co_await sync.request();
        // Reached only once the request has been answered, so `requests` minus `finished` is the
        // number still in flight.
        ++finished;
    }

    MemoryUserRepository users;
    UserSession session{users};
    AuthController controller{*repository, session};
    AppLifecycle lifecycle;
    FakeFrames firstFrame;
    FakeSync sync;
    int finished = 0;
    // Declared last because it takes references to the members above: it is built after them and
    // destroyed before them. Building it already queues the restore on `firstFrame`.
    AppStartupCoordinator coordinator{controller, [this] { return countedRequest(); }, lifecycle, firstFrame, *clock};
};

} // namespace

class AppStartupCoordinatorTest : public QObject {
    Q_OBJECT

private slots:
    void restoresOnceAfterTheFirstFrame()
    {
        StartupFixture fixture;
        fixture.signedInEarlier();
        // The coordinator has queued its one callback and nothing else has happened: no token was
        // asked for and no sync started.
        QCOMPARE(fixture.firstFrame.waiting(), 1);
        QCOMPARE(fixture.controller.status(), AuthStatus::loading);
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 0);
        QCOMPARE(fixture.sync.requests, 0);

        fixture.firstFrame.endFrame();
        QTRY_COMPARE(fixture.controller.status(), AuthStatus::authenticated);
        QCOMPARE(fixture.cloud.server().count("POST", tokenPath), 1);
        QCOMPARE(fixture.sync.requests, 1); // at once on sign-in
        QCOMPARE(fixture.firstFrame.waiting(), 0);
    }

    void theWindowsFirstFrameRunsTheCallbackOnce()
    {
        QQuickWindow window;
        WindowFrameScheduler frames;
        frames.attach(window);
        QObject context;
        int runs = 0;
        frames.afterNextFrame(context, [&runs] { ++runs; });
        // This context dies while its callback is still waiting, before the window has shown a
        // frame. The callback has to be dropped with it.
        auto gone = std::make_unique<QObject>();
        frames.afterNextFrame(*gone, [] { QFAIL("the callback of a destroyed context ran"); });
        gone.reset();

        window.resize(64, 64);
        window.show();
        QTRY_COMPARE(runs, 1);
        // A second frame is forced and waited for, to show that the callback was used up by the
        // first one.
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        window.update();
        QVERIFY(swapped.wait());
        QTRY_COMPARE(runs, 1);
    }

    void requestsEvery15sWithNeverTwoInFlight()
    {
        StartupFixture fixture;
        fixture.signInAtFirstFrame();
        QCOMPARE(fixture.sync.requests, 1);

        fixture.clock->advance(15s); // the first is still in flight: the tick does nothing
        fixture.clock->advance(15s);
        QCOMPARE(fixture.sync.requests, 1);

        // The ticks stay on multiples of 15 s from the sign-in. The first request ends at 30 s,
        // the second starts at 45 s, nothing happens at 59 s and the third starts at 60 s.
        fixture.finishRequest();
        fixture.clock->advance(15s);
        QCOMPARE(fixture.sync.requests, 2);
        fixture.finishRequest();
        fixture.clock->advance(14s);
        QCOMPARE(fixture.sync.requests, 2);
        fixture.clock->advance(1s);
        QCOMPARE(fixture.sync.requests, 3);
    }

    void eachNotificationRequestsAndRestartsTheCount()
    {
        StartupFixture fixture;
        fixture.signInAtFirstFrame();
        fixture.finishRequest();
        fixture.clock->advance(10s);

        emit fixture.controller.changed();
        emit fixture.controller.changed(); // finds the first in flight
        QCOMPARE(fixture.sync.requests, 2);
        // Were this request left open, a tick at 15 s would be skipped for that reason, and the
        // check at 24 s would pass even if the count had not restarted.
        fixture.finishRequest();
        fixture.clock->advance(14s); // 24 s: the count restarted at 10 s
        QCOMPARE(fixture.sync.requests, 2);
        fixture.clock->advance(1s);
        QCOMPARE(fixture.sync.requests, 3);
    }

    void lifecycle_data()
    {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::addColumn<bool>("foreground");
        QTest::newRow("active") << Qt::ApplicationActive << true;
        QTest::newRow("inactive: visible behind another application") << Qt::ApplicationInactive << true;
        QTest::newRow("hidden") << Qt::ApplicationHidden << false;
        QTest::newRow("suspended") << Qt::ApplicationSuspended << false;
    }

    void lifecycle()
    {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(bool, foreground);
        StartupFixture fixture;
        fixture.signInAtFirstFrame();
        fixture.finishRequest();
        fixture.clock->advance(5s);

        emit fixture.lifecycle.stateChanged(state);
        QCOMPARE(fixture.sync.requests, foreground ? 2 : 1);
        // In the background no request was started, so there is none to finish and waiting for one
        // to end would time out.
        if (foreground) {
            fixture.finishRequest();
        }
        fixture.clock->advance(15s); // the count restarted at 5 s in the foreground
        QCOMPARE(fixture.sync.requests, foreground ? 3 : 1);
    }

    void aSignOutStopsTheTimer()
    {
        StartupFixture fixture;
        fixture.signInAtFirstFrame();
        fixture.finishRequest();
        await(fixture.controller.logout());
        // Four full periods pass, and the only request remains the one made at sign-in.
        fixture.clock->advance(60s);
        QCOMPARE(fixture.sync.requests, 1);
    }

    void aRequestInFlightOutlivesTheBackground()
    {
        StartupFixture fixture;
        fixture.signInAtFirstFrame();
        emit fixture.lifecycle.stateChanged(Qt::ApplicationHidden);
        // Hiding the application stops new requests but does not cancel the open one, which still
        // runs to its end here.
        fixture.finishRequest();
        fixture.clock->advance(60s);
        QCOMPARE(fixture.sync.requests, 1);

        // Coming back requests at once, without the clock moving. This request stays open and is
        // answered by the fixture's destructor.
        emit fixture.lifecycle.stateChanged(Qt::ApplicationActive);
        QCOMPARE(fixture.sync.requests, 2);
    }
};

CORVADI_TEST(AppStartupCoordinatorTest)
#include "app_startup_coordinator_test.moc"
