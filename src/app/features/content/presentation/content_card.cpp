/*
 * Builds a board card from an item and its sync status, with the labels, dates and menu entries
 * worked out once and copied in, so a changed item needs a new card.
 */
#include "features/content/presentation/content_card.h"

#include "core/utils/ostrel_date_formatter.h"
#include "features/content/presentation/content_date_text.h"

namespace {

QVariantList moveTargetsFrom(ContentStage current)
{
    QVariantList targets;
    for (const ContentStage stage : allContentStages) {
        if (stage != current) {
            targets << QVariantMap{{QStringLiteral("stage"), int(stage)}, {QStringLiteral("label"), labelOf(stage)}};
        }
    }
    return targets;
}

// Serves both a calendar day and an instant through the overloads of `contentDateText`. An unset
// value returns early, or the card would show a label with no day behind it.
template <typename Day>
QString labelledDate(const QString& label, const std::optional<Day>& value)
{
    return value ? label + contentDateText(value) : QString();
}

} // namespace

ContentCard ContentCard::of(const ContentItem& item, std::optional<SyncStatus> syncStatus)
{
    QStringList platforms;
    for (const ContentPlatform platform : item.displayPlatforms()) {
        platforms << labelOf(platform);
    }
    // These values are matched by position, so they must follow the field order of the struct;
    // many neighbours are strings, and a swapped pair would still compile.
    return ContentCard{
        item.id,
        item,
        labelOf(item.stage),
        syncStatusLabel(syncStatus),
        QStringLiteral("编辑于 ") + formatOstrelTimestamp(instant::toUtcDateTime(item.updatedAt)),
        item.description.value_or(QString()),
        platforms,
        labelledDate(QStringLiteral("计划 "), item.plannedPublishAt),
        labelledDate(QStringLiteral("发布 "), item.publishedAt),
        item.notes.value_or(QString()),
        moveTargetsFrom(item.stage),
    };
}
