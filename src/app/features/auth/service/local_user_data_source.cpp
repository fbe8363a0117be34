/*
 * Reads and writes cloud users in the users table over a connection the caller supplies.
 */
#include "features/auth/service/local_user_data_source.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/app_settings.h"
#include "core/database/tables/users.h"

std::optional<LocalUser> LocalUserDataSource::readPersistedCloudUser(SqlConnection& sql) const
{
    // Orders by update time, so adopting an older user again through upsertCloudUser makes that
    // user the one restored.
    const std::optional<UserRecord> row = sql.selectFirst<UsersTable>(
        "WHERE id NOT IN (?, ?) ORDER BY updated_at DESC LIMIT 1", "local-user-a", "local-user-b");
    if (!row) {
        return std::nullopt;
    }
    return LocalUser{row->id, row->displayName, row->avatarLabel};
}

void LocalUserDataSource::upsertCloudUser(SqlConnection& sql, const LocalUser& user, Instant now) const
{
    sql.transaction([&](SqlConnection& connection) {
        // An existing row is left alone here and refreshed by the update below. Replacing it
        // instead would lose its creation time.
        connection.insert(UsersCompanion::insert(user.id, user.displayName, user.avatarLabel, now, now),
                          InsertMode::ignoreExisting);
        // Creation time stays unset here, so the update does not touch it.
        UsersCompanion refreshed;
        refreshed.displayName = user.displayName;
        refreshed.avatarLabel = user.avatarLabel;
        refreshed.updatedAt = now;
        connection.update(refreshed, "WHERE id = ?", user.id);
        connection.insert(AppSettingsCompanion::insert(user.id, now), InsertMode::ignoreExisting);
    });
}
