/*
 * Drives the application router through sign-in, navigation and sign-out, and checks its
 * locations, stacks and page controllers. RouterFixture supplies the sign-in flag, the page table
 * and a fake frame source; the router asks for the flag through a callback. Signed in, the outer
 * stack holds a shell with one stack per branch, and full-window pages go above it. Most tests
 * sign in first, because the shell exists only then. Change signals wait for the end of a frame,
 * which a test triggers by hand, while controllers may be destroyed later, so their end is
 * awaited.
 */
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/router/branch_navigation_observer.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "core/view_model/page_controller.h"
#include "support/fake_frames.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString projectsBranch = QStringLiteral("/projects");

// A router over pages without documents whose project detail route makes a page controller per
// visit, named after its project, and whose recording route makes one named after its content item.
struct RouterFixture {
    // Runs while `router` is being initialised. The controller factory keeps the fixture's address
    // and counts its calls, so a test can tell a new visit from a kept page.
    AppRouter::RoutePages pages()
    {
        RoutePage projectDetail;
        projectDetail.createController = [this](RouteEntry& entry) {
            ++viewModelsMade;
            auto controller = std::make_unique<PageController>();
            controller->setObjectName(entry.parameter(QStringLiteral("projectId")));
            return controller;
        };
        RoutePage recording;
        recording.createController = [](RouteEntry& entry) {
            auto controller = std::make_unique<PageController>();
            controller->setObjectName(entry.parameter(QStringLiteral("contentId")));
            return controller;
        };
        return {{AppRoute::projectDetail, projectDetail}, {AppRoute::contentRecording, recording}};
    }

    // The router reads the flag through its callback and gets no word of a change, so the redirect
    // has to be refreshed after the flag is set.
    void signIn()
    {
        signedIn = true;
        router.refreshRedirect();
    }

    void signOut()
    {
        signedIn = false;
        router.refreshRedirect();
    }

    // Valid only while signed in; signed out, the router has no shell and this would dereference
    // null.
    ShellNavigation& shell() { return *router.shell(); }
    // When the shell is on top of the outer stack, the page seen is the top of its current branch.
    // At /today the outer top is the shell, and the result is the today route.
    AppRoute routeOnScreen() const
    {
        const RouteEntry* top = router.pages()->top();
        return top->route() == AppRoute::shell ? router.shell()->branch(router.shell()->currentBranch()).top()->route()
                                               : top->route();
    }

    // The flag, the counter and the frames come before `router`, because members are built in this
    // order and destroyed in reverse: the router and its callbacks use them.
    bool signedIn = false;
    int viewModelsMade = 0;
    FakeFrames frames;
    AppRouter router{pages(), [this] { return signedIn; }, frames};
};

} // namespace

class AppRouterTest : public QObject {
    Q_OBJECT

private slots:
    void startsAtLogin()
    {
        RouterFixture fixture;
        QCOMPARE(fixture.router.location(), QStringLiteral("/login"));
        QCOMPARE(fixture.router.pages()->depth(), 1);
        QVERIFY(!fixture.router.canPop());
    }

    // Signed out, these locations end at login, and login itself keeps its query. Signed in, login
    // turns into today and drops its query, while an unknown location keeps its text and shows the
    // not-found route.
    void redirectsBeforeEveryNavigation_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<AppRoute>("route");

        QTest::newRow("signed out, a content item") << false << "/content/c1" << "/login" << AppRoute::login;
        QTest::newRow("signed out, the design preview") << false << "/design-preview" << "/login" << AppRoute::login;
        QTest::newRow("signed out, an unknown location") << false << "/nowhere" << "/login" << AppRoute::login;
        QTest::newRow("signed out, login with a query")
            << false << "/login?from=menu" << "/login?from=menu" << AppRoute::login;
        QTest::newRow("signed in, login") << true << "/login" << "/today" << AppRoute::today;
        QTest::newRow("signed in, login with a query") << true << "/login?next=%2Fprojects" << "/today"
                                                       << AppRoute::today;
        QTest::newRow("signed in, settings at a section")
            << true << AppRoutes::aiSettings << AppRoutes::aiSettings << AppRoute::settings;
        QTest::newRow("signed in, the design preview")
            << true << "/design-preview" << "/design-preview" << AppRoute::designPreview;
        QTest::newRow("signed in, an unknown location") << true << "/nowhere" << "/nowhere" << AppRoute::notFound;
    }

    void redirectsBeforeEveryNavigation()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, location);
        QFETCH(QString, shown);
        QFETCH(AppRoute, route);

        RouterFixture fixture;
        if (signedIn) {
            fixture.signIn();
        }
        fixture.router.go(location);
        QCOMPARE(fixture.router.location(), shown);
        QCOMPARE(fixture.routeOnScreen(), route);
        // A push must pass through the same redirect as go(). It starts from the page already
        // shown, so the location has to stay the same.
        fixture.router.push(location);
        QCOMPARE(fixture.router.location(), shown);
    }

    void signingInLandsOnTodayAndSigningOutLeavesTheShell()
    {
        RouterFixture fixture;
        // Asked for while signed out, this ends at login. The later sign-in leads to today, which
        // shows that the earlier location is not remembered.
        fixture.router.go(AppRoutes::contentDetail(QStringLiteral("c1")));
        fixture.signIn();
        QCOMPARE(fixture.router.location(), AppRoutes::today);

        fixture.router.go(AppRoutes::projectDetail(QStringLiteral("p1")));
        // The guarded pointers turn null when their objects are destroyed, so the test can follow
        // both past the sign-out without keeping them alive.
        QPointer<ShellNavigation> shell = fixture.router.shell();
        QPointer<QObject> viewModel = shell->branch(ShellBranch::Projects).top()->controller();
        QVERIFY(viewModel);
        fixture.signOut();
        QCOMPARE(fixture.router.location(), QStringLiteral("/login"));
        QVERIFY(!fixture.router.shell());
        // The router drops its shell at once, but the object itself may go a little later, hence
        // the retry. The controller must be gone by the time the shell is.
        QTRY_VERIFY(shell.isNull());
        QVERIFY(viewModel.isNull());
    }

    // The shell's page is made when its entry arrives; the branch's page and its loads must already
    // be there, or the shell's first frame shows an empty branch.
    void aNewShellArrivesWithItsBranchEntries()
    {
        RouterFixture fixture;
        QList<int> todayDepthsOnArrival;
        // The depth is read inside the signal, since reading it after signIn() would also pass if
        // the branch were filled too late. A failed QCOMPARE here leaves only the lambda, not the
        // test.
        QObject::connect(fixture.router.pages(), &RouteStack::entryAppended, [&todayDepthsOnArrival](RouteEntry* entry) {
            if (ShellNavigation* shell = entry->shell()) {
                todayDepthsOnArrival << shell->branch(ShellBranch::Today).depth();
                QCOMPARE(shell->currentBranch(), ShellBranch::Today);
            }
        });
        fixture.signIn();
        // One element means that one shell arrived, and its value 1 that the today root was
        // already in place.
        QCOMPARE(todayDepthsOnArrival, QList<int>{1});
        QCOMPARE(fixture.router.pages()->depth(), 1);
        QCOMPARE(fixture.routeOnScreen(), AppRoute::today);
    }

    // The shell is told its branches' root documents in branch order, for them to compile ahead of
    // their first visits; a root route without a document adds none.
    void aNewShellKnowsItsBranchRootDocuments()
    {
        const QUrl today(QStringLiteral("qrc:/today.qml"));
        const QUrl projects(QStringLiteral("qrc:/projects.qml"));
        const QUrl detail(QStringLiteral("qrc:/projectDetail.qml"));
        FakeFrames frames;
        // The table is deliberately out of branch order: projects stands before today, yet today
        // must come first in the result. Settings has no document and project detail is not a
        // branch root, so neither appears.
        AppRouter router({{AppRoute::settings, RoutePage{}},
                          {AppRoute::projects, RoutePage{projects, {}, {}}},
                          {AppRoute::projectDetail, RoutePage{detail, {}, {}}},
                          {AppRoute::today, RoutePage{today, {}, {}}}},
                         [] { return true; }, frames);
        router.go(QStringLiteral("/today"));
        QCOMPARE(router.shell()->branchRootPages(), (QList<QUrl>{today, projects}));
    }

    void sectionQueryReachesTheSettingsEntry()
    {
        RouterFixture fixture;
        fixture.signIn();
        fixture.router.go(AppRoutes::aiSettings);
        const RouteEntry* settings = fixture.shell().branch(ShellBranch::Settings).top();
        QCOMPARE(settings->query().value(QStringLiteral("section")).toString(), QStringLiteral("ai"));
        // Going to the same route without the section must replace the query, not merge it. The
        // depth stays 1, so no second settings page is stacked on the first.
        fixture.router.go(QStringLiteral("/settings"));
        QVERIFY(!fixture.shell().branch(ShellBranch::Settings).top()->query().contains(QStringLiteral("section")));
        QCOMPARE(fixture.shell().branch(ShellBranch::Settings).depth(), 1);
    }

    void branchDepthTellsWhetherTheRootIsShown()
    {
        RouterFixture fixture;
        fixture.signIn();
        ShellNavigation& shell = fixture.shell();
        QCOMPARE(shell.depth(ShellBranch::Today), 1);
        QVERIFY(shell.isAtBranchRoot());

        // Pushed from today, a project detail switches to the projects branch and lies above that
        // branch's root: one root plus one detail gives depth 2.
        fixture.router.push(AppRoutes::projectDetail(QStringLiteral("p1")));
        QCOMPARE(shell.currentBranch(), ShellBranch::Projects);
        QCOMPARE(shell.depth(ShellBranch::Projects), 2);
        QVERIFY(!shell.isAtBranchRoot());
        QVERIFY(fixture.router.canPop());

        fixture.router.pop();
        QCOMPARE(shell.depth(ShellBranch::Projects), 1);
        QVERIFY(shell.isAtBranchRoot());
        QVERIFY(!fixture.router.canPop());
        // With only the root left, a pop changes nothing: the depth stays 1 and the location stays
        // on the branch.
        fixture.router.pop();
        QCOMPARE(shell.depth(ShellBranch::Projects), 1);
        QCOMPARE(fixture.router.location(), projectsBranch);
    }

    void navigationNotifiesAfterTheFrame()
    {
        RouterFixture fixture;
        fixture.signIn();
        fixture.router.go(projectsBranch);
        // Delivers the notifications still waiting from the sign-in and the go(), so that the spy
        // counts only what follows.
        fixture.frames.endFrame();
        QSignalSpy changed(&fixture.shell(), &ShellNavigation::changed);

        fixture.router.push(AppRoutes::projectDetail(QStringLiteral("p1")));
        QCOMPARE(changed.count(), 0);
        fixture.frames.endFrame();
        QCOMPARE(changed.count(), 1);

        fixture.router.pop();
        QCOMPARE(changed.count(), 1);
        fixture.frames.endFrame();
        QCOMPARE(changed.count(), 2);
    }

    void observerCountsDepthAndNotifiesEveryEventAfterTheFrame()
    {
        FakeFrames frames;
        BranchNavigationObserver observer(frames);
        QSignalSpy changed(&observer, &BranchNavigationObserver::changed);

        // A pop at depth 0 must not take the count below zero, but it still counts as an event and
        // gives a notification.
        observer.didPop();
        QCOMPARE(observer.depth(), 0);
        QCOMPARE(changed.count(), 0);
        frames.endFrame();
        QCOMPARE(changed.count(), 1);

        observer.didPush();
        observer.didPush();
        QCOMPARE(observer.depth(), 2);
        // Two pushes queue two separate callbacks instead of sharing one, so the signal count goes
        // from 1 to 3 in a single frame.
        QCOMPARE(frames.waiting(), 2);
        frames.endFrame();
        QCOMPARE(changed.count(), 3);
    }

    void switchingBranchesKeepsEachStack()
    {
        RouterFixture fixture;
        fixture.signIn();
        const QString detail = AppRoutes::projectDetail(QStringLiteral("p1"));
        fixture.router.go(detail);
        // The go() leaves the root and p1 on the branch, and this push adds p2, which makes the
        // depth of 3 checked below.
        fixture.router.push(AppRoutes::projectDetail(QStringLiteral("p2")));

        fixture.shell().goBranch(ShellBranch::Today, false);
        QCOMPARE(fixture.router.location(), AppRoutes::today);
        QCOMPARE(fixture.shell().depth(ShellBranch::Projects), 3);

        fixture.shell().goBranch(ShellBranch::Projects, false);
        QCOMPARE(fixture.router.location(), AppRoutes::projectDetail(QStringLiteral("p2")));
        QCOMPARE(fixture.shell().depth(ShellBranch::Projects), 3);

        // With true as second argument the branch returns to its root, dropping p1 and p2. With
        // false, as above, it comes back just as it was left.
        fixture.shell().goBranch(ShellBranch::Projects, true);
        QCOMPARE(fixture.router.location(), projectsBranch);
        QCOMPARE(fixture.shell().depth(ShellBranch::Projects), 1);

        // A branch not visited before still opens with its root entry, so its depth is 1 and not
        // 0.
        fixture.shell().goBranch(ShellBranch::Tasks, false);
        QCOMPARE(fixture.router.location(), QStringLiteral("/tasks"));
        QCOMPARE(fixture.shell().depth(ShellBranch::Tasks), 1);
    }

    void everyVisitGetsItsOwnViewModel_data()
    {
        QTest::addColumn<QString>("projectId");
        QTest::newRow("UUID") << "0195e4c2-1b0a-7000-8000-000000000001";
        // Unescaped, the slash would split the path, and the question mark and hash would cut it
        // short. The "%20" must come back as these three characters, not as a space.
        QTest::newRow("reserved characters") << "x/record?a=1#b%20";
    }

    void everyVisitGetsItsOwnViewModel()
    {
        QFETCH(QString, projectId);
        RouterFixture fixture;
        fixture.signIn();
        const QString detail = AppRoutes::projectDetail(projectId);

        fixture.router.go(detail);
        QPointer<QObject> first = fixture.shell().branch(ShellBranch::Projects).top()->controller();
        QCOMPARE(fixture.viewModelsMade, 1);
        QCOMPARE(first->objectName(), projectId);
        // Going to the location already shown is not a new visit: the entry and its controller
        // stay, so the count remains 1.
        fixture.router.go(detail);
        QCOMPARE(fixture.viewModelsMade, 1);

        fixture.router.go(projectsBranch);
        // Leaving for the branch root ends the visit, and its controller is destroyed with a
        // possible delay. The next go() must therefore make a second one.
        QTRY_VERIFY(first.isNull());
        fixture.router.go(detail);
        QCOMPARE(fixture.viewModelsMade, 2);
        QPointer<QObject> second = fixture.shell().branch(ShellBranch::Projects).top()->controller();
        QVERIFY(second);

        fixture.router.pop();
        QTRY_VERIFY(second.isNull());
        QCOMPARE(fixture.viewModelsMade, 2);
    }

    void anEntryNamesItsPageController()
    {
        RouterFixture fixture;
        fixture.signIn();
        fixture.router.go(AppRoutes::projectDetail(QStringLiteral("p1")));
        const RouteEntry* detail = fixture.shell().branch(ShellBranch::Projects).top();
        QVERIFY(detail->controller());
        // The page receives its controller through its initial properties and can also read it
        // from the entry's own property; both must give the same object.
        QCOMPARE(detail->pageProperties().value(QStringLiteral("controller")).value<PageController*>(),
                 detail->controller());
        QCOMPARE(detail->property("controller").value<PageController*>(), detail->controller());

        // A full-window page's controller is made for its visit too.
        const RouteEntry* recording = fixture.router.push(AppRoutes::contentRecording(QStringLiteral("c1")));
        QCOMPARE(recording->controller()->objectName(), QStringLiteral("c1"));

        // A page without one has none.
        const RouteEntry* projects = fixture.shell().branch(ShellBranch::Projects).entries().constFirst();
        QVERIFY(!projects->controller());
        QVERIFY(!projects->pageProperties().contains(QStringLiteral("controller")));
    }

    void fullWindowPagesStackAboveTheShell()
    {
        RouterFixture fixture;
        fixture.signIn();
        fixture.router.go(AppRoutes::contentDetail(QStringLiteral("c1")));

        RouteEntry* recording = fixture.router.push(AppRoutes::contentRecording(QStringLiteral("c1")));
        QVERIFY(recording);
        // The spy has to be attached before the pop, because the entry reports its result through
        // this signal as it closes.
        QSignalSpy closed(recording, &RouteEntry::closed);
        // The outer stack counts the shell as one entry whatever its branches hold, so shell and
        // recording make 2.
        QCOMPARE(fixture.router.pages()->depth(), 2);
        QCOMPARE(fixture.router.location(), QStringLiteral("/content/c1/record"));
        QVERIFY(fixture.router.canPop());

        fixture.router.pop(QStringLiteral("recorded"));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toString(), QStringLiteral("recorded"));
        QCOMPARE(fixture.router.location(), QStringLiteral("/content/c1"));
        // The content branch kept its root and the detail of c1 beneath the full-window page, so
        // closing that page uncovers them unchanged.
        QCOMPARE(fixture.shell().depth(ShellBranch::Content), 2);
    }
};

CORVADI_TEST(AppRouterTest)
#include "app_router_test.moc"
