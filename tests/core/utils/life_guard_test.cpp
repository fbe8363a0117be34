/*
 * Checks that a `LifeGuard` held across a suspended coroutine tells afterwards whether its object
 * still exists. The test starts the wait, optionally destroys the object, and only then lets the
 * wait end.
 */
#include "core/utils/completer.h"
#include "core/utils/life_guard.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QObject>
#include <QTest>

#include <memory>

namespace {

// Whether `owner` was still there when the wait ended.
QCoro::Task<bool> aliveAfter(const QObject* owner, const Completer<int>& wait)
{
    // Made before the wait, while `owner` is still valid; after it the raw pointer may dangle, so
    // only the guard is asked.
    const LifeGuard alive(owner);
    co_await wait.wait();
    co_return bool(alive);
}

} // namespace

class LifeGuardTest : public QObject {
    Q_OBJECT

private slots:
    void tellsWhetherItsObjectOutlivedAWait_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("kept") << false;
        QTest::newRow("destroyed during the wait") << true;
    }

    void tellsWhetherItsObjectOutlivedAWait()
    {
        QFETCH(bool, destroyed);
        auto owner = std::make_unique<QObject>();
        Completer<int> wait;
        Started<bool> waiting(aliveAfter(owner.get(), wait));
        if (destroyed) {
            owner.reset();
        }
        wait.complete(1);
        QCOMPARE(waiting.result(), !destroyed);
    }
};

CORVADI_TEST(LifeGuardTest)
#include "life_guard_test.moc"
