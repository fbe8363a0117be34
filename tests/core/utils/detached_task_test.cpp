#include "core/utils/detached_task.h"
#include "support/test_runner.h"

#include <QTest>

#include <stdexcept>

namespace {

QCoro::Task<> failing()
{
    throw std::runtime_error("disk full");
    co_return;
}

} // namespace

// Nobody awaits a background step, so its failure must reach the log where it is seen.
class DetachedTaskTest : public QObject {
    Q_OBJECT

private slots:
    void aFailureIsLoggedAsAWarning()
    {
        QTest::ignoreMessage(QtWarningMsg, "background step failed: disk full");
        startDetached(failing());
    }
};

CORVADI_TEST(DetachedTaskTest)
#include "detached_task_test.moc"
