#pragma once

#include "core/router/app_route.h"
#include "core/router/shell_branch.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// What a location means: the route it matched (`notFound` when none), its decoded path parameters
// by name and its decoded query values. Branch routes also name their shell branch.
struct RouteMatch {
    AppRoute route = AppRoute::notFound;
    QString location;
    QVariantMap parameters;
    QVariantMap query;
    std::optional<ShellBranch> branch;
    // The first page of its branch (its only segment is the branch's own).
    bool isBranchRoot = false;
};

// The route table of the main window, in declaration order, which decides the winner where two
// patterns could match: the top-level routes "/login", "/design-preview" and
// "/content/:contentId/record", then the six branches of the shell, each a root and its children
// ("/content/ai-create" before "/content/:contentId", "/inbox/:inboxId/create" before
// "/inbox/:inboxId"). A parameter matches one non-empty segment.
namespace RouteTable {

RouteMatch match(const QString& location);
// The location of the branch's root page ("/today" ... "/settings").
QString branchRootLocation(ShellBranch branch);

} // namespace RouteTable
