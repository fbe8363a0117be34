#include "app.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/route_table.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "core/view_model/page_data_view_model.h"
#include "features/content/presentation/content_page_controller.h"
#include "features/content/provider/content_view_model.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/dashboard/signed_in_window.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/tasks/presentation/tasks_page_controller.h"
#include "support/coroutine_runner.h"
#include "support/next_frame.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString firstProject = QStringLiteral("0195e4c2-1b0a-7100-8000-000000000001");
const QString firstContent = QStringLiteral("0195e4c2-1b0a-7400-8000-000000000001");

// How a test leaves a detail page: back to its branch's root, or by popping it.
enum class Leave { goToRoot, pop };

RouteEntry* branchTop(SignedInWindow& window, ShellBranch branch)
{
    ShellNavigation* shell = window.router().shell();
    return shell ? shell->branch(branch).top() : nullptr;
}

// The page controller on top of the branch once it is of that type, or null.
template <typename Controller>
Controller* shownController(SignedInWindow& window, ShellBranch branch)
{
    RouteEntry* top = branchTop(window, branch);
    return top ? qobject_cast<Controller*>(top->controller()) : nullptr;
}

// The view model of the detail page on top of the branch; the page's controller owns it.
PageDataViewModel* detailViewModel(SignedInWindow& window, ShellBranch branch)
{
    RouteEntry* top = branchTop(window, branch);
    return top && top->controller() ? top->controller()->findChild<PageDataViewModel*>() : nullptr;
}

// Ways to set work going that is still waiting for the database when the app closes; each tells
// whether the work is under way.
using StartWork = bool (*)(SignedInWindow&);

bool openProjectPage(SignedInWindow& window)
{
    window.router().go(AppRoutes::projectDetail(firstProject));
    PageDataViewModel* viewModel = detailViewModel(window, ShellBranch::Projects);
    return viewModel && viewModel->isLoading();
}

bool openContentPage(SignedInWindow& window)
{
    window.router().go(AppRoutes::contentDetail(firstContent));
    PageDataViewModel* viewModel = detailViewModel(window, ShellBranch::Content);
    return viewModel && viewModel->isLoading();
}

bool reloadToday(SignedInWindow& window)
{
    auto& today = AppBootstrap::of(&window.harness().engine()).services().get<TodayViewModel>();
    today.reload();
    return today.isLoading();
}

// The editor first reloads the content list, for its content choice.
bool openTaskEditor(SignedInWindow& window)
{
    window.router().go(RouteTable::branchRootLocation(ShellBranch::Tasks));
    TasksPageController* tasks = shownController<TasksPageController>(window, ShellBranch::Tasks);
    if (!tasks) {
        return false;
    }
    window.settle();
    tasks->createTask();
    return AppBootstrap::of(&window.harness().engine()).services().get<ContentViewModel>().isLoading();
}

// The editor first reloads the projects, for its project choice.
bool openContentEditor(SignedInWindow& window)
{
    window.router().go(RouteTable::branchRootLocation(ShellBranch::Content));
    ContentPageController* board = shownController<ContentPageController>(window, ShellBranch::Content);
    if (!board) {
        return false;
    }
    window.settle();
    board->openBlankEditor();
    return AppBootstrap::of(&window.harness().engine()).services().get<ProjectsViewModel>().isLoading();
}

// The view that shows this stack, below `item` in the visual tree; null when none does.
QQuickItem* viewOf(const RouteStack& stack, QQuickItem* item)
{
    if (item->property("stack").value<RouteStack*>() == &stack) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* view = viewOf(stack, child)) {
            return view;
        }
    }
    return nullptr;
}

// Turns the event loop until every event posted so far has been delivered: the database's answers
// to the jobs it finished while it closed among them.
bool deliverPostedEvents()
{
    QObject marker;
    QSignalSpy delivered(&marker, &QObject::objectNameChanged);
    QMetaObject::invokeMethod(
        &marker, [&marker] { marker.setObjectName(QStringLiteral("delivered")); }, Qt::QueuedConnection);
    return delivered.wait();
}

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(StartWork)

// A page's objects live as long as it stands on its stack, and no work of the app's objects
// outlives them.
class PageLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void aPageLeftGoesWithItsControllerAndViewModel_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<ShellBranch>("branch");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<Leave>("leave");
        const QString project = AppRoutes::projectDetail(firstProject);
        const QString content = AppRoutes::contentDetail(firstContent);
        QTest::newRow("project, back to the projects") << project << ShellBranch::Projects << "projectDetailPage"
                                                       << Leave::goToRoot;
        QTest::newRow("project, popped") << project << ShellBranch::Projects << "projectDetailPage" << Leave::pop;
        QTest::newRow("content item, back to the board") << content << ShellBranch::Content << "contentDetailPage"
                                                         << Leave::goToRoot;
        QTest::newRow("content item, popped") << content << ShellBranch::Content << "contentDetailPage" << Leave::pop;
    }

    void aPageLeftGoesWithItsControllerAndViewModel()
    {
        QFETCH(QString, location);
        QFETCH(ShellBranch, branch);
        QFETCH(QString, pageName);
        QFETCH(Leave, leave);
        SignedInWindow window;
        QVERIFY(window.open());
        window.router().push(location);
        QTRY_VERIFY(window.visibleItem(pageName));
        const QPointer<QQuickItem> page = window.visibleItem(pageName);
        const QPointer<QObject> controller = branchTop(window, branch)->controller();
        const QPointer<PageDataViewModel> viewModel = detailViewModel(window, branch);
        QVERIFY(viewModel);
        QTRY_VERIFY(!viewModel->isLoading());

        if (leave == Leave::pop) {
            window.router().pop();
        } else {
            window.router().go(RouteTable::branchRootLocation(branch));
        }
        await(nextFrame(*window.harness().window()));

        QVERIFY(!page);
        QVERIFY(!controller);
        QVERIFY(!viewModel);
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    void visitsAgainLeaveNothingBehindInTheBranchView()
    {
        SignedInWindow window;
        QVERIFY(window.open());
        const auto visit = [&window] {
            window.router().push(AppRoutes::projectDetail(firstProject));
            QTRY_VERIFY(window.visibleItem(QStringLiteral("projectDetailPage")));
            window.router().pop();
            await(nextFrame(*window.harness().window()));
        };
        visit();
        const QQuickItem* view = viewOf(window.router().shell()->branch(ShellBranch::Projects),
                                        window.harness().window()->contentItem());
        QVERIFY(view);
        const qsizetype childrenAfterOneVisit = view->children().size();
        for (int again = 0; again < 3; ++again) {
            visit();
        }
        QCOMPARE(view->children().size(), childrenAfterOneVisit);
    }

    // Under the sanitizers, fails when a coroutine resumes into an object the app has destroyed.
    void closingTheAppMidwayTouchesNothingThatWent_data()
    {
        QTest::addColumn<StartWork>("start");
        QTest::newRow("a project's page loads") << StartWork(openProjectPage);
        QTest::newRow("a content item's page loads") << StartWork(openContentPage);
        QTest::newRow("Today loads") << StartWork(reloadToday);
        QTest::newRow("the task editor opens") << StartWork(openTaskEditor);
        QTest::newRow("the content editor opens") << StartWork(openContentEditor);
    }

    void closingTheAppMidwayTouchesNothingThatWent()
    {
        QFETCH(StartWork, start);
        SignedInWindow window;
        QVERIFY(window.open());
        window.settle();
        QVERIFY(start(window));
        window.close();
        QVERIFY(deliverPostedEvents());
    }
};

CORVADI_TEST(PageLifetimeTest)
#include "page_lifetime_test.moc"
