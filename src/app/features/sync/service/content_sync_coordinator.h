#pragma once

#include "core/utils/serial_queue.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_applied_signal.h"
#include "features/sync/service/sync_follow_up.h"
#include "features/sync/service/sync_kinds.h"
#include "features/sync/service/sync_metadata_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
class SqlConnection;
class SyncPullStage;
class SyncPushStage;
class SyncSession;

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

// The local-first sync engine. Repositories write their rows first and record each change in the
// outbox here; a sync pass later pushes the recorded changes, pulls the change feed into the same
// tables and fires `appliedSignal` so the list view models reload.
//
// Recording a change has two halves, both here. The outbox write is a synchronous call on the
// connection of the repository's own database job, so the row and its outbox entry commit or roll
// back together; what follows on the UI thread (starting a pass without waiting) is
// `afterLocalChange`, called with the job's receipt once the job has returned:
//
//   auto job = [&](SqlConnection& sql) {
//       tasks.insert(sql, task);
//       progress.recalculateProject(sql, projectId, userId);
//       auto recorded = sync.markLocalChange(sql, SyncOperation::create, task.id, SyncResourceType::task);
//       return std::pair{task, recorded};
//   };
//   const auto [created, receipt] = co_await transactions.runInTransaction(std::move(job));
//   sync.afterLocalChange(receipt);   // never waits; a failed pass is caught and logged
//
// A job that records several changes combines their receipts with |= and calls `afterLocalChange`
// once. The synchronous calls (`markLocalChange`, `notePublicationWrite`,
// `publicationUsesTombstone`, the hidden-id queries) run on the database worker and read nothing
// that the UI thread changes: only the store, the clock and the remote-sync switch, which is fixed
// at construction. List and lookup jobs call the hidden-id queries inside their own read job to
// leave out rows whose delete waits for the push. Everything else runs on the UI thread.
//
// Passes run one at a time, in the order `syncNow` queued them; each `syncNow` ends with its own
// pass, and a failed pass does not block later ones. A pass needs a signed-in user and an access
// token (renewing it once when missing), reopens failed records whose failure was transient (only
// passes queued by `syncNow`), pushes the pending records that are due in push order, pulls the
// feed, and notifies when something changed and the same user is still signed in. Records not due
// yet and retried pushes leave one follow-up pass, the earliest due; a missing network at renewal
// retries after 500 ms.
//
// Stopping: an expired session met during a pass (renewal refused, "session_expired" from the push
// or the pull) stops passes and signs the user out through the session; the stop ends when the
// session has a user again. `dispose` stops for good, drops every listener of `appliedSignal` and
// closes the coordinator's HTTP client. A stopped coordinator pushes, pulls, notifies and follows
// up nothing, while recording and queries keep working. Without remote sync (endpoints not
// configured) nothing is ever recorded and `syncNow` ends at once.
class ContentSyncCoordinator : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        const AppDatabase& database;
        std::shared_ptr<Clock> clock;
        SyncSession& session;
        // The synced kinds; they put the pending records in push order.
        SyncKinds kinds;
        std::unique_ptr<SyncPushStage> push;
        std::unique_ptr<SyncPullStage> pull;
        // Whether the cloud endpoints are configured; fixed for the coordinator's life.
        bool remoteSyncEnabled = false;
        // Closes the HTTP client of the coordinator's own API client.
        std::function<void()> closeClient;
    };

    explicit ContentSyncCoordinator(Dependencies dependencies, QObject* parent = nullptr);
    ~ContentSyncCoordinator() override;

    // In the caller's job. Records `operation` of the record for the push (see
    // local_change_merge.h); records nothing without remote sync or for an id that is not a UUIDv7.
    LocalChangeReceipt markLocalChange(SqlConnection& sql, SyncOperation operation, const QString& resourceId,
                                       const QString& resourceType) const;
    // In the caller's job. A publication written while its content item waits for its first push
    // travels inside that create (the content's record takes an update); otherwise the
    // publication's own record takes the change.
    LocalChangeReceipt notePublicationWrite(SqlConnection& sql, const QString& contentId, SyncOperation operation,
                                            const QString& publicationId) const;
    // In the caller's job. Whether a removed publication of the content item must stay as a
    // hidden tombstone until the push (true) or may be deleted at once (false): true only with
    // remote sync when the content item has a record that is not a pending create.
    bool publicationUsesTombstone(SqlConnection& sql, const QString& contentId) const;

    // In the caller's job: the ids of one kind whose delete waits for the push.
    QSet<QString> hiddenProjectIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::project); }
    QSet<QString> hiddenMilestoneIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::milestone); }
    QSet<QString> hiddenTaskIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::task); }
    QSet<QString> hiddenContentIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::content); }
    QSet<QString> hiddenPublicationIds(SqlConnection& sql) const
    {
        return hidden(sql, SyncResourceType::platformPublication);
    }
    QSet<QString> hiddenInboxIds(SqlConnection& sql) const { return hidden(sql, SyncResourceType::inboxItem); }

    // After the job that recorded the changes: starts a pass without waiting when anything was
    // recorded.
    void afterLocalChange(LocalChangeReceipt receipt);

    // Queues a pass (reopening transient failures) and ends when that pass has ended, with its
    // failure. Ends at once without remote sync.
    [[nodiscard]] QCoro::Task<> syncNow();

    // The sync status of every content item and inbox item that has a record.
    [[nodiscard]] QCoro::Task<QHash<QString, SyncStatus>> contentStatuses() const;
    [[nodiscard]] QCoro::Task<QHash<QString, SyncStatus>> inboxStatuses() const;
    // The server's copy of an inbox item in conflict; none when the item is not in conflict.
    [[nodiscard]] QCoro::Task<std::optional<QString>> inboxConflictSnapshot(QString inboxItemId) const;

    SyncAppliedSignal& appliedSignal() { return appliedSignal_; }

    void dispose();

private:
    QSet<QString> hidden(SqlConnection& sql, const QString& resourceType) const;
    QCoro::Task<QHash<QString, SyncStatus>> statusesOf(QString resourceType) const;

    bool stopped() const { return disposed_ || sessionExpired_; }
    std::optional<QString> currentUserId() const;
    QCoro::Task<> enqueue(bool reopenFailures);
    // Passes wait in the queue; the coordinator may be gone by the time one's turn comes.
    static QCoro::Task<> runPassIfAlive(QPointer<ContentSyncCoordinator> self, bool reopenFailures);
    QCoro::Task<> runPass(bool reopenFailures);
    QCoro::Task<bool> readyForRemote();
    QCoro::Task<std::vector<SyncRecord>> pendingRecords(bool reopenFailures);
    // True when a push changed a record; none when the pass must end at once.
    QCoro::Task<std::optional<bool>> pushAll(std::vector<SyncRecord> records, QString userId);
    QCoro::Task<bool> pullChanges(QString userId);
    QCoro::Task<> expireSession();
    void scheduleFollowUp();
    void runFollowUp();

    const AppDatabase& database_;
    std::shared_ptr<Clock> clock_;
    SyncSession& session_;
    const SyncKinds kinds_;
    std::unique_ptr<SyncPushStage> push_;
    std::unique_ptr<SyncPullStage> pull_;
    const bool remoteSyncEnabled_;
    std::function<void()> closeClient_;
    const SyncMetadataStore store_;
    SyncAppliedSignal appliedSignal_;
    SyncFollowUp followUp_;
    SerialQueue passes_;
    bool disposed_ = false;
    bool sessionExpired_ = false;
};
