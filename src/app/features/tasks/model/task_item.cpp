/*
 * Maps a priority to its fixed label; the switch has no default because every enumerator returns.
 */
#include "features/tasks/model/task_item.h"

QString labelOf(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low:
        return QStringLiteral("低");
    case TaskPriority::medium:
        return QStringLiteral("中");
    case TaskPriority::high:
        return QStringLiteral("高");
    }
    Q_UNREACHABLE();
    return {};
}
