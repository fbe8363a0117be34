/*
 * Holds the sidebar's fixed table, built on the first call and shared by reference afterwards. A
 * row's position is the index that DashboardShellController selects by.
 */
#include "features/dashboard/model/shell_destination.h"

const QList<ShellDestination>& ShellDestination::all()
{
    // 数据 carries no branch, so it never matches the branch on screen and choosing it returns
    // early.
    static const QList<ShellDestination> destinations{
        {QStringLiteral("今日"), QStringLiteral("today"), ShellBranch::Today, true, false},
        {QStringLiteral("素材库"), QStringLiteral("inbox"), ShellBranch::Inbox, true, false},
        {QStringLiteral("任务"), QStringLiteral("checklist"), ShellBranch::Tasks, true, false},
        {QStringLiteral("项目"), QStringLiteral("folder"), ShellBranch::Projects, true, false},
        {QStringLiteral("内容"), QStringLiteral("edit_note"), ShellBranch::Content, true, false},
        {QStringLiteral("数据"), QStringLiteral("insights"), std::nullopt, false, true},
        {QStringLiteral("设置"), QStringLiteral("settings"), ShellBranch::Settings, true, false},
    };
    return destinations;
}
