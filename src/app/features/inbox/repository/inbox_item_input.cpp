/*
 * Builds a new inbox item from user input and holds the text and tag rules that updates share. The
 * checks throw before an item exists, so a refused input yields nothing to store.
 */
#include "features/inbox/repository/inbox_item_input.h"

#include "features/planning/repository/planning_input.h"

using planning_input::optionalText;

namespace inbox_item_input {

QString required(const QString& value, const QString& name)
{
    return planning_input::requiredText(value, name, name + QStringLiteral(" cannot be empty"));
}

QStringList tags(const QStringList& tags)
{
    // The limit applies after blanks and repeats are gone: 45 tags with 10 repeats keep all 35
    // distinct ones.
    return planning_input::distinctTags(tags).mid(0, maxTags);
}

InboxItem newItem(const InboxItemInput& input, const QString& id, const QString& userId, Instant now)
{
    // Braced initialisers run in written order, so a blank title throws before the summary is
    // looked at. Both timestamps take the same `now`.
    return InboxItem{
        .id = id,
        .userId = userId,
        .type = input.type,
        .title = required(input.title, QStringLiteral("title")),
        .summary = required(input.summary, QStringLiteral("summary")),
        .discussionProcess = optionalText(input.discussionProcess),
        .conclusion = optionalText(input.conclusion),
        .openQuestions = optionalText(input.openQuestions),
        .nextSteps = optionalText(input.nextSteps),
        .sourceType = QStringLiteral("manual"),
        .sourceLabel = optionalText(input.sourceLabel),
        .sourceUrl = optionalText(input.sourceUrl),
        .sourceReference = std::nullopt,
        .tags = tags(input.tags),
        .status = InboxStatus::unprocessed,
        .convertedContentId = std::nullopt,
        .createdAt = now,
        .updatedAt = now,
    };
}

} // namespace inbox_item_input
