#pragma once

#include "features/auth/repository/user_repository.h"
#include "features/auth/service/local_user_data_source.h"

class AppDatabase;
class Clock;

// The user store over the local database: one job per call.
class LocalUserRepository final : public UserRepository {
public:
    LocalUserRepository(AppDatabase& database, Clock& clock);

    QCoro::Task<std::optional<LocalUser>> readPersistedCloudUser() override;
    QCoro::Task<LocalUser> upsertCloudUser(LocalUser user) override;

private:
    AppDatabase& database_;
    Clock& clock_;
    LocalUserDataSource users_;
};
