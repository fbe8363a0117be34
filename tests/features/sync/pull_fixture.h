#pragma once

#include "cloud_fixture.h"
#include "features/planning/planning_fixture.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_pull.h"
#include "sync_kind_list.h"

#include <QStringList>

#include <optional>

// The pull stage of user A over a fresh two-user database, reading the fake cloud's change feed
// over loopback HTTP. The helpers play another device (`put`, `remove`) and read both sides.
struct PullFixture : CloudFixture {
    PullFixture();

    // One pull, run to its end, and what it changed; its failure is rethrown unchanged.
    DataKinds pull();
    std::optional<QString> cursor() const;

    Json put(const QString& kind, Json resource) { return resources().putRemote(userId, kind, std::move(resource)); }
    void remove(const QString& kind, const QString& id) { resources().deleteRemote(userId, kind, id); }
    // The feed pages the stage asked for, by their "cursor" query ("" for the first page).
    QStringList feedCursorsAsked();

    std::optional<SyncRecord> record(const QString& kind, const QString& id) const;
    void insertRecord(const SyncRecord& record) const;
    // A record whose local change waits: `status` with an update based on `serverVersion`.
    SyncRecord waitingRecord(const QString& kind, const QString& id, SyncStatus status, qint64 serverVersion) const;

    // "id|title" of every local row of a table with a title column (projects: their name), and of
    // the fake's live resources of that kind, both sorted by id.
    QStringList local(const QString& table) const;
    QStringList remote(const QString& kind);

    PlanningDatabase db;
    SyncMetadataStore store{clock};
    SyncRemotes remotes{api};
    SyncKinds kinds = createSyncKinds(remotes, clock);
    SyncPull stage;
};

// Resources in their cloud form, as another device makes them (no version or times: the fake adds
// them). Links are given only where named.
Json projectResource(const QString& id);
Json milestoneResource(const QString& id, const QString& projectId);
Json taskResource(const QString& id, const std::optional<QString>& projectId = std::nullopt,
                  const QString& title = QStringLiteral("Film the intro"));
Json contentResource(const QString& id, const QList<PlatformPublication>& publications = {});
Json inboxResource(const QString& id);
Json sessionResource(const QString& id, const QString& inboxItemId);
