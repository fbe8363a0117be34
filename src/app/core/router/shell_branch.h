#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstddef>

namespace ShellBranches {
Q_NAMESPACE
QML_NAMED_ELEMENT(ShellBranch)

// The six branches of the shell, in the order of the route table and the sidebar. QML reads them
// as `ShellBranch.Tasks`.
enum class ShellBranch {
    Today,
    Inbox,
    Tasks,
    Projects,
    Content,
    Settings,
};
Q_ENUM_NS(ShellBranch)

inline constexpr std::size_t count = 6;

// The branch's place in per-branch arrays.
constexpr std::size_t indexOf(ShellBranch branch)
{
    return std::size_t(branch);
}

// False for a number from QML that names no branch.
constexpr bool isBranch(ShellBranch branch)
{
    return indexOf(branch) < count;
}

} // namespace ShellBranches

using ShellBranches::ShellBranch;
