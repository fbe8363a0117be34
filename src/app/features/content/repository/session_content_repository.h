#pragma once

#include "features/content/repository/content_repository.h"
#include "features/content/service/content_actual_publish_date_service.h"
#include "features/content/service/content_platform_mirror_service.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/planning/repository/planning_collaborators.h"
#include "features/tasks/service/drift_task_data_source.h"

// ContentRepository over the local database: each operation checks the user, then runs one database
// job that checks ownership, normalises the input and writes the item, its publications, its origin
// record, its adopted tasks and the derived fields together with their outbox entries, all in one
// transaction. After a recorded change it starts a sync pass without waiting; a repeated draft
// request asks for one too. Its jobs capture copies of the stateless data sources and services and
// of the sync outbox, never the repository.
class SessionContentRepository final : public ContentRepository, private PlanningRepositoryBase {
public:
    explicit SessionContentRepository(PlanningCollaborators collaborators) : PlanningRepositoryBase(collaborators) {}

    QCoro::Task<QList<ContentItem>> getAll() override;
    QCoro::Task<std::optional<ContentItem>> getById(QString id) override;
    QCoro::Task<QList<ContentItem>> getForProject(QString projectId) override;
    QCoro::Task<ContentItem> create(ContentCreateInput input) override;
    QCoro::Task<ContentIngestionResult> createFromDraft(ContentDraft draft, QString fingerprint) override;
    QCoro::Task<ContentItem> updateAsset(QString id, ContentAssetInput input) override;
    QCoro::Task<ContentItem> setStage(QString id, ContentStage stage) override;
    QCoro::Task<> remove(QString id) override;

private:
    DriftContentDataSource contents_;
    DriftTaskDataSource tasks_;
    ContentPlatformMirrorService platformMirror_;
    ContentActualPublishDateService publishDates_;
};
