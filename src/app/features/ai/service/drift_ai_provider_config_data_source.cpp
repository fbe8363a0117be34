/*
 * Translates between AiProviderConfig and the rows of one table, always within one user's rows.
 * Reads go through toConfig, while insert and update share changeableColumns, so a column added
 * there is written by both. Update and delete pass their outcome to requireOneRow, which turns a
 * missing match into StateError. Clearing the default has no such check, so a user without
 * configurations is not a failure.
 */
#include "features/ai/service/drift_ai_provider_config_data_source.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/ai_provider_configs.h"
#include "core/database/user_rows.h"
#include "core/utils/errors.h"

namespace {

// Both times come back in UTC, whatever zone the saved config used.
AiProviderConfig toConfig(const AiProviderConfigRecord& row)
{
    return AiProviderConfig{
        .id = row.id,
        .userId = row.userId,
        .providerName = row.providerName,
        .providerType = fromStorage<AiProviderType>(row.providerType),
        .baseUrl = row.baseUrl,
        .model = row.model,
        .enabled = row.enabled,
        .isDefaultForContent = row.isDefaultForContent,
        .createdAt = instant::toUtcDateTime(row.createdAt),
        .updatedAt = instant::toUtcDateTime(row.updatedAt),
    };
}

// The columns that an update writes.
AiProviderConfigsCompanion changeableColumns(const AiProviderConfig& config)
{
    // Columns not set here stay out of an update, which is how id, owner and creation time survive
    // it. Insert has to add those three itself.
    AiProviderConfigsCompanion row;
    row.providerName = config.providerName;
    row.providerType = toStorage(config.providerType);
    row.baseUrl = config.baseUrl;
    row.model = config.model;
    row.enabled = config.enabled;
    row.isDefaultForContent = config.isDefaultForContent;
    row.updatedAt = instant::fromDateTime(config.updatedAt);
    return row;
}

// A row that belongs to another user fails just like one that does not exist, so callers cannot
// tell the two apart.
void requireOneRow(bool exactlyOne)
{
    if (!exactlyOne) {
        throw StateError(DriftAiProviderConfigDataSource::notFoundMessage);
    }
}

} // namespace

QList<AiProviderConfig> DriftAiProviderConfigDataSource::getAllForUser(SqlConnection& sql,
                                                                       const QString& userId) const
{
    // The flag is stored as 0 or 1, so descending order puts the default ahead of the names.
    const auto rows = sql.select<AiProviderConfigsTable>(
        "WHERE user_id = ? ORDER BY is_default_for_content DESC, provider_name ASC", userId);
    return user_rows::toModels(rows, toConfig);
}

std::optional<AiProviderConfig> DriftAiProviderConfigDataSource::getByIdForUser(SqlConnection& sql,
                                                                                const QString& id,
                                                                                const QString& userId) const
{
    return user_rows::readById<AiProviderConfigsTable>(sql, id, userId, toConfig);
}

std::optional<AiProviderConfig> DriftAiProviderConfigDataSource::getDefaultForUser(SqlConnection& sql,
                                                                                   const QString& userId) const
{
    // A default that is disabled gives none. The query has no order, so which row it returns is
    // certain only while the user has at most one enabled default.
    const auto row = sql.selectFirst<AiProviderConfigsTable>(
        "WHERE user_id = ? AND enabled = 1 AND is_default_for_content = 1 LIMIT 1", userId);
    return row ? std::optional(toConfig(*row)) : std::nullopt;
}

void DriftAiProviderConfigDataSource::insert(SqlConnection& sql, const AiProviderConfig& config) const
{
    AiProviderConfigsCompanion row = changeableColumns(config);
    row.id = config.id;
    row.userId = config.userId;
    row.createdAt = instant::fromDateTime(config.createdAt);
    sql.insert(row);
}

void DriftAiProviderConfigDataSource::update(SqlConnection& sql, const AiProviderConfig& config) const
{
    // Id and owner only select the row here. The update time is taken from the config, so the
    // caller must set it beforehand.
    requireOneRow(user_rows::update(sql, changeableColumns(config), config.id, config.userId));
}

void DriftAiProviderConfigDataSource::clearDefaultForUser(SqlConnection& sql, const QString& userId,
                                                          Instant now) const
{
    // Touches all the user's rows, including those that were not the default. When a new default
    // is being chosen, this has to run before that row is written, or it would clear the new flag
    // as well.
    AiProviderConfigsCompanion changes;
    changes.isDefaultForContent = false;
    changes.updatedAt = now;
    sql.update(changes, "WHERE user_id = ?", userId);
}

void DriftAiProviderConfigDataSource::deleteForUser(SqlConnection& sql, const QString& id,
                                                    const QString& userId) const
{
    // Deleting the same configuration a second time fails, because no row matches any more.
    requireOneRow(user_rows::remove<AiProviderConfigsTable>(sql, id, userId));
}
