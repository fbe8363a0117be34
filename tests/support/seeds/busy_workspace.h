#pragma once

#include "core/utils/instant.h"
#include "features/auth/model/local_user.h"

#include <QDate>
#include <QString>

class SqlConnection;

// A busy creator's whole workspace, for the benchmarks: 200 projects (every fourth planned, the rest
// active) of 5 milestones each, 10,000 tasks (every fourth completed) and 2,000 content items with a
// douyin and a xiaohongshu publication each, dated over the month before and after today, so every
// group of the Today page has members; and 5,000 inbox items of every type and status.
namespace busy_workspace {

inline constexpr int projectCount = 200;
inline constexpr int milestonesPerProject = 5;
inline constexpr int taskCount = 10000;
inline constexpr int contentCount = 2000;
inline constexpr int publicationsPerContent = 2;
inline constexpr int inboxCount = 5000;

// The id of the project of that number (0 to projectCount - 1).
QString projectId(int number);
LocalUser user();
// The records alone, for `userId`, around the local day `today`.
void writeRecords(SqlConnection& sql, const QString& userId, QDate today);
// The user (as the most recently signed-in cloud user) and the records around the day of `now`.
void write(SqlConnection& sql, Instant now);

} // namespace busy_workspace
