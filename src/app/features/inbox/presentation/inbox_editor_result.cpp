/*
 * Carries the edited fields into a new item's input or over an existing item.
 */
#include "features/inbox/presentation/inbox_editor_result.h"

InboxItemInput InboxEditorResult::toInput() const
{
    return InboxItemInput{type,       title,     summary,     discussionProcess, conclusion,
                          openQuestions, nextSteps, sourceLabel, sourceUrl,         tags};
}

InboxItem InboxEditorResult::appliedTo(InboxItem item) const
{
    // Assigning a text makes an optional field present even when the text is empty: an absent
    // conclusion becomes "" here.
    item.type = type;
    item.title = title;
    item.summary = summary;
    item.discussionProcess = discussionProcess;
    item.conclusion = conclusion;
    item.openQuestions = openQuestions;
    item.nextSteps = nextSteps;
    item.sourceLabel = sourceLabel;
    item.sourceUrl = sourceUrl;
    item.tags = tags;
    return item;
}
