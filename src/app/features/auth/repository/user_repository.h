#pragma once

#include "features/auth/model/local_user.h"

#include <QCoro/QCoroTask>

#include <optional>

// The device's copy of the cloud users that signed in here, so a signed-in user can be restored
// without network.
class UserRepository {
public:
    virtual ~UserRepository() = default;

    // The most recently adopted cloud user; never one of the reserved local users.
    [[nodiscard]] virtual QCoro::Task<std::optional<LocalUser>> readPersistedCloudUser() = 0;
    // Stores the user (a new one gets its default settings row) and returns it unchanged.
    [[nodiscard]] virtual QCoro::Task<LocalUser> upsertCloudUser(LocalUser user) = 0;
};
