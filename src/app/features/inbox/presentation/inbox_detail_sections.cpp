/*
 * Converts an item into string lists and maps that QML can read without knowing the item's type.
 */
#include "features/inbox/presentation/inbox_detail_sections.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

QStringList inbox_detail::chipsOf(const InboxItem& item)
{
    QStringList chips{labelOf(item.type), labelOf(item.status)};
    for (const QString& tag : item.tags) {
        chips << QStringLiteral("#") + tag;
    }
    return chips;
}

QVariantList inbox_detail::sectionsOf(const InboxItem& item)
{
    // The pairs refer to the item's own fields without copying them, so the table must not outlive
    // the item. Its order is the display order.
    const std::pair<QString, const std::optional<QString>&> texts[] = {
        {QStringLiteral("讨论过程"), item.discussionProcess}, {QStringLiteral("最终结论"), item.conclusion},
        {QStringLiteral("未决问题"), item.openQuestions},     {QStringLiteral("下一步"), item.nextSteps},
        {QStringLiteral("来源"), item.sourceLabel},           {QStringLiteral("来源链接"), item.sourceUrl},
    };
    QVariantList sections;
    for (const auto& [heading, text] : texts) {
        // Trimming only decides whether a section appears: " a " keeps its spaces, while "  " is
        // left out.
        if (text && !text->trimmed().isEmpty()) {
            sections << QVariantMap{{QStringLiteral("heading"), heading}, {QStringLiteral("text"), *text}};
        }
    }
    return sections;
}
