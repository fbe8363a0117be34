#include "core/database/migrations.h"

#include "core/database/schema.h"
#include "core/database/schema_changer.h"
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
#include "core/utils/errors.h"

#include <array>
#include <string>

namespace {

// The content columns that version 8 added (and that a version-4 table gains by its rebuild).
constexpr std::array<std::string_view, 9> contentColumnsOfVersion8{
    "subtitle", "content_type", "hook", "script", "visual_plan", "cover_title", "cover_subtitle", "topics_json",
    "planned_record_date"};

constexpr std::array<std::string_view, 7> settingsColumnsOfVersion12{
    "default_content_type", "default_target_platforms_json", "default_duration_seconds", "default_language",
    "default_initial_status", "default_start_page", "content_writing_instructions"};

int storedVersion(SqlConnection& sql)
{
    return int(sql.selectRows("PRAGMA user_version").front().get<qint64>(u"user_version"));
}

bool tableExists(SqlConnection& sql, std::string_view name)
{
    return !sql.selectRows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? LIMIT 1", name).empty();
}

// Only app_settings grew columns that older files may or may not have.
void addSettingsColumnIfMissing(SqlConnection& sql, SchemaChanger& changer, std::string_view column)
{
    for (const SqlRow& existing : sql.selectRows("PRAGMA table_info(app_settings)")) {
        if (existing.get<QString>(u"name") == QLatin1String(column.data(), qsizetype(column.size()))) {
            return;
        }
    }
    changer.addColumn(sql_table::info<AppSettingsTable>(), column);
}

// Before version 5 the primary platform could be missing or outside the supported three.
void rewriteLegacyPlatforms(SqlConnection& sql)
{
    sql.execute("UPDATE content_items SET platform = ? WHERE platform IS NULL OR platform NOT IN (?, ?, ?)", "douyin",
                "douyin", "xiaohongshu", "wechat_channels");
}

// One publication per content item made before publications existed.
void insertLegacyPublications(SqlConnection& sql)
{
    sql.execute("INSERT INTO platform_publications (id, user_id, content_id, platform, publish_status, "
                "planned_publish_time, actual_publish_time, original_url, platform_post_id, created_at, updated_at) "
                "SELECT ? || id, user_id, id, platform, "
                "CASE WHEN published_at IS NOT NULL OR stage = ? THEN ? ELSE ? END, "
                "planned_publish_at, published_at, NULL, NULL, created_at, updated_at FROM content_items",
                "legacy-publication-", "published", "published", "planned");
}

// An item's publish time is the earliest actual publish time of its publications.
void backFillPublishedAt(SqlConnection& sql)
{
    sql.execute("UPDATE content_items SET published_at = (SELECT MIN(p.actual_publish_time) "
                "FROM platform_publications p WHERE p.content_id = content_items.id "
                "AND p.user_id = content_items.user_id AND p.actual_publish_time IS NOT NULL)");
}

// One origin record per content item made before origin records existed.
void insertLegacySources(SqlConnection& sql)
{
    sql.execute("INSERT INTO content_sources (id, user_id, content_id, source_type, source_name, source_agent, "
                "original_url, raw_source_text, source_request_id, draft_fingerprint, created_at) "
                "SELECT ? || id, user_id, id, ?, ?, NULL, NULL, NULL, NULL, ? || id, created_at FROM content_items",
                "legacy-source-", "manual", "Ostrel", "legacy:");
}

void verifyForeignKeyIntegrity(SqlConnection& sql)
{
    QStringList violations;
    for (const SqlRow& violation : sql.selectRows("PRAGMA foreign_key_check")) {
        const auto rowid = violation.get<std::optional<qint64>>(u"rowid");
        violations << QStringLiteral("%1(rowid: %2) -> %3")
                          .arg(violation.get<QString>(u"table"),
                               rowid ? QString::number(*rowid) : QStringLiteral("unknown"),
                               violation.get<QString>(u"parent"));
    }
    if (!violations.isEmpty()) {
        throw StateError(QStringLiteral("Database migration failed foreign key integrity check: ")
                         + violations.join(QStringLiteral(", ")));
    }
}

void createSchema(SqlConnection& sql)
{
    SchemaChanger changer(sql);
    for (const TableInfo* table : schema::tables()) {
        changer.createTable(*table);
    }
    schema::createSyncTables(sql);
    schema::createIndexes(sql);
}

void upgradeSchema(SqlConnection& sql, int from)
{
    SchemaChanger changer(sql);
    const TableInfo& tasks = sql_table::info<TasksTable>();
    const TableInfo& projects = sql_table::info<ProjectsTable>();
    const TableInfo& contentItems = sql_table::info<ContentItemsTable>();

    if (from < 2) {
        changer.addColumn(tasks, "priority");
    }
    if (from < 3) {
        for (std::string_view column : {"progress", "start_date", "target_date", "tags_json"}) {
            changer.addColumn(projects, column);
        }
    }
    if (from < 4) {
        changer.addColumn(contentItems, "description");
    }
    if (from < 5) {
        rewriteLegacyPlatforms(sql);
        changer.rebuildTable(contentItems, {"project_id", "subtitle", "content_type", "hook", "script", "visual_plan",
                                            "cover_title", "cover_subtitle", "topics_json", "planned_record_date"});
    }
    if (from < 6) {
        changer.createTable(sql_table::info<MilestonesTable>());
        changer.rebuildTable(tasks, {"content_id", "milestone_id"});
    }
    if (from >= 5 && from <= 6) {
        changer.addColumn(contentItems, "project_id");
    }
    if (from >= 5 && from <= 7) {
        for (std::string_view column : contentColumnsOfVersion8) {
            changer.addColumn(contentItems, column);
        }
    }
    if (from < 8) {
        changer.createTable(sql_table::info<PlatformPublicationsTable>());
        insertLegacyPublications(sql);
    }
    if (from >= 6 && from <= 8) {
        changer.rebuildTable(tasks);
    }
    if (from < 10) {
        backFillPublishedAt(sql);
    }
    if (from < 11) {
        changer.createTable(sql_table::info<ContentSourcesTable>());
        insertLegacySources(sql);
    }
    if (from < 12) {
        if (tableExists(sql, "app_settings")) {
            for (std::string_view column : settingsColumnsOfVersion12) {
                addSettingsColumnIfMissing(sql, changer, column);
            }
        } else {
            changer.createTable(sql_table::info<AppSettingsTable>());
        }
        if (!tableExists(sql, "ai_provider_configs")) {
            changer.createTable(sql_table::info<AiProviderConfigsTable>());
        }
    }
    if (from < 13) {
        changer.createTable(sql_table::info<TeleprompterPreferencesTableTable>());
    }
    if (from < 14) {
        schema::createSyncTables(sql);
    }
    if (from < 15) {
        changer.createTable(sql_table::info<InboxItemsTable>());
    }
    if (from < 16) {
        changer.createTable(sql_table::info<ConversionSessionsTable>());
        changer.createTable(sql_table::info<DraftRevisionsTable>());
    }
    schema::createIndexes(sql);
    verifyForeignKeyIntegrity(sql);
}

} // namespace

namespace migrations {

void prepareSchema(SqlConnection& connection)
{
    const int version = storedVersion(connection);
    if (version > schema::version) {
        throw StateError(QStringLiteral("The database file has schema version %1, newer than version %2 of this "
                                        "build; it is left untouched.")
                             .arg(version)
                             .arg(schema::version));
    }
    if (version != schema::version) {
        connection.transaction([version](SqlConnection& sql) {
            if (version == 0) {
                createSchema(sql);
            } else {
                upgradeSchema(sql, version);
            }
            sql.execute("PRAGMA user_version = " + std::to_string(schema::version));
        });
    }
    connection.execute("PRAGMA foreign_keys = ON");
}

} // namespace migrations
