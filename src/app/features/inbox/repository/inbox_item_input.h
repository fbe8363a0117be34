#pragma once

#include "core/utils/instant.h"
#include "features/inbox/model/inbox_item.h"
#include "features/inbox/repository/inbox_repository.h"

#include <QString>
#include <QStringList>

// How the inbox repository normalises what a user typed, and the checks that refuse it before
// anything is written.
namespace inbox_item_input {

// At most this many tags are kept.
inline constexpr qsizetype maxTags = 40;

// Trimmed; blank fails with ArgumentError(name, "<name> cannot be empty", the given value).
QString required(const QString& value, const QString& name);
// Each tag trimmed, blank tags and later exact repeats dropped, the first `maxTags` of the rest.
QStringList tags(const QStringList& tags);
// A new unprocessed "manual" item of `input`: title and summary required (the title checked
// first), optional texts trimmed with blank ones stored as none, tags normalised.
InboxItem newItem(const InboxItemInput& input, const QString& id, const QString& userId, Instant now);

} // namespace inbox_item_input
