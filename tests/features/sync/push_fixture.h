#pragma once

#include "cloud_fixture.h"
#include "core/database/sql_connection.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "sync_fixture.h"
#include "sync_kind_list.h"

#include <QStringList>

// The real push stage in a coordinator, against the fake cloud over loopback HTTP, for user A of a
// database that holds users A and B; with `realPull` the real pull stage too. Local changes are
// made as a repository makes them: the row write and its outbox entry in one job (no pass is
// started by them).
struct PushFixture : CloudFixture {
    static inline const QString otherUserId = PlanningDatabase::userB;

    explicit PushFixture(bool realPull = false);

    const AppDatabase& database() const { return *sync.database; }
    const SyncMetadataStore& store() const { return sync.store; }

    // Runs `write(sql)` and records `operation` of (kind, id), in one write job.
    template <typename Write>
    void change(SyncOperation operation, const QString& kind, const QString& id, Write write)
    {
        // No pass starts: each test runs its passes itself.
        (void)writeNow(database(), [&, outbox = sync.sync().outbox()](SqlConnection& sql) {
            write(sql);
            return outbox.markLocalChange(sql, operation, id, kind);
        });
    }
    // Records `operation` without touching a row (a tombstoned delete).
    void mark(SyncOperation operation, const QString& kind, const QString& id);

    // One full pass, as `syncNow` runs it.
    void runPass();
    std::optional<SyncRecord> record(const QString& kind, const QString& id) { return sync.record(kind, id); }
    // "METHOD /path" of every API request since the last call.
    QStringList newCalls();
    // The JSON body of the last request of `method` to `path`.
    Json lastBody(const QByteArray& method, const QString& path);

    // Fails the test when a key of `body` (but "version" and the content's embedded lists) has
    // another value in the user's cloud copy, or when the cloud holds none.
    void expectCloudHolds(const QString& kind, const QString& id, const Json& body);

    SyncRemotes remotes{api};
    SyncFixture sync;

    DriftProjectDataSource projects;
    DriftMilestoneDataSource milestones;
    DriftTaskDataSource tasks;
    DriftContentDataSource contentItems;
    DriftInboxLocalDataSource inboxItems;
    DriftConversionLocalDataSource sessions;

private:
    qsizetype seenCalls_ = 0;
};

// The ids of the push tests' records: fixed UUIDv7 values, one per role.
namespace push_ids {
inline const QString project = uuid(1);
inline const QString milestone = uuid(2);
inline const QString task = uuid(3);
inline const QString content = uuid(4);
inline const QString inboxItem = uuid(5);
inline const QString session = uuid(6);
} // namespace push_ids

Q_DECLARE_METATYPE(SyncStatus)
Q_DECLARE_METATYPE(SyncOperation)

// A content item without links, so it stands alone in the database.
ContentItem standaloneContent(const QString& id, const QString& userId = CloudFixture::userId);
InboxItem standaloneInboxItem(const QString& id);
