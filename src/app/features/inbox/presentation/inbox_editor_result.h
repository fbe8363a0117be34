#pragma once

#include "features/inbox/model/inbox_item.h"
#include "features/inbox/repository/inbox_repository.h"

#include <QString>
#include <QStringList>

// What the inbox editor closes with: the chosen type, every text exactly as typed (empty when left
// blank, also the discussion texts while their fields were hidden) and the split tags. The pages
// hand the texts on untrimmed; the repository normalises them.
struct InboxEditorResult {
    InboxType type = InboxType::idea;
    QString title;
    QString summary;
    QString discussionProcess;
    QString conclusion;
    QString openQuestions;
    QString nextSteps;
    QString sourceLabel;
    QString sourceUrl;
    QStringList tags;

    // The input of a new item.
    InboxItemInput toInput() const;
    // `item` with the edited fields replaced; its status, link and timestamps stay.
    InboxItem appliedTo(InboxItem item) const;

    friend bool operator==(const InboxEditorResult&, const InboxEditorResult&) = default;
};
