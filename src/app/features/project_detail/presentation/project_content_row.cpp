/*
 * Flattens a content item into ready display texts, so the row needs no further lookups; an item
 * without platforms gets an empty label list.
 */
#include "features/project_detail/presentation/project_content_row.h"

#include "core/utils/ostrel_date_formatter.h"

ProjectContentRow ProjectContentRow::of(const ContentItem& item)
{
    QStringList platforms;
    for (ContentPlatform platform : item.displayPlatforms()) {
        platforms << labelOf(platform);
    }
    const QString publish = item.plannedPublishAt
                                ? QStringLiteral("计划发布 ") + formatOstrelShortDate(*item.plannedPublishAt)
                                : QString();
    // Values are matched by position to the struct's field order.
    return ProjectContentRow{item.id, item.title, labelOf(item.stage), platforms, publish};
}
