/*
 * Builds the finished display texts of one library card from an inbox item and its optional sync
 * status.
 */
#include "features/inbox/presentation/inbox_card.h"

#include "core/utils/instant.h"
#include "core/utils/ostrel_date_formatter.h"

InboxCard InboxCard::of(const InboxItem& item, std::optional<SyncStatus> status)
{
    QStringList tags;
    for (const QString& tag : item.tags) {
        tags << QStringLiteral("#") + tag;
    }
    const bool hasLabel = item.sourceLabel && !item.sourceLabel->isEmpty();
    // The values fill the fields by position, so their order must follow the struct's declaration.
    // An absent status compares unequal to conflict and so gives no mark.
    return {item.id,
            item.title,
            labelOf(item.type),
            labelOf(item.status),
            status == SyncStatus::conflict,
            item.summary,
            tags,
            hasLabel ? *item.sourceLabel : item.sourceType,
            QStringLiteral("收录于 ") + formatOstrelTimestamp(instant::toUtcDateTime(item.createdAt))};
}
