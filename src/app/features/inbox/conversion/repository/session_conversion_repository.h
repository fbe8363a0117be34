#pragma once

#include "features/inbox/conversion/repository/conversion_repository.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/planning/repository/planning_collaborators.h"

// ConversionRepository over the local database: each operation checks the user, then runs one
// database job that reads the session, checks its state and writes its rows with their outbox
// entries; after a recorded change it announces the changed kinds and starts a sync pass without
// waiting. Its jobs capture copies of the stateless data source and of the sync outbox, never the
// repository.
class SessionConversionRepository final : public ConversionRepository, private PlanningRepositoryBase {
public:
    explicit SessionConversionRepository(PlanningCollaborators collaborators) : PlanningRepositoryBase(collaborators)
    {
    }

    QCoro::Task<std::optional<ConversionSession>> getActiveForInbox(QString inboxItemId) override;
    QCoro::Task<std::optional<ConversionSession>> getById(QString id) override;
    QCoro::Task<ConversionSession> create(QString inboxItemId, ContentDraft draft) override;
    QCoro::Task<ConversionSession> addRevision(QString sessionId, ContentDraft draft, std::optional<QString> instruction,
                                               DraftRevisionSource source) override;
    QCoro::Task<ConversionSession> restoreRevision(QString sessionId, QString revisionId) override;
    QCoro::Task<ConversionSession> complete(QString sessionId, QString contentId) override;
    QCoro::Task<ConversionSession> cancel(QString sessionId) override;
    QCoro::Task<QString> confirm(QString sessionId, PreparedContentDraft draft) override;

private:
    QCoro::Task<ConversionSession> changeStatus(QString sessionId, ConversionSessionStatus target,
                                                std::optional<QString> contentId);

    DriftConversionLocalDataSource conversions_;
};
