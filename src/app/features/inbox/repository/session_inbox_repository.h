#pragma once

#include "features/inbox/repository/inbox_repository.h"
#include "features/planning/repository/planning_collaborators.h"

// InboxRepository over the local database for the signed-in user: each operation checks the user,
// then runs one database job that writes the row and its outbox entry together (see
// inbox_item_writes), announces the changed kinds and starts a sync pass without waiting. Reads
// leave out the items whose delete waits for the push. Its jobs capture copies of the sync outbox,
// never the repository.
class SessionInboxRepository final : public InboxRepository, private PlanningRepositoryBase {
public:
    explicit SessionInboxRepository(PlanningCollaborators collaborators) : PlanningRepositoryBase(collaborators) {}

    QCoro::Task<QList<InboxItem>> getAll() override;
    QCoro::Task<std::optional<InboxItem>> getById(QString id) override;
    QCoro::Task<InboxItem> create(InboxItemInput input) override;
    QCoro::Task<InboxItem> update(InboxItem item) override;
    QCoro::Task<> remove(QString id) override;
};
