#pragma once

#include <QString>

// The messages of the StateErrors that content operations raise; callers and tests match on them.
namespace content_failures {

// Looked up before a write, and not the user's.
inline const QString contentMissing = QStringLiteral("Content item does not exist for this user.");
// Gone by the time it is written.
inline const QString contentGone = QStringLiteral("Content item no longer exists.");
inline const QString publicationGone = QStringLiteral("Platform publication no longer exists.");
inline const QString publicationRequired = QStringLiteral("Content must keep at least one platform publication.");

} // namespace content_failures
