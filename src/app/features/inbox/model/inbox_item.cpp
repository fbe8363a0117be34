/*
 * Maps each enum value to its fixed display label through switches without a default, so compilers
 * that warn about unhandled enumerators point here when one is added.
 */
#include "features/inbox/model/inbox_item.h"

QString labelOf(InboxType type)
{
    switch (type) {
    case InboxType::idea:
        return QStringLiteral("灵感");
    case InboxType::discussionSummary:
        return QStringLiteral("讨论总结");
    case InboxType::reference:
        return QStringLiteral("收藏");
    }
    // Callers must pass a declared enumerator; reaching this point is undefined behaviour.
    Q_UNREACHABLE();
    return {};
}

QString labelOf(InboxStatus status)
{
    switch (status) {
    case InboxStatus::unprocessed:
        return QStringLiteral("待处理");
    case InboxStatus::processing:
        return QStringLiteral("处理中");
    case InboxStatus::converted:
        return QStringLiteral("已转内容");
    case InboxStatus::archived:
        return QStringLiteral("已归档");
    }
    Q_UNREACHABLE();
    return {};
}
