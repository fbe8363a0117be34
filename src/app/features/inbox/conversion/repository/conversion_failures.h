#pragma once

#include <QString>

// The messages of the StateErrors that conversion operations raise; callers and tests match on
// them.
namespace conversion_failures {

// Not the user's, or gone by the time it is written (a pull may delete it meanwhile).
inline const QString sessionMissing = QStringLiteral("Conversion session does not exist for this user.");
inline const QString noLongerActive = QStringLiteral("Conversion session is no longer active.");
inline const QString statusLocked = QStringLiteral("Completed or cancelled conversion cannot change status.");
inline const QString foreignRevision = QStringLiteral("Revision does not belong to this session.");
inline const QString inboxItemGone = QStringLiteral("Inbox item no longer exists.");

} // namespace conversion_failures
