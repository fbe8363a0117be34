#pragma once

#include "features/auth/repository/user_repository.h"

#include <QList>

#include <stdexcept>

// The user store until the database arrives in these tests: the persisted user, the upserts made,
// and failures on demand.
class MemoryUserRepository final : public UserRepository {
public:
    QCoro::Task<std::optional<LocalUser>> readPersistedCloudUser() override
    {
        if (failReads) {
            throw std::runtime_error("the database is locked");
        }
        // A copy: GCC 12 moves from a member named in co_return.
        co_return std::optional<LocalUser>(persisted);
    }

    QCoro::Task<LocalUser> upsertCloudUser(LocalUser user) override
    {
        if (failWrites) {
            throw std::runtime_error("the database is full");
        }
        upserts.append(user);
        persisted = user;
        co_return user;
    }

    std::optional<LocalUser> persisted;
    QList<LocalUser> upserts;
    bool failReads = false;
    bool failWrites = false;
};
