#pragma once

#include "features/content/repository/content_repository.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/sync/service/sync_outbox.h"

class AppDatabase;
class UserSession;

// ContentRepository over the local database: each read checks the user, then runs one database
// job that reads the items, leaves out those pending cloud deletion and attaches each item's
// visible publications. It writes nothing. Its jobs capture copies of the data sources and of the
// sync outbox, never the repository.
class SessionContentRepository final : public ContentRepository {
public:
    SessionContentRepository(UserSession& session, const AppDatabase& database, SyncOutbox outbox);

    QCoro::Task<QList<ContentItem>> getAll() override;
    QCoro::Task<QList<ContentItem>> getForProject(QString projectId) override;
    QCoro::Task<std::optional<ContentItem>> getById(QString id) override;

private:
    UserSession& session_;
    const AppDatabase& database_;
    const SyncOutbox outbox_;
    DriftContentDataSource contents_;
};
