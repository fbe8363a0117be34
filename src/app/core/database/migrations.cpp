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

// The steps, each named after what it changes.

const TableInfo& contentItems()
{
    return sql_table::info<ContentItemsTable>();
}

const TableInfo& tasks()
{
    return sql_table::info<TasksTable>();
}

void addTaskPriority(SqlConnection&, SchemaChanger& changer)
{
    changer.addColumn(tasks(), "priority");
}

void addProjectPlanning(SqlConnection&, SchemaChanger& changer)
{
    for (std::string_view column : {"progress", "start_date", "target_date", "tags_json"}) {
        changer.addColumn(sql_table::info<ProjectsTable>(), column);
    }
}

void addContentDescription(SqlConnection&, SchemaChanger& changer)
{
    changer.addColumn(contentItems(), "description");
}

void requireSupportedContentPlatform(SqlConnection& sql, SchemaChanger& changer)
{
    sql.execute("UPDATE content_items SET platform = ? WHERE platform IS NULL OR platform NOT IN (?, ?, ?)", "douyin",
                "douyin", "xiaohongshu", "wechat_channels");
    changer.rebuildTable(contentItems(), {"project_id", "subtitle", "content_type", "hook", "script", "visual_plan",
                                          "cover_title", "cover_subtitle", "topics_json", "planned_record_date"});
}

void addMilestonesAndTaskLinks(SqlConnection&, SchemaChanger& changer)
{
    changer.createTable(sql_table::info<MilestonesTable>());
    changer.rebuildTable(tasks(), {"content_id", "milestone_id"});
}

void addContentProject(SqlConnection&, SchemaChanger& changer)
{
    changer.addColumn(contentItems(), "project_id");
}

void addContentDetails(SqlConnection&, SchemaChanger& changer)
{
    for (std::string_view column : {"subtitle", "content_type", "hook", "script", "visual_plan", "cover_title",
                                    "cover_subtitle", "topics_json", "planned_record_date"}) {
        changer.addColumn(contentItems(), column);
    }
}

void addPlatformPublications(SqlConnection& sql, SchemaChanger& changer)
{
    changer.createTable(sql_table::info<PlatformPublicationsTable>());
    sql.execute("INSERT INTO platform_publications (id, user_id, content_id, platform, publish_status, "
                "planned_publish_time, actual_publish_time, original_url, platform_post_id, created_at, updated_at) "
                "SELECT ? || id, user_id, id, platform, "
                "CASE WHEN published_at IS NOT NULL OR stage = ? THEN ? ELSE ? END, "
                "planned_publish_at, published_at, NULL, NULL, created_at, updated_at FROM content_items",
                "legacy-publication-", "published", "published", "planned");
}

void clearTaskLinksOnDelete(SqlConnection&, SchemaChanger& changer)
{
    changer.rebuildTable(tasks());
}

void deriveContentPublishTimes(SqlConnection& sql, SchemaChanger&)
{
    sql.execute("UPDATE content_items SET published_at = (SELECT MIN(p.actual_publish_time) "
                "FROM platform_publications p WHERE p.content_id = content_items.id "
                "AND p.user_id = content_items.user_id AND p.actual_publish_time IS NOT NULL)");
}

void addContentSources(SqlConnection& sql, SchemaChanger& changer)
{
    changer.createTable(sql_table::info<ContentSourcesTable>());
    sql.execute("INSERT INTO content_sources (id, user_id, content_id, source_type, source_name, source_agent, "
                "original_url, raw_source_text, source_request_id, draft_fingerprint, created_at) "
                "SELECT ? || id, user_id, id, ?, ?, NULL, NULL, NULL, NULL, ? || id, created_at FROM content_items",
                "legacy-source-", "manual", "Ostrel", "legacy:");
}

// Older files may have a settings table of an earlier shape, or none, and may have an AI provider
// table of their own, which is kept as it is.
void completeSettingsAndAddAiProviders(SqlConnection& sql, SchemaChanger& changer)
{
    if (tableExists(sql, "app_settings")) {
        for (std::string_view column :
             {"default_content_type", "default_target_platforms_json", "default_duration_seconds", "default_language",
              "default_initial_status", "default_start_page", "content_writing_instructions"}) {
            addSettingsColumnIfMissing(sql, changer, column);
        }
    } else {
        changer.createTable(sql_table::info<AppSettingsTable>());
    }
    changer.createTable(sql_table::info<AiProviderConfigsTable>());
}

void addTeleprompterPreferences(SqlConnection&, SchemaChanger& changer)
{
    changer.createTable(sql_table::info<TeleprompterPreferencesTableTable>());
}

void addSyncTables(SqlConnection& sql, SchemaChanger&)
{
    schema::createSyncTables(sql);
}

void addUnansweredWrites(SqlConnection& sql, SchemaChanger&)
{
    schema::addUnansweredWritesColumn(sql);
}

void addInbox(SqlConnection&, SchemaChanger& changer)
{
    changer.createTable(sql_table::info<InboxItemsTable>());
}

void addConversionSessions(SqlConnection&, SchemaChanger& changer)
{
    changer.createTable(sql_table::info<ConversionSessionsTable>());
    changer.createTable(sql_table::info<DraftRevisionsTable>());
}

// One step of the upgrade: what brought files to `version`; files of an older version run it.
// A rebuild writes a table's current definition, so it also makes every later change to that
// table: such a later step names the version of the rebuild in `rebuiltAt`, and the files older
// than that, which went through the rebuild, skip it.
struct UpgradeStep {
    int version;
    int rebuiltAt;
    void (*apply)(SqlConnection&, SchemaChanger&);

    constexpr bool appliesTo(int fileVersion) const { return fileVersion < version && fileVersion >= rebuiltAt; }
};

constexpr int noRebuild = 0;

// In the order they run; a version may take several steps when they apply to different files. A
// schema change adds its step at the end and raises schema::version, as the check below demands.
constexpr std::array upgradeSteps{
    // tasks get a priority
    UpgradeStep{2, noRebuild, addTaskPriority},
    // projects get progress, start and target dates and tags
    UpgradeStep{3, noRebuild, addProjectPlanning},
    // content items get a description
    UpgradeStep{4, noRebuild, addContentDescription},
    // an item's platform becomes required and one of the supported three: others become douyin (the
    // rebuild writes the current definition, so it also brings the columns of versions 7 and 8)
    UpgradeStep{5, noRebuild, requireSupportedContentPlatform},
    // milestones appear, and tasks link to a milestone and a content item (the rebuild writes the
    // current definition, so it also makes the change of version 9)
    UpgradeStep{6, noRebuild, addMilestonesAndTaskLinks},
    // content items belong to a project
    UpgradeStep{7, 5, addContentProject},
    // content items get their details: subtitle, type, hook, script, visual plan, cover, topics, record date
    UpgradeStep{8, 5, addContentDetails},
    // items are published per target platform; each existing item gets one publication, on its platform
    UpgradeStep{8, noRebuild, addPlatformPublications},
    // a task's links to a milestone or a content item clear when that is deleted
    UpgradeStep{9, 6, clearTaskLinksOnDelete},
    // an item's publish time is its earliest publication's
    UpgradeStep{10, noRebuild, deriveContentPublishTimes},
    // each item has an origin record; existing ones count as made by hand
    UpgradeStep{11, noRebuild, addContentSources},
    // settings get the content defaults, and AI providers can be configured
    UpgradeStep{12, noRebuild, completeSettingsAndAddAiProviders},
    // teleprompter preferences are kept per user
    UpgradeStep{13, noRebuild, addTeleprompterPreferences},
    // local changes wait in an outbox; the change feed's cursors are kept
    UpgradeStep{14, noRebuild, addSyncTables},
    // the inbox of raw material
    UpgradeStep{15, noRebuild, addInbox},
    // inbox items are converted with AI help, in sessions of numbered drafts
    UpgradeStep{16, noRebuild, addConversionSessions},
    // the outbox remembers the writes whose answers never came, so a write the cloud applied is
    // recognised when it is sent again (files that got the sync tables at version 14 or later)
    UpgradeStep{17, 14, addUnansweredWrites},
};

constexpr bool stepsRunInVersionOrderUpToTheCurrentOne()
{
    for (std::size_t i = 0; i < upgradeSteps.size(); ++i) {
        const UpgradeStep& step = upgradeSteps[i];
        if (step.rebuiltAt >= step.version || (i > 0 && upgradeSteps[i - 1].version > step.version)) {
            return false;
        }
    }
    return upgradeSteps.back().version == schema::version;
}
static_assert(stepsRunInVersionOrderUpToTheCurrentOne());

void upgradeSchema(SqlConnection& sql, int from)
{
    SchemaChanger changer(sql);
    for (const UpgradeStep& step : upgradeSteps) {
        if (step.appliesTo(from)) {
            step.apply(sql, changer);
        }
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
