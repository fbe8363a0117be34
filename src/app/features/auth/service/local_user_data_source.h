#pragma once

#include "core/utils/instant.h"
#include "features/auth/model/local_user.h"

#include <optional>

class SqlConnection;

// The "users" table as the user store sees it. Stateless; every call runs inside the caller's
// database job. It never returns one of the two reserved local users as the persisted cloud user.
class LocalUserDataSource {
public:
    // The most recently adopted cloud user, or none.
    std::optional<LocalUser> readPersistedCloudUser(SqlConnection& sql) const;
    // Inserts or refreshes the user's row (keeping its creation time) and makes sure the user has
    // a settings row with every default; both in one transaction.
    void upsertCloudUser(SqlConnection& sql, const LocalUser& user, Instant now) const;
};
