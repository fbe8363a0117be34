/*
 * Pairs each branch's route stack with an observer, so a push or pop reaches the observer, whose
 * own signal is forwarded as `changed`. Depth is therefore read from the observers, not from the
 * stacks. A switch request only goes out through the callback given at construction; the current
 * branch moves when setCurrentBranch is called.
 */
#include "core/router/shell_navigation.h"

#include "core/router/branch_navigation_observer.h"
#include "core/router/route_stack.h"

ShellNavigation::ShellNavigation(FrameScheduler& frames, BranchSwitch switchBranch, QList<QUrl> branchRootPages,
                                 QObject* parent)
    : QObject(parent), switchBranch_(std::move(switchBranch)), branchRootPages_(std::move(branchRootPages))
{
    for (std::size_t index = 0; index < branches_.size(); ++index) {
        branches_[index] = std::make_unique<RouteStack>();
        observers_[index] = std::make_unique<BranchNavigationObserver>(frames);
        BranchNavigationObserver* observer = observers_[index].get();
        connect(branches_[index].get(), &RouteStack::pushed, observer, &BranchNavigationObserver::didPush);
        connect(branches_[index].get(), &RouteStack::popped, observer, &BranchNavigationObserver::didPop);
        connect(observer, &BranchNavigationObserver::changed, this, &ShellNavigation::changed);
    }
}

// Defined here because the header only forward-declares the stack and observer types, which
// unique_ptr needs complete to delete.
ShellNavigation::~ShellNavigation() = default;

QList<RouteStack*> ShellNavigation::branches() const
{
    QList<RouteStack*> stacks;
    for (const auto& branch : branches_) {
        stacks << branch.get();
    }
    return stacks;
}

int ShellNavigation::depth(ShellBranch branch) const
{
    return observers_.at(ShellBranches::indexOf(branch))->depth();
}

void ShellNavigation::setCurrentBranch(ShellBranch branch)
{
    if (currentBranch_ == branch) {
        return;
    }
    currentBranch_ = branch;
    emit changed();
}

bool ShellNavigation::isAtBranchRoot() const
{
    // Depth 0, before any push is counted, is treated as the root just like depth 1.
    return depth(currentBranch_) < 2;
}

void ShellNavigation::goBranch(ShellBranch branch, bool initialLocation)
{
    if (ShellBranches::isBranch(branch)) {
        switchBranch_(branch, initialLocation);
    }
}
