#pragma once

#include "features/content/repository/content_source_repository.h"
#include "features/content/service/drift_content_data_source.h"

class AppDatabase;
class UserSession;

// ContentSourceRepository over the local database: one read job per call, for the current user.
class SessionContentSourceRepository final : public ContentSourceRepository {
public:
    SessionContentSourceRepository(UserSession& session, const AppDatabase& database)
        : session_(session), database_(database)
    {
    }

    QCoro::Task<std::optional<ContentSource>> getForContent(QString contentId) override;

private:
    UserSession& session_;
    const AppDatabase& database_;
    DriftContentDataSource contents_;
};
