#pragma once

#include "core/utils/instant.h"
#include "features/auth/model/local_user.h"

class SqlConnection;

// A video creator's week: five projects (one with a very long title and nothing planned yet, one
// completed), their milestones, and tasks on the past days (some left open, some done), today and
// the coming days, with Chinese titles of varied length; content items in every stage, planned for
// recording and publishing today and on other days, with their platforms (one published on all
// four), descriptions, notes and one long script. The day of `now` is today.
namespace creator_week {

LocalUser user();
void write(SqlConnection& sql, Instant now);

} // namespace creator_week
