#include "features/dashboard/model/shell_destination.h"

const QList<ShellDestination>& ShellDestination::all()
{
    static const QList<ShellDestination> destinations{
        {QStringLiteral("今日"), QStringLiteral("today"), 0, true, false},
        {QStringLiteral("素材库"), QStringLiteral("inbox"), 1, true, false},
        {QStringLiteral("任务"), QStringLiteral("checklist"), 2, true, false},
        {QStringLiteral("项目"), QStringLiteral("folder"), 3, true, false},
        {QStringLiteral("内容"), QStringLiteral("edit_note"), 4, true, false},
        {QStringLiteral("数据"), QStringLiteral("insights"), -1, false, true},
        {QStringLiteral("设置"), QStringLiteral("settings"), 5, true, false},
    };
    return destinations;
}
