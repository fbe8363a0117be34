/*
 * Checks that QML can name the shell branches, follow the current one and ask for a switch. A
 * small page held in a string gets a ShellNavigation as an initial property. Switches requested by
 * the page reach a callback that records them in a list for comparison.
 */
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "support/fake_frames.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QList>
#include <QTest>

#include <utility>

namespace {

using BranchSwitch = std::pair<ShellBranch, bool>;

// The names are listed in shell order, so each must equal its index. goNowhere passes 6, one past
// Settings, the last value.
const QByteArray branchPage = R"(
    import QtQuick
    import Corvadi
    Window {
        required property ShellNavigation navigation
        readonly property var names: [ShellBranch.Today, ShellBranch.Inbox, ShellBranch.Tasks,
                                      ShellBranch.Projects, ShellBranch.Content, ShellBranch.Settings]
        readonly property bool onProjects: navigation.currentBranch === ShellBranch.Projects
        function goToTasks() { navigation.goBranch(ShellBranch.Tasks, true) }
        function goNowhere() { navigation.goBranch(6, false) }
    })";

} // namespace

// QML names the shell's branches as C++ does.
class ShellBranchTest : public QObject {
    Q_OBJECT

private slots:
    void qmlNamesTheBranches()
    {
        // Locals are destroyed in reverse order, so the page goes before the navigation it is
        // bound to, and the navigation before the list its callback refers to.
        FakeFrames frames;
        QList<BranchSwitch> switches;
        ShellNavigation navigation(frames, [&switches](ShellBranch branch, bool initialLocation) {
            switches.append({branch, initialLocation});
        });
        QmlHarness harness;
        harness.engine().setInitialProperties({{QStringLiteral("navigation"), QVariant::fromValue(&navigation)}});
        QVERIFY(harness.load(branchPage));
        QObject* page = harness.window();

        const QVariantList names = page->property("names").toList();
        QCOMPARE(std::size_t(names.size()), ShellBranches::count);
        for (qsizetype index = 0; index < names.size(); ++index) {
            QCOMPARE(names.at(index).toInt(), int(index));
        }

        // The binding is read before and after the change, so the second check needs the page to
        // be notified of the new branch.
        QVERIFY(!page->property("onProjects").toBool());
        navigation.setCurrentBranch(ShellBranch::Projects);
        QVERIFY(page->property("onProjects").toBool());

        QMetaObject::invokeMethod(page, "goToTasks");
        QMetaObject::invokeMethod(page, "goNowhere");
        // Only goToTasks leaves an entry. Setting the current branch from C++ does not call the
        // callback, and the out-of-range 6 is dropped without a QML warning.
        QCOMPARE(switches, (QList<BranchSwitch>{{ShellBranch::Tasks, true}}));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(ShellBranchTest)
#include "shell_branch_test.moc"
