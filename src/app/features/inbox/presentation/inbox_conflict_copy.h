#pragma once

#include <QString>

#include <optional>

// The two lines of the detail page's conflict panel, read from the cloud's copy of the item.
struct InboxConflictCopy {
    QString titleLine;
    QString summaryLine;

    // "远端标题：" and "远端摘要：" followed by the copy's "title" and "summary" (a text as it is,
    // any other value as its JSON text, "—" when missing or null); none when the snapshot is
    // missing, not JSON or not an object, so that the panel shows only its heading and text.
    static std::optional<InboxConflictCopy> of(const std::optional<QString>& snapshot);

    friend bool operator==(const InboxConflictCopy&, const InboxConflictCopy&) = default;
};
