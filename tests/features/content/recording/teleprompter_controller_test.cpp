#include "features/content/recording/presentation/teleprompter_controller.h"
#include "support/manual_frame_ticker.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// A controller attached to a laid-out view (scroll range 0 to `end`) with frames on demand.
struct Fixture {
    QQuickItem view;
    TeleprompterController controller;
    ManualFrameTicker* frames = nullptr;
    QSignalSpy running{&controller, &TeleprompterController::runningChanged};

    explicit Fixture(double speed = 36, double end = 1000)
    {
        auto ticker = std::make_unique<ManualFrameTicker>();
        frames = ticker.get();
        controller.setFrameTicker(std::move(ticker));
        controller.attachView(&view);
        controller.setScrollRange(0, end);
        controller.setSpeed(speed);
    }

    void framesOf(std::chrono::microseconds interval, int count)
    {
        for (int i = 0; i < count; ++i) {
            frames->frameAfter(interval);
        }
    }
};

constexpr auto frame60 = 16'667us;

} // namespace

class TeleprompterControllerTest : public QObject {
    Q_OBJECT

private slots:
    // The first frame after a start only takes the time; then speed times the time between frames.
    void theTextMovesBySpeedTimesTheFrameTime()
    {
        Fixture fixture;
        fixture.controller.start();
        QCOMPARE(fixture.running.size(), 1);
        fixture.frames->frameAfter(frame60);
        QCOMPARE(fixture.controller.position(), 0.0);
        fixture.frames->frameAfter(frame60);
        QCOMPARE(fixture.controller.position(), 36 * 0.016667);
        fixture.framesOf(frame60, 59);
        QVERIFY(qAbs(fixture.controller.position() - 36 * 60 * 0.016667) < 1e-9);
    }

    // A late frame advances the text by 50 ms at most: it never leaps to catch up.
    void aStallAdvancesByFiftyMillisecondsAtMost()
    {
        Fixture fixture;
        fixture.controller.start();
        fixture.frames->frameAfter(frame60);
        fixture.frames->frameAfter(200ms);
        QCOMPARE(fixture.controller.position(), 1.8);
    }

    // Steps of 0.01 px or less accumulate in the exact offset and jump once they exceed it.
    void tinyStepsAccumulate()
    {
        Fixture fixture(0.5);
        QSignalSpy moved(&fixture.controller, &TeleprompterController::positionChanged);
        fixture.controller.start();
        fixture.frames->frameAfter(frame60);
        fixture.framesOf(frame60, 1);
        QCOMPARE(moved.size(), 0);
        fixture.framesOf(frame60, 1);
        QCOMPARE(moved.size(), 1);
        QVERIFY(qAbs(fixture.controller.position() - 2 * 0.5 * 0.016667) < 1e-9);
    }

    // The last step lands exactly on the end, however small it is, and the scrolling pauses there.
    void theEndIsReachedExactlyThenItPauses_data()
    {
        QTest::addColumn<double>("end");
        QTest::newRow("a full last step") << 6.0;
        QTest::newRow("a last step of a hundredth of a pixel or less") << 0.6 * 10 + 0.005;
    }

    void theEndIsReachedExactlyThenItPauses()
    {
        QFETCH(double, end);
        Fixture fixture(36, end);
        fixture.controller.start();
        fixture.frames->frameAfter(frame60);
        fixture.framesOf(16'667us, 11);
        QCOMPARE(fixture.controller.position(), end);
        QVERIFY(!fixture.controller.isRunning());
        QCOMPARE(fixture.running.size(), 2);
        QCOMPARE(fixture.running.last().constFirst(), QVariant(false));
        QVERIFY(!fixture.frames->isActive());
    }

    void startingAtTheEndPausesAtTheFirstMovingFrame()
    {
        Fixture fixture(36, 100);
        fixture.controller.adoptUserPosition(100);
        fixture.controller.start();
        fixture.frames->frameAfter(frame60);
        QVERIFY(fixture.controller.isRunning());
        fixture.frames->frameAfter(frame60);
        QVERIFY(!fixture.controller.isRunning());
        QCOMPARE(fixture.controller.position(), 100.0);
    }

    void aSpeedOfZeroKeepsTheTextStillWhileRunning()
    {
        Fixture fixture(0);
        fixture.controller.start();
        fixture.framesOf(frame60, 30);
        QVERIFY(fixture.controller.isRunning());
        QCOMPARE(fixture.controller.position(), 0.0);
        // A new speed counts from the next frame on, without a restart.
        fixture.controller.setSpeed(60);
        fixture.frames->frameAfter(50ms);
        QCOMPARE(fixture.controller.position(), 3.0);
    }

    // A wheel or trackpad scroll while running moves the text; the next frame goes on from there.
    void aUserScrollWhileRunningIsKept()
    {
        Fixture fixture(60);
        fixture.controller.start();
        fixture.frames->frameAfter(frame60);
        fixture.frames->frameAfter(50ms);
        QCOMPARE(fixture.controller.position(), 3.0);
        fixture.controller.adoptUserPosition(400);
        fixture.frames->frameAfter(50ms);
        QCOMPARE(fixture.controller.position(), 403.0);
        QVERIFY(fixture.controller.isRunning());
    }

    void aDragPausesAndReportsIt()
    {
        Fixture fixture;
        fixture.controller.start();
        fixture.controller.pauseForUserDrag();
        QVERIFY(!fixture.controller.isRunning());
        QCOMPARE(fixture.running.size(), 2);
        QCOMPARE(fixture.running.last().constFirst(), QVariant(false));
    }

    void resetPausesAndGoesBackToTheTop()
    {
        Fixture fixture;
        fixture.controller.start();
        fixture.controller.adoptUserPosition(300);
        fixture.controller.reset();
        QVERIFY(!fixture.controller.isRunning());
        QCOMPARE(fixture.controller.position(), 0.0);

        // Not laid out yet: it only pauses.
        TeleprompterController fresh;
        QQuickItem view;
        fresh.setFrameTicker(std::make_unique<ManualFrameTicker>());
        fresh.attachView(&view);
        fresh.start();
        QVERIFY(fresh.isRunning());
        fresh.reset();
        QVERIFY(!fresh.isRunning());
    }

    // Restarting counts time afresh: the pause does not count as one long frame.
    void aRestartCountsTimeAfresh()
    {
        Fixture fixture;
        fixture.controller.start();
        fixture.framesOf(frame60, 2);
        const double before = fixture.controller.position();
        fixture.controller.pause();
        fixture.controller.start();
        QCOMPARE(fixture.frames->starts, 2);
        fixture.frames->frameAfter(40ms);
        QCOMPARE(fixture.controller.position(), before);
    }

    // Without a view nothing runs; a detached view stops it.
    void withoutAViewEveryOperationDoesNothing()
    {
        TeleprompterController controller;
        controller.start();
        QVERIFY(!controller.isRunning());
        controller.reset();
        controller.toggle();
        QVERIFY(!controller.isRunning());

        Fixture fixture;
        fixture.controller.start();
        fixture.controller.detachView(&fixture.view);
        QVERIFY(!fixture.controller.isRunning());
        fixture.controller.start();
        QVERIFY(!fixture.controller.isRunning());
    }

    // A shorter text keeps the position inside its range.
    void aShrinkingRangeClampsThePosition()
    {
        Fixture fixture;
        fixture.controller.adoptUserPosition(800);
        fixture.controller.setScrollRange(0, 500);
        QCOMPARE(fixture.controller.position(), 500.0);
    }
};

CORVADI_TEST(TeleprompterControllerTest)
#include "teleprompter_controller_test.moc"
