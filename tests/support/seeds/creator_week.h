#pragma once

#include "core/utils/instant.h"
#include "features/auth/model/local_user.h"
#include "support/seeds/seed_fixtures.h"

#include <QList>

class SqlConnection;

// A video creator's week: five projects (one with a very long title and nothing planned yet, one
// completed), their milestones, and tasks on the past days (some left open, some done), today and
// the coming days, with Chinese titles of varied length; content items in every stage, planned for
// recording and publishing today and on other days, with their platforms (one published on all
// four), descriptions, notes and one long script; material of every type and status, one converted
// into a published item, one in sync conflict and one half-way through its conversion (three
// revisions: two by the AI, then a manual edit); two AI providers, the default one with a key in
// the keychain. The day of `now` is today.
namespace creator_week {

LocalUser user();
void write(SqlConnection& sql, Instant now);
QList<seed_fixtures::SeededApiKey> apiKeys();

} // namespace creator_week
