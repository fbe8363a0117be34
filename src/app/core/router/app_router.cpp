/*
 * Turns location strings into changes on two levels of stacks: the window's own and, inside the
 * shell entry at its bottom, one per branch. A location passes through redirected() and
 * RouteTable::match(); whether the match names a branch picks the level, and entryFor() builds the
 * page's entry. What is on screen is derived from the stacks, with no separate current location to
 * keep in step. Navigation changes the stacks first and emits locationChanged last.
 */
#include "core/router/app_router.h"

#include "core/platform/engine_bootstrap.h"
#include "core/router/app_routes.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_navigation.h"

namespace {

RoutePage notFoundPageDeclaration()
{
    return {QUrl(AppRouter::notFoundPage), {},
            [](const RouteEntry& entry) { return QVariantMap{{QStringLiteral("location"), entry.location()}}; }};
}

} // namespace

AppRouter::AppRouter(RoutePages pages, SignedInQuery signedIn, FrameScheduler& frames, QObject* parent)
    : QObject(parent)
    , routePages_(std::move(pages))
    , signedIn_(std::move(signedIn))
    , frames_(frames)
    , pages_(std::make_unique<RouteStack>())
{
    // Must come before the first go(), and replaces a notFound page the caller passed. That go()
    // already calls signedIn_, so a signed-in start lands on "/today" with the shell.
    routePages_.insert(AppRoute::notFound, notFoundPageDeclaration());
    go(AppRoutes::login);
}

AppRouter::~AppRouter() = default;

AppRouter* AppRouter::create(QQmlEngine* engine, QJSEngine*)
{
    return EngineBootstrap::asQmlSingleton(EngineBootstrap::of(engine).router());
}

ShellNavigation* AppRouter::shell() const
{
    return pages_->depth() > 0 ? pages_->entries().constFirst()->shell() : nullptr;
}

// Null while a full-window page covers the shell, even though shell() is not null then.
// location(), canPop() and pop() choose the level they act on by this.
RouteStack* AppRouter::branchOnScreen() const
{
    ShellNavigation* navigation = shell();
    return navigation && pages_->depth() == 1 ? &navigation->branch(navigation->currentBranch()) : nullptr;
}

QString AppRouter::location() const
{
    const RouteStack* stack = branchOnScreen();
    const RouteEntry* top = stack ? stack->top() : pages_->top();
    return top ? top->location() : QString();
}

bool AppRouter::canPop() const
{
    const RouteStack* stack = branchOnScreen();
    return pages_->depth() > 1 || (stack && stack->depth() > 1);
}

QString AppRouter::redirected(const QString& location) const
{
    const bool atLogin = RouteTable::match(location).route == AppRoute::login;
    const bool signedIn = signedIn_();
    if (!signedIn && !atLogin) {
        return AppRoutes::login;
    }
    if (signedIn && atLogin) {
        return AppRoutes::today;
    }
    return location;
}

std::unique_ptr<RouteEntry> AppRouter::entryFor(const RouteMatch& match) const
{
    return RouteEntry::create(match, routePages_.value(match.route));
}

void AppRouter::go(const QString& location)
{
    const RouteMatch match = RouteTable::match(redirected(location));
    // A sole full-window page that already stands for the location keeps its entry and controller;
    // otherwise a location outside the branches clears the whole window stack, the shell included.
    // The depth is tested first because top() is null on an empty stack, as in the constructor's
    // call.
    if (match.branch) {
        goToBranchRoute(match);
    } else if (pages_->depth() != 1 || pages_->top()->location() != match.location) {
        pages_->removeFrom(0);
        pages_->append(entryFor(match));
    }
    emit locationChanged();
}

RouteEntry* AppRouter::push(const QString& location)
{
    const QString target = redirected(location);
    if (target != location) {
        go(target);
        return nullptr;
    }
    const RouteMatch match = RouteTable::match(target);
    if (!match.branch) {
        RouteEntry* entry = pages_->append(entryFor(match));
        emit locationChanged();
        return entry;
    }
    // A root belongs at the bottom of its stack, so it is gone to, which closes the pages above
    // it.
    if (match.isBranchRoot) {
        go(target);
        return branchOnScreen()->top();
    }
    ShellNavigation& navigation = showShell();
    RouteStack& stack = navigation.branch(*match.branch);
    // An empty branch gets its root first, so the pushed page has something to pop to: pushing
    // "/inbox/7" leaves "/inbox", "/inbox/7".
    if (stack.depth() == 0) {
        setBranchStack(stack, {RouteTable::match(RouteTable::branchRootLocation(*match.branch))});
    }
    RouteEntry* entry = stack.append(entryFor(match));
    navigation.setCurrentBranch(*match.branch);
    emit locationChanged();
    return entry;
}

void AppRouter::pop(const QVariant& result)
{
    // Full-window pages above the bottom one close first; only without them does the branch on
    // screen lose an entry.
    RouteStack* stack = pages_->depth() > 1 ? pages_.get() : branchOnScreen();
    if (!stack || stack->depth() < 2) {
        return;
    }
    stack->removeFrom(stack->depth() - 1, result);
    emit locationChanged();
}

void AppRouter::goBranch(ShellBranch branch, bool initialLocation)
{
    ShellNavigation* navigation = shell();
    if (!navigation) {
        return;
    }
    // An empty branch has nothing to return to, so it opens at its root too.
    if (initialLocation || navigation->branch(branch).depth() == 0) {
        go(RouteTable::branchRootLocation(branch));
        return;
    }
    showShell();
    navigation->setCurrentBranch(branch);
    emit locationChanged();
}

void AppRouter::refreshRedirect()
{
    const QString current = location();
    if (redirected(current) != current) {
        // go() applies the redirect itself, so it takes the current location.
        go(current);
    }
}

ShellNavigation& AppRouter::showShell()
{
    if (ShellNavigation* navigation = shell()) {
        // Index 1 keeps the shell and its branch stacks and closes just what covers it; with
        // nothing above, the call does nothing.
        pages_->removeFrom(1);
        return *navigation;
    }
    pages_->removeFrom(0);
    return *pages_->append(shellEntry())->shell();
}

std::unique_ptr<RouteEntry> AppRouter::shellEntry()
{
    auto navigation = std::make_unique<ShellNavigation>(
        frames_, [this](ShellBranch branch, bool initialLocation) { goBranch(branch, initialLocation); },
        branchRootPages());
    // The route table has no pattern for the shell, so its match is made by hand and its location
    // stays empty.
    RouteMatch shellMatch;
    shellMatch.route = AppRoute::shell;
    return RouteEntry::create(shellMatch, routePages_.value(AppRoute::shell), std::move(navigation));
}

QList<QUrl> AppRouter::branchRootPages() const
{
    QList<QUrl> documents;
    for (std::size_t index = 0; index < ShellBranches::count; ++index) {
        const RouteMatch root = RouteTable::match(RouteTable::branchRootLocation(ShellBranch(index)));
        const QUrl document = routePages_.value(root.route).source;
        if (!document.isEmpty()) {
            documents.append(document);
        }
    }
    return documents;
}

void AppRouter::goToBranchRoute(const RouteMatch& match)
{
    // A new shell goes on screen once its branch holds its entries: their controllers, and the
    // loads they start, come before the shell's page is made, which then shows the branch at once.
    std::unique_ptr<RouteEntry> newShell = shell() ? nullptr : shellEntry();
    ShellNavigation& navigation = newShell ? *newShell->shell() : showShell();
    QList<RouteMatch> chain{match};
    if (!match.isBranchRoot) {
        chain.prepend(RouteTable::match(RouteTable::branchRootLocation(*match.branch)));
    }
    // The branch's stack changes before it is shown, so the switch shows its new page at once.
    setBranchStack(navigation.branch(*match.branch), chain);
    navigation.setCurrentBranch(*match.branch);
    if (newShell) {
        pages_->removeFrom(0);
        pages_->append(std::move(newShell));
    }
}

void AppRouter::setBranchStack(RouteStack& stack, QList<RouteMatch> chain)
{
    // Counts the leading entries to keep, comparing whole locations, query included. From
    // "/inbox", "/inbox/7", "/inbox/7/create" to "/inbox", "/inbox/9", kept is 1: two entries
    // leave and one is added. "/settings" against "/settings?section=ai" keeps none, so the page
    // is made anew with its query.
    int kept = 0;
    while (kept < stack.depth() && kept < chain.size() && stack.entries().at(kept)->location() == chain.at(kept).location) {
        ++kept;
    }
    stack.removeFrom(kept);
    for (qsizetype index = kept; index < chain.size(); ++index) {
        stack.append(entryFor(chain.at(index)));
    }
}
