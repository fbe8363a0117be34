/*
 * Holds the parts of the database schema that creating a new file and upgrading an older one
 * share: the list of record tables, the SQL of the two sync tables, and the indexes. Creation goes
 * through the table list, then the sync tables, then the indexes. An upgrade never walks the table
 * list; its steps create or change single tables, and it runs the index pass at the end. The
 * functions keep no state and open no transaction, relying on the one that prepareSchema holds
 * around them.
 */
#include "core/database/schema.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/ai_provider_configs.h"
#include "core/database/tables/app_settings.h"
#include "core/database/tables/content_items.h"
#include "core/database/tables/content_sources.h"
#include "core/database/tables/conversion_sessions.h"
#include "core/database/tables/inbox_items.h"
#include "core/database/tables/milestones.h"
#include "core/database/tables/platform_publications.h"
#include "core/database/tables/projects.h"
#include "core/database/tables/tasks.h"
#include "core/database/tables/teleprompter_preferences.h"
#include "core/database/tables/users.h"

#include <array>

namespace {

// Times are ISO-8601 UTC texts here, unlike the record tables.
constexpr std::string_view syncRecordsTable = "CREATE TABLE IF NOT EXISTS sync_records ("
                                              "resource_type TEXT NOT NULL, "
                                              "resource_id TEXT NOT NULL, "
                                              "server_version INTEGER NULL, "
                                              "sync_status TEXT NOT NULL, "
                                              "pending_operation TEXT NULL, "
                                              "last_error_code TEXT NULL, "
                                              "last_attempt_at TEXT NULL, "
                                              "attempt_count INTEGER NOT NULL DEFAULT 0, "
                                              "local_revision INTEGER NOT NULL DEFAULT 0, "
                                              "remote_snapshot_json TEXT NULL, "
                                              "created_at TEXT NOT NULL, "
                                              "updated_at TEXT NOT NULL, "
                                              "unanswered_writes_json TEXT NULL, "
                                              "PRIMARY KEY (resource_type, resource_id))";

// The primary key allows one row per scope; its cursor may be NULL, but the time of its last
// update may not.
constexpr std::string_view syncCursorsTable = "CREATE TABLE IF NOT EXISTS sync_cursors ("
                                              "scope TEXT NOT NULL PRIMARY KEY, "
                                              "cursor TEXT NULL, "
                                              "updated_at TEXT NOT NULL)";

// Each index leads with user_id, so it serves lookups within one user's rows. The two unique ones
// are also rules on the data: a user's source_request_id occurs once, with NULL rows left out (the
// version 11 step writes such rows), and a revision number occurs once per user and session.
// SQLite refuses to build a unique index over rows that already break it.
constexpr std::array<std::string_view, 17> indexes{
    "CREATE INDEX IF NOT EXISTS idx_tasks_user_date_completed ON tasks (user_id, scheduled_date, is_completed)",
    "CREATE INDEX IF NOT EXISTS idx_projects_user_status ON projects (user_id, status)",
    "CREATE INDEX IF NOT EXISTS idx_content_items_user_stage ON content_items (user_id, stage)",
    "CREATE INDEX IF NOT EXISTS idx_content_items_user_project_stage ON content_items (user_id, project_id, stage)",
    "CREATE INDEX IF NOT EXISTS idx_platform_publications_user_platform ON platform_publications (user_id, platform)",
    "CREATE INDEX IF NOT EXISTS idx_platform_publications_user_content ON platform_publications (user_id, content_id)",
    "CREATE INDEX IF NOT EXISTS idx_content_sources_user_type_created "
    "ON content_sources (user_id, source_type, created_at)",
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_content_sources_user_request "
    "ON content_sources (user_id, source_request_id) WHERE source_request_id IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS idx_milestones_user_project_sort ON milestones (user_id, project_id, sort_order)",
    "CREATE INDEX IF NOT EXISTS idx_tasks_user_project_completed ON tasks (user_id, project_id, is_completed)",
    "CREATE INDEX IF NOT EXISTS idx_tasks_user_milestone_completed ON tasks (user_id, milestone_id, is_completed)",
    "CREATE INDEX IF NOT EXISTS idx_tasks_user_content_completed ON tasks (user_id, content_id, is_completed)",
    "CREATE INDEX IF NOT EXISTS idx_ai_provider_configs_user_default "
    "ON ai_provider_configs (user_id, is_default_for_content)",
    "CREATE INDEX IF NOT EXISTS idx_inbox_items_user_status_updated ON inbox_items (user_id, status, updated_at)",
    "CREATE INDEX IF NOT EXISTS idx_inbox_items_user_type_updated ON inbox_items (user_id, type, updated_at)",
    "CREATE INDEX IF NOT EXISTS idx_conversion_sessions_user_inbox_updated "
    "ON conversion_sessions (user_id, inbox_item_id, updated_at)",
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_draft_revisions_session_number "
    "ON draft_revisions (user_id, session_id, revision_number)",
};

} // namespace

namespace schema {

// The record tables in the order createSchema creates them. A table added here reaches new files
// only; existing files need an upgrade step too.
const std::vector<const TableInfo*>& tables()
{
    // Built on the first call and kept for the life of the process. It stores addresses, so each
    // info must be an object that lives as long.
    static const std::vector<const TableInfo*> list{
        &sql_table::info<UsersTable>(),
        &sql_table::info<ProjectsTable>(),
        &sql_table::info<ContentItemsTable>(),
        &sql_table::info<ContentSourcesTable>(),
        &sql_table::info<InboxItemsTable>(),
        &sql_table::info<ConversionSessionsTable>(),
        &sql_table::info<DraftRevisionsTable>(),
        &sql_table::info<PlatformPublicationsTable>(),
        &sql_table::info<MilestonesTable>(),
        &sql_table::info<TasksTable>(),
        &sql_table::info<AppSettingsTable>(),
        &sql_table::info<AiProviderConfigsTable>(),
        &sql_table::info<TeleprompterPreferencesTableTable>(),
    };
    return list;
}

// Serves both new files and the version 14 step. IF NOT EXISTS leaves a table that is already
// there as it is, so changing a column in these texts needs an upgrade step for existing files.
void createSyncTables(SqlConnection& connection)
{
    connection.execute(syncRecordsTable);
    connection.execute(syncCursorsTable);
}

// Only for files that got sync_records without this column. A file at version 15 runs this step,
// while one at 13 skips it (13 is below rebuiltAt 14), because its version 14 step has just
// created the table with the column. Running it there would fail on a duplicate column.
void addUnansweredWritesColumn(SqlConnection& connection)
{
    // The column must allow NULL, which is what existing rows get.
    connection.execute("ALTER TABLE sync_records ADD COLUMN unanswered_writes_json TEXT NULL");
}

// Must follow the table steps, since an index may name a column that an older file gains only
// there: tasks.milestone_id arrives with version 6.
void createIndexes(SqlConnection& connection)
{
    for (std::string_view index : indexes) {
        // An index whose name exists is skipped, even if its definition here has changed.
        connection.execute(index);
    }
}

} // namespace schema
