/*
 * Exercises the dashboard shell as a whole: which navigation a width gets, how choosing a
 * destination switches branches and reloads lists, how keys and the account menu behave, and how
 * routes open and leave pages. Each test opens its own SignedInWindow, acts through the shell
 * controller, the router, key presses or clicks, then polls until the location or the items
 * settle. The helpers at the top walk the visual tree and step across to popups, which are not
 * part of it. Many tests end by requiring that the harness gathered no QML warnings.
 */
#include "app.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/page_document_preloader.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "features/content/provider/content_view_model.h"
#include "features/content/recording/model/recording_failure.h"
#include "features/dashboard/presentation/dashboard_shell_controller.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "signed_in_window.h"
#include "support/test_runner.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

const QString firstProject = QStringLiteral("0195e4c2-1b0a-7100-8000-000000000001");

// Indexes of the sidebar's destinations.
enum Destination { today = 0, inbox = 1, tasks = 2, projects = 3, content = 4, data = 5, settings = 6 };

// Every item the window shows, popups included, by the visual tree: the delegates of views are not
// QObject children of the window.
QList<QQuickItem*> allItems(QQuickItem* root)
{
    // The root comes first, then each child followed by its whole subtree. Hidden items are
    // included, so a caller that cares about visibility has to filter.
    QList<QQuickItem*> items{root};
    for (QQuickItem* child : root->childItems()) {
        items << allItems(child);
    }
    return items;
}

// The items and popups of that name under `root`.
QList<QObject*> namedAll(QQuickItem* root, const QString& objectName)
{
    QList<QObject*> named;
    for (QQuickItem* item : allItems(root)) {
        if (item->objectName() == objectName) {
            named << item;
        }
        // Popups are QObject children of the item that declares them, outside the visual tree.
        for (QObject* child : item->findChildren<QObject*>(objectName, Qt::FindDirectChildrenOnly)) {
            // Child items already turn up in the walk over the visual tree. Adding them here as
            // well would list them twice, so only objects that are not items are taken.
            if (!child->isQuickItemType()) {
                named << child;
            }
        }
    }
    return named;
}

// Every text the window holds, in popups too, wherever it came from.
QList<QQuickItem*> textItems(QmlHarness& harness)
{
    QList<QQuickItem*> texts;
    for (QQuickItem* item : allItems(harness.window()->contentItem())) {
        // The C++ classes behind Text and TextEdit are private to Qt Quick, so they are matched by
        // name. inherits() also accepts subclasses, such as the Label and TextArea controls.
        // TextInput does not match, and it has no textFormat to check.
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) {
            texts << item;
        }
    }
    return texts;
}

} // namespace

class DashboardShellTest : public QObject {
    Q_OBJECT

private slots:
    void sidebarFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sidebar");
        QTest::addColumn<qreal>("sidebarWidth");
        QTest::addColumn<bool>("menuButton");
        // The rows stand in pairs on either side of a limit, 719 with 720 and 1119 with 1120, so a
        // limit that shifts by one pixel fails a row. The 0 here is a filler: the width is
        // compared only when a sidebar is shown.
        QTest::newRow("719: drawer") << 719 << false << qreal(0) << true;
        QTest::newRow("720: rail") << 720 << true << qreal(80) << false;
        QTest::newRow("1119: rail") << 1119 << true << qreal(80) << false;
        QTest::newRow("1120: expanded") << 1120 << true << qreal(240) << false;
    }

    void sidebarFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, sidebar);
        QFETCH(qreal, sidebarWidth);
        QFETCH(bool, menuButton);

        SignedInWindow window;
        QVERIFY(window.open(width));
        QQuickItem* shown = window.visibleItem(QStringLiteral("shellSidebar"));
        QCOMPARE(shown != nullptr, sidebar);
        if (shown) {
            QCOMPARE(shown->width(), sidebarWidth);
        }
        QCOMPARE(window.visibleItem(QStringLiteral("shellMenuButton")) != nullptr, menuButton);
        // The drawer must accept gestures exactly when the menu button is there. Otherwise a swipe
        // could open a second navigation next to the sidebar.
        QCOMPARE(window.harness().find<QObject>(QStringLiteral("shellDrawer"))->property("interactive").toBool(),
                 menuButton);
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    void theMenuButtonSlidesTheDrawerOpen()
    {
        SignedInWindow window;
        QVERIFY(window.open(600));
        auto* drawer = window.harness().find<QObject>(QStringLiteral("shellDrawer"));
        click(window.visibleItem(QStringLiteral("shellMenuButton")));
        // The position runs from 0 (closed) to 1 (fully open) while the drawer slides, so it is
        // polled until the slide has ended.
        QTRY_COMPARE(drawer->property("position").toReal(), 1.0);
        QVERIFY(drawer->property("visible").toBool());
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    void compactChildPageTakesTheMenuAway()
    {
        SignedInWindow window;
        QVERIFY(window.open(600));
        window.router().push(AppRoutes::projectDetail(firstProject));
        QTRY_VERIFY(!window.visibleItem(QStringLiteral("shellMenuButton")));
        // Read once, without polling: by the time the button is gone the drawer must be out of
        // reach too.
        QVERIFY(!window.harness().find<QObject>(QStringLiteral("shellDrawer"))->property("interactive").toBool());
        window.router().pop();
        QTRY_VERIFY(window.visibleItem(QStringLiteral("shellMenuButton")));
    }

    void destinationsSwitchBranchesAndResetTheOneShown()
    {
        SignedInWindow window;
        QVERIFY(window.open());
        DashboardShellController& controller = window.shellController();
        // Dereferencing is fine here because open() returns true only once the router has a shell.
        ShellNavigation& navigation = *window.router().shell();
        const QString detail = AppRoutes::projectDetail(firstProject);
        // Pushed while Today is shown, the detail lands on the projects branch, on top of that
        // branch's list, and the selected destination follows.
        window.router().push(detail);
        QCOMPARE(controller.selectedDestination(), int(projects));

        // Switching away leaves the branch's stack alone: its depth stays 2, the list and the
        // detail, so coming back below lands on the detail again.
        controller.selectDestination(today);
        QCOMPARE(window.router().location(), AppRoutes::today);
        QCOMPARE(navigation.branch(ShellBranch::Projects).depth(), 2);
        QCOMPARE(controller.selectedDestination(), int(today));

        controller.selectDestination(projects);
        QCOMPARE(window.router().location(), detail);
        // Choosing the destination that is already shown is what resets it. The stack goes from
        // depth 2 to 1 and the location from the detail to the list.
        controller.selectDestination(projects);
        QCOMPARE(window.router().location(), AppRoutes::projects);
        QCOMPARE(navigation.branch(ShellBranch::Projects).depth(), 1);

        // Choosing data changes nothing: the location stays on the projects list.
        controller.selectDestination(data);
        QCOMPARE(window.router().location(), AppRoutes::projects);
    }

    void dataIsMarkedSoon()
    {
        SignedInWindow window;
        QVERIFY(window.open(1300));
        QQuickItem* sidebar = window.visibleItem(QStringLiteral("shellSidebar"));
        // Searches again on each call, as QTRY_COMPARE evaluates it repeatedly. It counts the
        // pills that are visible, not those that exist, since a hidden pill may stay in the tree.
        const auto visiblePills = [sidebar] {
            int pills = 0;
            for (QObject* pill : namedAll(sidebar, QStringLiteral("soonPill"))) {
                pills += qobject_cast<QQuickItem*>(pill)->isVisible() ? 1 : 0;
            }
            return pills;
        };
        QTRY_COMPARE(visiblePills(), 1);

        // 900 lies in the rail's range of 720 to 1119, where the pill gives way to the tool tip's
        // text. The sidebar pointer from before the resize is used again, so the rail and the
        // expanded form have to be the same item.
        window.resize(900);
        QTRY_COMPARE(visiblePills(), 0);
        QStringList tips;
        // No hovering is needed: namedAll finds popups as QObject children whether or not they are
        // open.
        for (QObject* tip : namedAll(sidebar, QStringLiteral("destinationToolTip"))) {
            tips << tip->property("text").toString();
        }
        QVERIFY2(tips.contains(QStringLiteral("数据 · Coming Soon")), qPrintable(tips.join(u',')));
        QVERIFY(tips.contains(QStringLiteral("项目")));
    }

    // Return and Enter press the sidebar's own buttons as Space does: a destination, the account
    // button.
    void returnPressesTheSidebarsButtons_data()
    {
        QTest::addColumn<int>("key");
        // Qt has separate codes for the main Return key and the keypad's Enter, so a handler for
        // one does not catch the other.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void returnPressesTheSidebarsButtons()
    {
        QFETCH(int, key);
        SignedInWindow window;
        QVERIFY(window.open(1300));
        QQuickWindow* shown = window.harness().window();
        QQuickItem* tasksItem = window.visibleItem(QStringLiteral("destination_checklist"));
        QVERIFY(tasksItem);
        // Key events go to the item with active focus. Without this step the key press would not
        // reach the button.
        tasksItem->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(shown, Qt::Key(key));
        QTRY_COMPARE(window.shellController().selectedDestination(), int(tasks));

        QQuickItem* account = window.visibleItem(QStringLiteral("account-menu-button"));
        QVERIFY(account);
        account->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(shown, Qt::Key(key));
        QObject* menu = window.harness().find<QObject>(QStringLiteral("accountMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    // The open account menu never lets the light/dark control show through or beside it: it
    // covers that control whole (expanded sidebar) or stays clear of it (rail).
    void theAccountMenuLeavesNoRowHalfCovered_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("themeControl");
        QTest::addColumn<bool>("covered");
        QTest::newRow("expanded") << 1300 << QStringLiteral("themeSwitch") << true;
        QTest::newRow("rail") << 900 << QStringLiteral("themeSwitchButton") << false;
    }

    void theAccountMenuLeavesNoRowHalfCovered()
    {
        QFETCH(int, width);
        QFETCH(QString, themeControl);
        QFETCH(bool, covered);
        SignedInWindow window;
        QVERIFY(window.open(width));
        click(window.visibleItem(QStringLiteral("account-menu-button")));
        QObject* menu = window.harness().find<QObject>(QStringLiteral("accountMenu"));
        // A popup counts as opened only after its enter transition has finished, so the rectangles
        // below are measured at rest.
        QTRY_VERIFY(menu->property("opened").toBool());
        // The menu and the theme control have different parents, so their rectangles can be
        // compared only in scene coordinates.
        const auto sceneRect = [](const QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        // The menu is a popup and not an item, so its background item supplies the area it covers.
        const QRectF menuRect = sceneRect(menu->property("background").value<QQuickItem*>());
        const QRectF themeRect = sceneRect(window.visibleItem(themeControl));
        // A partial overlap fails in both rows: it is not containment, which the expanded row asks
        // for, and it is an intersection, which the rail row forbids.
        QVERIFY2(covered ? menuRect.contains(themeRect) : !menuRect.intersects(themeRect),
                 qPrintable(QStringLiteral("menu %1,%2 %3x%4; control %5,%6 %7x%8")
                                .arg(menuRect.x()).arg(menuRect.y()).arg(menuRect.width()).arg(menuRect.height())
                                .arg(themeRect.x()).arg(themeRect.y()).arg(themeRect.width()).arg(themeRect.height())));
        // The menu may reach down to the account button's lower edge but not past it.
        QVERIFY(menuRect.bottom() <= sceneRect(window.visibleItem(QStringLiteral("account-menu-button"))).bottom());
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    void choosingADestinationReloadsItsList_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("reloaded");
        // Today is already on screen after open(), so this row also covers choosing the current
        // destination again.
        QTest::newRow("今日") << int(today) << QStringLiteral("today");
        QTest::newRow("素材库") << int(inbox) << QStringLiteral("inbox");
        QTest::newRow("任务") << int(tasks) << QStringLiteral("tasks");
        QTest::newRow("项目") << int(projects) << QStringLiteral("projects");
        QTest::newRow("内容") << int(content) << QStringLiteral("content");
        // The empty name matches none of the keys below, so for this row all five lists must stay
        // unchanged.
        QTest::newRow("设置") << int(settings) << QString();
    }

    void choosingADestinationReloadsItsList()
    {
        QFETCH(int, destination);
        QFETCH(QString, reloaded);

        SignedInWindow window;
        QVERIFY(window.open());
        ServiceRegistry& services = AppBootstrap::of(&window.harness().engine()).services();
        const std::map<QString, ViewModel*> viewModels{{QStringLiteral("today"), &services.get<TodayViewModel>()},
                                                       {QStringLiteral("inbox"), &services.get<InboxViewModel>()},
                                                       {QStringLiteral("tasks"), &services.get<TasksViewModel>()},
                                                       {QStringLiteral("projects"), &services.get<ProjectsViewModel>()},
                                                       {QStringLiteral("content"), &services.get<ContentViewModel>()}};
        // A QSignalSpy can be neither copied nor moved, so the map holds each one through a
        // pointer.
        std::map<QString, std::unique_ptr<QSignalSpy>> changes;
        for (const auto& [name, viewModel] : viewModels) {
            // The spy is attached only once the first load has ended. Otherwise that load's own
            // change signal could pass for a reload, or break the check that the other lists stay
            // quiet.
            QTRY_VERIFY(!viewModel->isLoading());
            changes[name] = std::make_unique<QSignalSpy>(viewModel, &ViewModel::changed);
        }

        window.shellController().selectDestination(destination);
        // The other lists stay as they are; the content list reloads after a sync pass.
        for (const auto& [name, spy] : changes) {
            // Checked straight after the choice, before events are processed again, so later and
            // unrelated changes to the other lists do not count.
            if (name != reloaded) {
                QVERIFY2(spy->isEmpty(), qPrintable(name));
            }
        }
        // at() throws for an unknown key, so the empty name of the settings row must not get
        // there.
        if (!reloaded.isEmpty()) {
            QTRY_VERIFY(!changes.at(reloaded)->isEmpty());
        }
    }

    // Once Today shows its data, every branch's root page compiles in the background, so no first
    // visit waits for its types.
    void theBranchesRootPagesCompileOnceTodayHasItsData()
    {
        SignedInWindow window;
        QVERIFY(window.open());
        auto* preloader = window.harness().window()->findChild<PageDocumentPreloader*>();
        QVERIFY(preloader);
        const auto compiled = [preloader] {
            // Looked up afresh on each poll, because the preloader may add components as it goes.
            // A component that is still loading or has failed is not ready, so a page with a QML
            // error makes the comparison below time out.
            const QList<QQmlComponent*> components = preloader->findChildren<QQmlComponent*>();
            return std::count_if(components.begin(), components.end(),
                                 [](const QQmlComponent* component) { return component->isReady(); });
        };
        // The cast gives both sides the signed type that count_if returns, as QCOMPARE wants equal
        // types.
        QTRY_COMPARE(compiled(), qsizetype(ShellBranches::count));
    }

    void logoutLeavesForTheLoginPage()
    {
        SignedInWindow window;
        QVERIFY(window.open());
        window.shellController().logout();
        QTRY_COMPARE(window.router().location(), AppRoutes::login);
        // The shell has to go as well as the location, so nothing of the signed-in pages is left
        // behind the login page.
        QTRY_VERIFY(!window.router().shell());
    }

    // The recording route makes the page's view model for the item in the location (one that does
    // not exist ends in the failure view), and leaving the page goes back to where it was opened
    // from.
    void recordingRouteOpensThePageAndLeavesBack()
    {
        SignedInWindow window;
        QVERIFY(window.open(900));
        const QString before = window.router().location();
        // The slash in the id must survive as part of the id. Taken as a path separator, it would
        // make the location point somewhere other than this item's recording page.
        window.router().push(AppRoutes::contentRecording(QStringLiteral("missing/item")));
        QTRY_VERIFY(window.visibleItem(QStringLiteral("recordingFailure")));
        // Compared with the exception's own message, so the test follows a change of wording.
        QCOMPARE(window.visibleItem(QStringLiteral("recordingFailureText"))->property("text").toString(),
                 RecordingException::initializationFailed().message());
        click(window.visibleItem(QStringLiteral("recordingFailureBack")));
        QTRY_COMPARE(window.router().location(), before);
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    // The tasks route shows the seeded day through the app's own view models.
    void tasksRouteShowsTheSeededDay()
    {
        SignedInWindow window;
        QVERIFY(window.open(900));
        window.shellController().selectDestination(tasks);
        QTRY_VERIFY(window.visibleItem(QStringLiteral("tasksPage")));
        // The page can appear before its data does. Once a task title is visible the load has
        // arrived, and the card's number can be read without polling.
        QTRY_VERIFY(window.visibleItem(QStringLiteral("taskTitle")));
        QCOMPARE(window.visibleItem(QStringLiteral("pendingCardValue"))->property("text").toString(),
                 QStringLiteral("4"));
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    // User and server text (names, titles, a location typed in) never renders as markup.
    void everyTextIsPlain_data()
    {
        QTest::addColumn<QString>("location");
        // Two of these locations carry tags themselves, one in a project id and one in a path that
        // names no page. A page that prints such a value would show formatted text if its item
        // accepted markup.
        for (const QString& location :
             {AppRoutes::today, QStringLiteral("/tasks"), AppRoutes::projectDetail(QStringLiteral("<b>p</b>")),
              AppRoutes::aiSettings, QStringLiteral("/design-preview"), QStringLiteral("/<i>nowhere</i>")}) {
            QTest::newRow(qPrintable(location)) << location;
        }
    }

    void everyTextIsPlain()
    {
        QFETCH(QString, location);
        SignedInWindow window;
        QVERIFY(window.open(600));
        window.router().go(location);
        QTRY_COMPARE(window.router().location(), location);
        const QList<QQuickItem*> texts = textItems(window.harness());
        // With an empty list the loop below would pass without having checked anything.
        QVERIFY(!texts.isEmpty());
        for (QQuickItem* text : texts) {
            // Text defaults to AutoText, which switches to styled text as soon as a string looks
            // like markup, so such an item has to set PlainText itself. Checking the property
            // covers items whose current text holds no tags.
            QVERIFY2(text->property("textFormat").toInt() == Qt::PlainText,
                     qPrintable(text->property("text").toString()));
        }
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }
};

CORVADI_TEST(DashboardShellTest)
#include "dashboard_shell_test.moc"
