/*
 * Checks how page controllers and view models run an asynchronous action and report its end in one
 * outcome signal. The actions wait on completers, so a test can look at the state while one is
 * running and then choose success or a kind of failure. Small subclasses give the tests a way to
 * start actions under fixed names and failure texts. The outcomes show which text reaches the
 * page, and further tests cover the busy state and an owner destroyed before the end.
 */
#include "core/utils/completer.h"
#include "core/utils/errors.h"
#include "core/view_model/action_failure.h"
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
    // Uses its own object after the wait begins, so a `PendingAction` must live until its task has
    // ended.
    QCoro::Task<int> run()
    {
        // Counted before the wait, so the number tells whether the action was ever begun, not
        // whether it finished.
        ++started;
        co_return co_await answer.wait();
    }

    int started = 0;
    Completer<int> answer;
};

// An action that decides its own notice, ended by the test.
struct PendingNotice {
    QCoro::Task<QString> run() { co_return co_await answer.wait(); }

    Completer<QString> answer;
};

class ControllerUnderTest : public PageController {
public:
    void start(PendingAction& action, QString successText = {})
    {
        // The action is passed as a function, not as a running task, so the controller can turn it
        // down without starting it. The captured reference requires the action to outlive the run.
        runAction<int>(QStringLiteral("save"), [&action] { return action.run(); }, QStringLiteral("保存失败"),
                       std::move(successText));
    }

    void start(PendingNotice& action)
    {
        // No success text is passed here: the string the action completes with becomes the notice.
        runActionWithNotice(QStringLiteral("import"), [&action] { return action.run(); }, QStringLiteral("导入失败"));
    }
};

class ViewModelUnderTest : public ViewModel {
public:
    // Unlike the controller, the view model is handed the task itself, so the action is already
    // running when `runAction` is entered.
    void start(PendingAction& action) { runAction(QStringLiteral("create"), action.run(), QStringLiteral("创建失败")); }

protected:
    // Reloads nothing, so the outcome depends on the action alone.
    QCoro::Task<> reloadAfterMutation() override { co_return; }
};

// Takes the first argument of the first recorded signal, so at least one must have arrived.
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
        // The failure text is the one given at the start; the message inside the error does not
        // reach the outcome.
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
        // `wait` counts only signals that arrive while it runs. The outcome must therefore come
        // through the event loop, after `complete` or `fail` has returned.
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
        // A success text was given here too, but a failed action must not carry it.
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

    // An action tells the notice it completed with, or its failure's own sentence (none for an
    // empty one), or else the fixed failure text.
    void anActionTellsItsOwnNoticeOrFailure_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<ActionOutcome>("expected");
        const QString saved = QStringLiteral("内容资产已保存。");
        const QString noPlatform = QStringLiteral("至少启用一个发布平台。");
        QTest::newRow("a notice") << "notice" << ActionOutcome{QStringLiteral("import"), true, {}, saved, saved};
        // A null string still counts as success; the outcome just has no notice.
        QTest::newRow("left without a notice")
            << "none" << ActionOutcome{QStringLiteral("import"), true, {}, QString(), {}};
        // An `ActionFailure` brings the sentence meant for the page, and it replaces the fixed
        // text.
        QTest::newRow("a failure with its sentence")
            << "own failure" << ActionOutcome{QStringLiteral("import"), false, noPlatform, {}, {}};
        // An empty sentence is kept empty and does not fall back to the fixed text, so the page is
        // told of the failure but gets nothing to show.
        QTest::newRow("a failure the page shows otherwise")
            << "silent failure" << ActionOutcome{QStringLiteral("import"), false, {}, {}, {}};
        QTest::newRow("any other failure")
            << "other failure" << ActionOutcome{QStringLiteral("import"), false, QStringLiteral("导入失败"), {}, {}};
    }

    void anActionTellsItsOwnNoticeOrFailure()
    {
        QFETCH(QString, ending);
        QFETCH(ActionOutcome, expected);
        ControllerUnderTest controller;
        QSignalSpy finished(&controller, &PageController::actionFinished);
        PendingNotice action;
        controller.start(action);
        // The controller is busy as soon as the action has started, without a turn of the event
        // loop, and is free again once the outcome has been told.
        QVERIFY(controller.isBusy());
        if (ending == u"notice") {
            action.answer.complete(QStringLiteral("内容资产已保存。"));
        } else if (ending == u"none") {
            action.answer.complete(QString());
        } else if (ending == u"own failure") {
            action.answer.fail(ActionFailure(QStringLiteral("至少启用一个发布平台。")));
        } else if (ending == u"silent failure") {
            action.answer.fail(ActionFailure(QString()));
        } else {
            action.answer.fail(StateError(QStringLiteral("Content item does not exist for this user.")));
        }
        QVERIFY(finished.wait());
        QCOMPARE(outcomeOf(finished), expected);
        QVERIFY(!controller.isBusy());
    }

    void anOwnerGoneBeforeTheEndHearsNothing()
    {
        auto controller = std::make_unique<ControllerUnderTest>();
        QSignalSpy finished(controller.get(), &PageController::actionFinished);
        PendingAction action;
        controller->start(action);
        // Resumes after the action's own wait, so the action has ended when it does.
        Started<int> afterTheAction(action.answer.wait());
        // The owner goes while the action is still waiting; completing it afterwards must neither
        // touch the dead controller nor emit an outcome.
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
        // The first action is still running, so this start is dropped, not queued: the second
        // action's `run` is never called.
        controller.start(second);
        QCOMPARE(second.started, 0);

        // A failure must free the controller just as a success does, or no further action could
        // start.
        first.answer.fail(ArgumentError(QStringLiteral("title"), QStringLiteral("Title is required.")));
        QVERIFY(finished.wait());
        QVERIFY(!controller.isBusy());
        // The extra parentheses keep the macro from splitting the braced value at its commas.
        QCOMPARE(outcomeOf(finished), (ActionOutcome{QStringLiteral("save"), false, QStringLiteral("保存失败"), {}}));

        controller.start(second);
        // The count is 1 and not 2, so the start refused earlier was not made up for later.
        QCOMPARE(second.started, 1);
    }
};

CORVADI_TEST(PageActionTest)
#include "page_action_test.moc"
