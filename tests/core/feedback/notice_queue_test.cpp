/*
 * Drives a queue of short notices with a fake clock, so that display times are checked to the
 * millisecond without waiting. Notices are shown in the order they were added, each for its own
 * time, and the queue falls silent after the last one.
 */
#include "core/feedback/ostrel_notice.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class NoticeQueueTest : public QObject {
    Q_OBJECT

private slots:
    void noticesShowOneAfterAnother()
    {
        FakeClock clock(Instant{});
        NoticeQueue notices(clock);

        // All four are queued at the same instant. From the steps below they last 500 ms, 1000 ms
        // for the one marked as a problem, 500 ms, and the 4000 ms given to showFor.
        notices.show(QStringLiteral("已保存"));
        notices.show(QStringLiteral("保存失败"), true);
        notices.show(QStringLiteral("已删除"));
        notices.showFor(QStringLiteral("请填写标题"), 4000);
        QCOMPARE(notices.message(), QStringLiteral("已保存"));
        QVERIFY(!notices.problem());

        clock.advance(499ms);
        QCOMPARE(notices.message(), QStringLiteral("已保存"));
        clock.advance(1ms);
        QCOMPARE(notices.message(), QStringLiteral("保存失败"));
        QVERIFY(notices.problem());

        clock.advance(999ms);
        QCOMPARE(notices.message(), QStringLiteral("保存失败"));
        clock.advance(1ms);
        QCOMPARE(notices.message(), QStringLiteral("已删除"));

        clock.advance(500ms);
        QCOMPARE(notices.message(), QStringLiteral("请填写标题"));
        QVERIFY(!notices.problem());

        clock.advance(3999ms);
        QVERIFY(notices.showing());
        clock.advance(1ms);
        QVERIFY(!notices.showing());
        // An emptied queue must leave no timer behind on the clock.
        QCOMPARE(clock.activeTimers(), 0);
    }

    void aLaterNoticeStartsItsOwnFullDuration()
    {
        FakeClock clock(Instant{});
        NoticeQueue notices(clock);
        notices.show(QStringLiteral("一"));
        // Long enough for the first notice to end and leave the queue idle; the idle time must not
        // shorten the next notice.
        clock.advance(2s);
        QVERIFY(!notices.showing());

        notices.show(QStringLiteral("二"), true);
        clock.advance(999ms);
        QVERIFY(notices.showing());
        clock.advance(1ms);
        QVERIFY(!notices.showing());
    }

    void anEmptyMessageStillShowsABar()
    {
        FakeClock clock(Instant{});
        NoticeQueue notices(clock);
        QSignalSpy changes(&notices, &NoticeQueue::changed);
        notices.show(QString());
        // Whether something is showing cannot be read from the text, since an empty message counts
        // as a notice too.
        QVERIFY(notices.showing());
        QCOMPARE(notices.message(), QString());
        QCOMPARE(changes.count(), 1);
    }
};

CORVADI_TEST(NoticeQueueTest)
#include "notice_queue_test.moc"
