/*
 * Turns a filter into its chip label and into a yes-or-no test on an item. Both functions are
 * stateless switches over the enum without a default.
 */
#include "features/inbox/provider/inbox_filter.h"

QString labelOf(InboxFilter filter)
{
    switch (filter) {
    case InboxFilter::all:
        return QStringLiteral("全部");
    case InboxFilter::unprocessed:
        return QStringLiteral("待处理");
    case InboxFilter::idea:
        return QStringLiteral("灵感");
    case InboxFilter::discussion:
        return QStringLiteral("讨论总结");
    case InboxFilter::reference:
        return QStringLiteral("收藏");
    case InboxFilter::converted:
        return QStringLiteral("已转内容");
    case InboxFilter::archived:
        return QStringLiteral("归档");
    }
    // Each enumerator returns above, so only a value outside the enum gets here, and that is
    // undefined behaviour. A new filter needs its case in both switches.
    Q_UNREACHABLE();
    return {};
}

bool passesFilter(InboxFilter filter, const InboxItem& item)
{
    const bool archived = item.status == InboxStatus::archived;
    switch (filter) {
    case InboxFilter::all:
        return !archived;
    case InboxFilter::unprocessed:
        return item.status == InboxStatus::unprocessed;
    case InboxFilter::idea:
        return item.type == InboxType::idea && !archived;
    case InboxFilter::discussion:
        return item.type == InboxType::discussionSummary && !archived;
    case InboxFilter::reference:
        return item.type == InboxType::reference && !archived;
    // Only the status counts here, so a converted idea is listed under `converted`, `idea` and
    // `all` alike.
    case InboxFilter::converted:
        return item.status == InboxStatus::converted;
    case InboxFilter::archived:
        return archived;
    }
    Q_UNREACHABLE();
    return false;
}
