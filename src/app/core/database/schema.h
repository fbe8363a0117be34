#pragma once

#include "core/database/table_info.h"

#include <string_view>
#include <vector>

class SqlConnection;

// The schema at its current version: the thirteen record tables, the two raw sync tables and the
// seventeen indexes. Creation and every upgrade build from here.
namespace schema {

inline constexpr int version = 17;

// The record tables in creation order: users, projects, content_items, content_sources,
// inbox_items, conversion_sessions, draft_revisions, platform_publications, milestones, tasks,
// app_settings, ai_provider_configs, teleprompter_preferences.
const std::vector<const TableInfo*>& tables();

// sync_records and sync_cursors (IF NOT EXISTS): the outbox and the change-feed cursors, written by
// the sync metadata store with raw SQL; they have no record types.
void createSyncTables(SqlConnection& connection);
// The column of sync_records that files of version 14 to 16 lack.
void addUnansweredWritesColumn(SqlConnection& connection);

// The seventeen indexes (IF NOT EXISTS): an index that exists under one of their names is kept as
// it is.
void createIndexes(SqlConnection& connection);

} // namespace schema
