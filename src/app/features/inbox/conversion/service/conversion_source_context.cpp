/*
 * Builds a text from an inbox item, starting with the title, type and summary, which appear even
 * when empty, followed by the optional fields in a fixed order.
 */
#include "features/inbox/conversion/service/conversion_source_context.h"

#include <QStringList>

#include <optional>

namespace {

void appendIfPresent(QStringList& lines, const QString& label, const std::optional<QString>& value)
{
    // Trimming serves the blank test alone; the value goes in with its own spaces.
    if (value && !value->trimmed().isEmpty()) {
        lines << label + *value;
    }
}

} // namespace

QString conversionSourceContext(const InboxItem& item)
{
    QStringList lines{QStringLiteral("标题：") + item.title, QStringLiteral("类型：") + labelOf(item.type),
                      QStringLiteral("摘要：") + item.summary};
    appendIfPresent(lines, QStringLiteral("讨论过程："), item.discussionProcess);
    appendIfPresent(lines, QStringLiteral("结论："), item.conclusion);
    appendIfPresent(lines, QStringLiteral("未决问题："), item.openQuestions);
    appendIfPresent(lines, QStringLiteral("下一步："), item.nextSteps);
    appendIfPresent(lines, QStringLiteral("来源："), item.sourceLabel);
    appendIfPresent(lines, QStringLiteral("来源链接："), item.sourceUrl);
    if (!item.tags.isEmpty()) {
        // The tags "a" and "b" give "标签：a、b".
        lines << QStringLiteral("标签：") + item.tags.join(QStringLiteral("、"));
    }
    // Joining leaves no line break at the end.
    return lines.join(u'\n');
}
