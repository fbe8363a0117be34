#pragma once

#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_metadata_store.h"

#include <QSet>
#include <QString>

#include <memory>

class Clock;
class SqlConnection;

// What recording a local change leaves for the UI thread once the caller's job has committed.
// Several combine with |=.
struct [[nodiscard]] LocalChangeReceipt {
    bool recorded = false;

    LocalChangeReceipt& operator|=(LocalChangeReceipt other)
    {
        recorded = recorded || other.recorded;
        return *this;
    }
};

// The half of the sync engine that runs inside a repository's database job: it records local
// changes for the push and tells which rows wait for their cloud delete. Every call is one or two
// statements on the connection of the caller's job, so a row and its outbox entry commit or roll
// back together.
//
// A small value (the metadata store, the clock, the remote-sync switch), fixed at construction and
// cheap to copy: jobs capture it by copy, so nothing they run on the database worker reaches the
// sync coordinator or any other QObject, and a job still running at teardown touches nothing the
// wiring list destroys. It starts no pass; that is the coordinator's `afterLocalChange`, on the UI
// thread, once the job has returned. Without remote sync it records nothing and hides nothing new.
class SyncOutbox {
public:
    SyncOutbox(std::shared_ptr<Clock> clock, bool remoteSyncEnabled);

    // Records `operation` of the record for the push (see local_change_merge.h); records nothing
    // without remote sync or for an id that is not a UUIDv7.
    LocalChangeReceipt markLocalChange(SqlConnection& sql, SyncOperation operation, const QString& resourceId,
                                       const QString& resourceType) const;
    // A publication written while its content item's first create has not been sent travels inside
    // that create (the content's record takes an update); otherwise the publication's own record
    // takes the change.
    LocalChangeReceipt notePublicationWrite(SqlConnection& sql, const QString& contentId, SyncOperation operation,
                                            const QString& publicationId) const;
    // Whether a removed publication of the content item must stay as a hidden tombstone until the
    // push (true) or may be deleted at once (false): true only with remote sync when the content
    // item has a record whose create has been sent.
    bool publicationUsesTombstone(SqlConnection& sql, const QString& contentId) const;

    // The ids of one kind whose delete waits for the push.
    QSet<QString> hiddenProjectIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::project); }
    QSet<QString> hiddenMilestoneIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::milestone); }
    QSet<QString> hiddenTaskIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::task); }
    QSet<QString> hiddenContentIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::content); }
    QSet<QString> hiddenPublicationIds(SqlConnection& sql) const
    {
        return hidden(sql, SyncResourceType::platformPublication);
    }
    QSet<QString> hiddenInboxIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::inboxItem); }

private:
    QSet<QString> hidden(SqlConnection& sql, const QString& resourceType) const;
    // Whether the item's first create has not gone yet. Once it went without an answer, the cloud
    // may hold the item with the publications it carried, so later changes need their own push.
    bool ridesInFirstCreate(SqlConnection& sql, const std::optional<SyncRecord>& content) const;

    std::shared_ptr<Clock> clock_;
    SyncMetadataStore store_;
    bool remoteSyncEnabled_;
};
