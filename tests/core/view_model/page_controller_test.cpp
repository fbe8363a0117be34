/*
 * Checks PageController through a subclass whose state and refresh steps are driven by the test. A
 * refresh logs each step it starts in a RefreshScript and then hangs on that step's completer
 * until the test completes or fails it, so the controller can be looked at between the steps. The
 * script is shared by reference and has to outlive the controller. Checks on a refresh's first
 * step follow refresh() directly, while those on later steps go through the event loop or a second
 * wait on the same completer.
 */
#include "core/utils/completer.h"
#include "core/utils/errors.h"
#include "core/view_model/page_controller.h"
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

namespace {

// The steps of refreshes, each ended by the test, logged in the order they started.
struct RefreshScript {
    QCoro::Task<> sync()
    {
        started << QStringLiteral("sync");
        co_await syncEnd.wait();
    }

    QCoro::Task<> reload()
    {
        started << QStringLiteral("reload");
        co_await reloadEnd.wait();
    }

    QStringList started;
    // A step stays suspended until its completer ends: complete() lets it finish, fail() ends it
    // with an error.
    Completer<bool> syncEnd;
    Completer<bool> reloadEnd;
};

// Has no Q_OBJECT of its own, so `state`, `refreshing` and `changed` come from PageController's
// meta-object. Tests declare the script before the controller, so that it is destroyed after it.
class ControllerUnderTest : public PageController {
public:
    // Without `withSync`, the controller is made without a sync pass.
    explicit ControllerUnderTest(RefreshScript& script, bool withSync = true)
        : PageController(withSync ? SyncPass([&script] { return script.sync(); }) : SyncPass()), script_(script)
    {
    }

    void show(State state)
    {
        // Stored before the signal, so that a slot or binding that reads the state on `changed`
        // gets the new value.
        shown_ = state;
        emit changed();
    }

protected:
    State currentState() const override { return shown_; }
    QCoro::Task<> reloadLocal() override { return script_.reload(); }

private:
    RefreshScript& script_;
    State shown_ = State::Loading;
};

const QStringList syncThenReload{QStringLiteral("sync"), QStringLiteral("reload")};

} // namespace

class PageControllerTest : public QObject {
    Q_OBJECT

private slots:
    void stateIsWhatTheControllerComputes_data()
    {
        QTest::addColumn<PageController::State>("state");
        QTest::newRow("loading") << PageController::State::Loading;
        QTest::newRow("failure") << PageController::State::Failure;
        QTest::newRow("empty") << PageController::State::Empty;
        QTest::newRow("content") << PageController::State::Content;
    }

    void stateIsWhatTheControllerComputes()
    {
        QFETCH(PageController::State, state);
        RefreshScript script;
        ControllerUnderTest controller(script);
        QSignalSpy changed(&controller, &PageController::changed);
        controller.show(state);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(controller.state(), state);
        // Read by property name as well, the way QML does, to cover the meta-object path besides
        // the C++ getter.
        QCOMPARE(controller.property("state").value<PageController::State>(), state);
    }

    void aPageComparesTheStateByName()
    {
        RefreshScript script;
        ControllerUnderTest controller(script);
        QmlHarness harness;
        // Has to come before load(): `controller` is a required property, so the window cannot be
        // created without it.
        harness.engine().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                required property PageController controller
                readonly property bool failing: controller.state === PageController.Failure
            })"));
        QObject* page = harness.window();
        // The controller starts in Loading, so the binding is false at first. Its turning true
        // below shows that `changed` made it evaluate again.
        QVERIFY(!page->property("failing").toBool());
        controller.show(PageController::State::Failure);
        QVERIFY(page->property("failing").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void refreshSyncsThenReloadsEvenAfterAFailedPass_data()
    {
        QTest::addColumn<bool>("passFails");
        QTest::newRow("the pass succeeds") << false;
        QTest::newRow("the pass fails") << true;
    }

    void refreshSyncsThenReloadsEvenAfterAFailedPass()
    {
        QFETCH(bool, passFails);
        RefreshScript script;
        ControllerUnderTest controller(script);

        controller.refresh();
        QVERIFY(controller.isRefreshing());
        QVERIFY(controller.property("refreshing").toBool());
        // No waiting here: the pass has to start inside refresh() itself, and the reload must not
        // start beside it.
        QCOMPARE(script.started, QStringList{QStringLiteral("sync")});
        if (passFails) {
            script.syncEnd.fail(StateError(QStringLiteral("The pass failed.")));
        } else {
            script.syncEnd.complete(true);
        }
        // The reload starts after the pass has ended, by success or by error, and the refresh
        // still counts as running while the reload hangs.
        QTRY_COMPARE(script.started, syncThenReload);
        QVERIFY(controller.isRefreshing());

        script.reloadEnd.complete(true);
        QTRY_VERIFY(!controller.isRefreshing());
        // A refresh is not an action.
        QVERIFY(!controller.isBusy());
    }

    void aRefreshAskedForWhileOneRunsIsDropped()
    {
        RefreshScript script;
        ControllerUnderTest controller(script);
        controller.refresh();
        controller.refresh();
        script.syncEnd.complete(true);
        QTRY_COMPARE(script.started, syncThenReload);
        // The calls above came during the pass, this one comes during the reload. A request that
        // ran anyway would add another "sync" to the log.
        controller.refresh();
        script.reloadEnd.complete(true);
        QTRY_VERIFY(!controller.isRefreshing());
        QCOMPARE(script.started, syncThenReload);
    }

    void withoutASyncPassARefreshOnlyReloads()
    {
        RefreshScript script;
        ControllerUnderTest controller(script, false);
        controller.refresh();
        // With no pass to wait for, the reload starts before refresh() returns.
        QCOMPARE(script.started, QStringList{QStringLiteral("reload")});
        script.reloadEnd.complete(true);
        QTRY_VERIFY(!controller.isRefreshing());
    }

    void aFailedReloadStillEndsTheRefresh()
    {
        RefreshScript script;
        ControllerUnderTest controller(script);
        controller.refresh();
        script.syncEnd.complete(true);
        QTRY_COMPARE(script.started, syncThenReload);
        // The flag has to clear on the error path too, since a refresh asked for while one runs is
        // dropped.
        script.reloadEnd.fail(StateError(QStringLiteral("The reload failed.")));
        QTRY_VERIFY(!controller.isRefreshing());
    }

    void aControllerGoneDuringThePassReloadsNothing()
    {
        RefreshScript script;
        // Held by pointer so that it can be destroyed in the middle of the pass while the script
        // lives on.
        auto controller = std::make_unique<ControllerUnderTest>(script);
        controller->refresh();
        // Resumes after the refresh's own wait for the pass.
        Started<bool> afterThePass(script.syncEnd.wait());
        controller.reset();
        script.syncEnd.complete(true);
        QVERIFY(afterThePass.result());
        // The refresh's own wait has had its turn by now, so a reload started for the destroyed
        // controller would be in the log.
        QCOMPARE(script.started, QStringList{QStringLiteral("sync")});
    }
};

// The test class has a Q_OBJECT inside a .cpp file, so its moc output is included below.
CORVADI_TEST(PageControllerTest)
#include "page_controller_test.moc"
