#pragma once

#include "features/content/repository/content_repository.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/projects/service/drift_project_data_source.h"

class AppDatabase;
class ContentSyncCoordinator;
class UserSession;

// ContentRepository over the local database: each read checks the user, then runs one database
// job that reads the items, leaves out those pending cloud deletion and attaches each item's
// visible publications. It writes nothing.
class SessionContentRepository final : public ContentRepository {
public:
    SessionContentRepository(UserSession& session, const AppDatabase& database, ContentSyncCoordinator& sync);

    QCoro::Task<QList<ContentItem>> getAll() override;
    QCoro::Task<QList<ContentItem>> getForProject(QString projectId) override;

private:
    UserSession& session_;
    const AppDatabase& database_;
    ContentSyncCoordinator& sync_;
    DriftContentDataSource contents_;
    DriftProjectDataSource projects_;
};
