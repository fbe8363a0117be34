#include "support/test_runner.h"
#include "sweep_workload.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>

namespace {

using Fault = FaultProxy::Fault;

struct ReferenceRun {
    SweepState state;
    int exchanges = 0;
};

// The workload without faults: the end state every faulty run must reach, and the number of
// exchanges to break one by one.
const ReferenceRun& referenceRun()
{
    static const ReferenceRun run = [] {
        OwnWriteFixture f;
        playSweepWorkload(f);
        syncUntilSettled(f);
        return ReferenceRun{SweepState::of(f), f.proxy.exchanges()};
    }();
    return run;
}

// The workload with exchange `number` broken by `fault`, then synced without faults; empty when it
// ends as the reference run does, else what went wrong.
QString runBroken(int number, Fault fault)
{
    OwnWriteFixture f;
    f.proxy.breakExchange(number, fault);
    playSweepWorkload(f);
    if (!syncUntilSettled(f)) {
        return QStringLiteral("still waiting after many passes");
    }
    const SweepState state = SweepState::of(f);
    return state == referenceRun().state ? QString() : state.differenceFrom(referenceRun().state);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

// Every HTTP exchange of the workload broken in turn, once per kind of fault: after syncing without
// faults, the cloud and the device end as the run without faults does, with every record synced and
// nothing on the cloud twice. One case per exchange and fault.
class SyncFaultSweepTest : public QObject {
    Q_OBJECT

private slots:
    void theReferenceRunEndsInStep()
    {
        const ReferenceRun& reference = referenceRun();
        QVERIFY(reference.exchanges > 0);
        QCOMPARE(reference.state.unsynced(), QStringList());
        QVERIFY(!reference.state.cloud.isEmpty());
        QCOMPARE(reference.state.cloud.size(), reference.state.local.size());
    }

    void everyBrokenExchangeRecovers_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("500") << Fault::serverError;
        QTest::newRow("503") << Fault::unavailable;
        QTest::newRow("429") << Fault::tooManyRequests;
        QTest::newRow("drop before apply") << Fault::dropBeforeApply;
        QTest::newRow("drop after apply") << Fault::dropAfterApply;
        QTest::newRow("cut after apply") << Fault::cutAfterApply;
        QTest::newRow("hang") << Fault::hang;
    }

    void everyBrokenExchangeRecovers()
    {
        QFETCH(Fault, fault);
        const int exchanges = referenceRun().exchanges;
        QElapsedTimer elapsed;
        elapsed.start();
        QStringList wrong;
        for (int number = 1; number <= exchanges; ++number) {
            const QString failure = runBroken(number, fault);
            if (!failure.isEmpty()) {
                wrong << QStringLiteral("exchange %1:\n%2").arg(number).arg(failure);
            }
        }
        qInfo().noquote() << QStringLiteral("%1: %2 cases run, %3 wrong, %4 ms")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()))
                                 .arg(exchanges)
                                 .arg(wrong.size())
                                 .arg(elapsed.elapsed());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n\n"))));
    }
};

CORVADI_TEST(SyncFaultSweepTest)
#include "sync_fault_sweep_test.moc"
