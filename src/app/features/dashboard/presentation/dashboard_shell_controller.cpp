/*
 * Gathers navigation, session and page state into one `changed` signal for the shell. The getters
 * store nothing: they read the navigation, the session or the clock at each call, so QML sees new
 * values when `changed` makes it read again. A navigation change also moves the subscription to
 * the page now on screen, whose loading state feeds `shownPageLoaded`.
 */
#include "features/dashboard/presentation/dashboard_shell_controller.h"

#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_navigation.h"
#include "core/utils/detached_task.h"
#include "core/utils/ostrel_date_formatter.h"
#include "core/utils/ostrel_local_date.h"
#include "features/auth/provider/user_session.h"

DashboardShellController::DashboardShellController(ShellNavigation& navigation, Services services, QObject* parent)
    : PageController(parent), navigation_(navigation), services_(std::move(services))
{
    destinations_.show(ShellDestination::all());
    // The page already on screen has to be followed by hand, as navigation has not signalled yet.
    followShownPage();
    // Connected before the relay below: Qt runs slots in connection order, so the new page is
    // followed by the time listeners hear `changed`.
    connect(&navigation_, &ShellNavigation::changed, this, &DashboardShellController::followShownPage);
    connect(&navigation_, &ShellNavigation::changed, this, &DashboardShellController::changed);
    connect(&services_.session, &UserSession::changed, this, &DashboardShellController::changed);
}

bool DashboardShellController::shownPageLoaded() const
{
    const RouteEntry* shown = shownEntry();
    // An empty branch stack counts as not loaded, an entry without a controller as loaded.
    return shown && (!shown->controller() || shown->controller()->state() != State::Loading);
}

RouteEntry* DashboardShellController::shownEntry() const
{
    return navigation_.branch(navigation_.currentBranch()).top();
}

void DashboardShellController::followShownPage()
{
    // Without this, pages left behind would go on triggering `changed`, and returning to one would
    // connect it twice.
    disconnect(shownPageFollowed_);
    const RouteEntry* shown = shownEntry();
    if (shown && shown->controller()) {
        shownPageFollowed_ =
            connect(shown->controller(), &PageController::changed, this, &DashboardShellController::changed);
    }
}

int DashboardShellController::selectedDestination() const
{
    const QList<ShellDestination>& all = ShellDestination::all();
    for (qsizetype index = 0; index < all.size(); ++index) {
        if (all.at(index).branch == navigation_.currentBranch()) {
            return int(index);
        }
    }
    // No row has the current branch, so nothing is highlighted.
    return -1;
}

bool DashboardShellController::signedIn() const
{
    return services_.session.currentUser().has_value();
}

QString DashboardShellController::displayName() const
{
    return signedIn() ? services_.session.currentUser()->displayName : QString();
}

QString DashboardShellController::avatarLabel() const
{
    return signedIn() ? services_.session.currentUser()->avatarLabel : QString();
}

QString DashboardShellController::todayText() const
{
    return formatOstrelDate(OstrelLocalDate::today(services_.clock));
}

void DashboardShellController::selectDestination(int index)
{
    const QList<ShellDestination>& all = ShellDestination::all();
    if (index < 0 || index >= all.size() || !all.at(index).branch) {
        return;
    }
    const ShellBranch branch = *all.at(index).branch;
    // The second argument is true when the chosen branch is already on screen, which takes it back
    // to its root page.
    navigation_.goBranch(branch, branch == navigation_.currentBranch());
    // Reloads are looked up by branch index, not by sidebar position; an empty function means
    // there is nothing to reload.
    if (const Action& reload = services_.reloads.at(ShellBranches::indexOf(branch))) {
        startDetached(reload());
    }
}

void DashboardShellController::logout()
{
    runAction<void>(QStringLiteral("logout"), services_.logout, QStringLiteral("退出登录失败"));
}
