#include "core/utils/completer.h"
#include "core/utils/errors.h"
#include "core/view_model/page_controller.h"
#include "core/view_model/view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// An action whose end the test decides.
struct PendingAction {
    QCoro::Task<int> run()
    {
        ++started;
        co_return co_await answer.wait();
    }

    int started = 0;
    Completer<int> answer;
};

class ControllerUnderTest : public PageController {
public:
    void start(PendingAction& action, QString successText = {})
    {
        runAction<int>(QStringLiteral("save"), [&action] { return action.run(); }, QStringLiteral("保存失败"),
                       std::move(successText));
    }
};

class ViewModelUnderTest : public ViewModel {
public:
    void start(PendingAction& action) { runAction(QStringLiteral("create"), action.run(), QStringLiteral("创建失败")); }

protected:
    QCoro::Task<> reloadAfterMutation() override { co_return; }
};

ActionOutcome outcomeOf(const QSignalSpy& spy)
{
    return spy.constFirst().constFirst().value<ActionOutcome>();
}

} // namespace

class PageActionTest : public QObject {
    Q_OBJECT

private slots:
    void outcomeCarriesTheValueOrTheFailureText_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<ActionOutcome>("expected");
        QTest::newRow("success") << true << ActionOutcome{QStringLiteral("create"), true, {}, 42};
        QTest::newRow("failure") << false << ActionOutcome{QStringLiteral("create"), false, QStringLiteral("创建失败"), {}};
    }

    void outcomeCarriesTheValueOrTheFailureText()
    {
        QFETCH(bool, succeeds);
        QFETCH(ActionOutcome, expected);

        ViewModelUnderTest viewModel;
        QSignalSpy finished(&viewModel, &ViewModel::actionFinished);
        PendingAction action;
        viewModel.start(action);
        QCOMPARE(finished.count(), 0);
        if (succeeds) {
            action.answer.complete(42);
        } else {
            action.answer.fail(StateError(QStringLiteral("Project does not exist for this user.")));
        }
        QVERIFY(finished.wait());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(outcomeOf(finished), expected);
    }

    void aControllersOutcomeCarriesItsSuccessText_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("successText");
        QTest::addColumn<ActionOutcome>("expected");
        const QString saved = QStringLiteral("内容资产已保存。");
        QTest::newRow("success with a notice")
            << true << saved << ActionOutcome{QStringLiteral("save"), true, {}, 7, saved};
        QTest::newRow("success without a notice")
            << true << QString() << ActionOutcome{QStringLiteral("save"), true, {}, 7, {}};
        QTest::newRow("failure") << false << saved
                                 << ActionOutcome{QStringLiteral("save"), false, QStringLiteral("保存失败"), {}, {}};
    }

    void aControllersOutcomeCarriesItsSuccessText()
    {
        QFETCH(bool, succeeds);
        QFETCH(QString, successText);
        QFETCH(ActionOutcome, expected);
        ControllerUnderTest controller;
        QSignalSpy finished(&controller, &PageController::actionFinished);
        PendingAction action;
        controller.start(action, successText);
        if (succeeds) {
            action.answer.complete(7);
        } else {
            action.answer.fail(StateError(QStringLiteral("Content does not exist for this user.")));
        }
        QVERIFY(finished.wait());
        QCOMPARE(outcomeOf(finished), expected);
    }

    void anOwnerGoneBeforeTheEndHearsNothing()
    {
        auto controller = std::make_unique<ControllerUnderTest>();
        QSignalSpy finished(controller.get(), &PageController::actionFinished);
        PendingAction action;
        controller->start(action);
        // Resumes after the action's own wait, so the action has ended when it does.
        Started<int> afterTheAction(action.answer.wait());
        controller.reset();
        action.answer.complete(1);
        QCOMPARE(afterTheAction.result(), 1);
        QCOMPARE(finished.count(), 0);
    }

    void aControllerRunsOneActionAtATime()
    {
        ControllerUnderTest controller;
        QSignalSpy finished(&controller, &PageController::actionFinished);
        PendingAction first;
        PendingAction second;

        controller.start(first);
        QVERIFY(controller.isBusy());
        controller.start(second);
        QCOMPARE(second.started, 0);

        first.answer.fail(ArgumentError(QStringLiteral("title"), QStringLiteral("Title is required.")));
        QVERIFY(finished.wait());
        QVERIFY(!controller.isBusy());
        QCOMPARE(outcomeOf(finished), (ActionOutcome{QStringLiteral("save"), false, QStringLiteral("保存失败"), {}}));

        controller.start(second);
        QCOMPARE(second.started, 1);
    }
};

CORVADI_TEST(PageActionTest)
#include "page_action_test.moc"
