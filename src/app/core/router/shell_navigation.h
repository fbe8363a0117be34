#pragma once

#include "core/router/shell_branch.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <memory>

class BranchNavigationObserver;
class FrameScheduler;
class RouteStack;
Q_MOC_INCLUDE("core/router/route_stack.h")

// The navigation of the shell's six branches: one stack per branch, each kept with its pages while
// another branch is shown, the branch on screen, and one observer per branch counting its depth.
// `changed` notifies at once when another branch is shown, and after the frame of every push or
// pop in any branch. It lives as long as the shell's route.
class ShellNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the shell's navigation.")
    Q_PROPERTY(ShellBranches::ShellBranch currentBranch READ currentBranch NOTIFY changed)
    Q_PROPERTY(bool atBranchRoot READ isAtBranchRoot NOTIFY changed)
    Q_PROPERTY(QList<RouteStack*> branches READ branches CONSTANT)
    Q_PROPERTY(QList<QUrl> branchRootPages READ branchRootPages CONSTANT)

public:
    // Switches to a branch: its stack as it was left, or back to its root page.
    using BranchSwitch = std::function<void(ShellBranch branch, bool initialLocation)>;

    // `branchRootPages` are the documents of the branches' root pages, which the shell compiles
    // ahead of their first showing.
    ShellNavigation(FrameScheduler& frames, BranchSwitch switchBranch, QList<QUrl> branchRootPages = {},
                    QObject* parent = nullptr);
    ~ShellNavigation() override;

    QList<RouteStack*> branches() const;
    const QList<QUrl>& branchRootPages() const { return branchRootPages_; }
    RouteStack& branch(ShellBranch branch) const { return *branches_.at(ShellBranches::indexOf(branch)); }
    int depth(ShellBranch branch) const;
    ShellBranch currentBranch() const { return currentBranch_; }
    void setCurrentBranch(ShellBranch branch);
    // True while the branch on screen shows only its root page (its depth is below 2).
    bool isAtBranchRoot() const;

    // A number that names no branch is ignored.
    Q_INVOKABLE void goBranch(ShellBranches::ShellBranch branch, bool initialLocation);

signals:
    void changed();

private:
    std::array<std::unique_ptr<RouteStack>, ShellBranches::count> branches_;
    std::array<std::unique_ptr<BranchNavigationObserver>, ShellBranches::count> observers_;
    BranchSwitch switchBranch_;
    QList<QUrl> branchRootPages_;
    ShellBranch currentBranch_ = ShellBranch::Today;
};
