#pragma once

#include "core/utils/serial_queue.h"
#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_follow_up.h"
#include "features/sync/service/sync_kinds.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_outbox.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
class DataChanges;
class SyncPullStage;
class SyncPushStage;
class SyncSession;

// The local-first sync engine. Repositories write their rows first and record each change in the
// outbox; a sync pass later pushes the recorded changes, pulls the change feed into the same
// tables and announces what views show of all it changed (DataChanges), so the view models that
// show it reload.
//
// Recording a change has two halves. The outbox write runs inside the repository's own database
// job, through a copy of `outbox()` the job captures (a value, never this QObject), so the row and
// its outbox entry commit or roll back together; what follows on the UI thread (starting a pass
// without waiting) is `afterLocalChange`, called with the job's receipt once the job has returned:
//
//   auto job = [tasks, progress, outbox = sync.outbox(), task](SqlConnection& sql) {
//       tasks.insert(sql, task);
//       progress.recalculateProject(sql, task.projectId, task.userId);
//       auto recorded = outbox.markLocalChange(sql, SyncOperation::create, task.id, SyncResourceType::task);
//       return std::pair{task, recorded};
//   };
//   const auto [created, receipt] = co_await transactions.runInTransaction(std::move(job));
//   changes.announce({taskDataKind, projectDataKind});
//   sync.afterLocalChange(receipt);   // never waits; a failed pass is caught and logged
//
// A job that records several changes combines their receipts with |= and calls `afterLocalChange`
// once. List and lookup jobs ask the outbox copy they captured for the hidden ids, to leave out
// rows whose delete waits for the push. Everything else runs on the UI thread.
//
// Passes run one at a time, in the order `syncNow` queued them; each `syncNow` ends with its own
// pass, and a failed pass does not block later ones. A pass needs a signed-in user and an access
// token (renewing it once when missing), reopens failed records whose failure was transient (only
// passes queued by `syncNow`), pushes the pending records that are due in push order, pulls the
// feed, and announces what changed while the same user is still signed in: the rows a push's
// follow-up rewrote (a project's progress after a pushed task delete), the statuses views show of
// the records it changed (a pushed content item turning synced), and what the pull changed, but not
// a pulled copy the rows held already. Records not due yet and retried pushes leave one follow-up
// pass, the earliest due; a missing network at renewal retries after 500 ms.
//
// Stopping: an expired session met during a pass (renewal refused, "session_expired" from the push
// or the pull) stops passes and signs the user out through the session; the stop ends when the
// session has a user again. `dispose` stops for good and closes the coordinator's HTTP client. A
// stopped coordinator pushes, pulls, announces and follows up nothing, while recording and queries
// keep working. Without remote sync (endpoints not configured) nothing is ever recorded and
// `syncNow` ends at once.
class ContentSyncCoordinator : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        const AppDatabase& database;
        std::shared_ptr<Clock> clock;
        SyncSession& session;
        // Where a pass announces what it changed; it must outlive the coordinator.
        DataChanges& changes;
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

    // The outbox over this coordinator's clock and remote-sync switch, for repositories to copy
    // into their jobs.
    const SyncOutbox& outbox() const { return outbox_; }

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

    void dispose();

private:
    QCoro::Task<QHash<QString, SyncStatus>> statusesOf(QString resourceType) const;

    bool stopped() const { return disposed_ || sessionExpired_; }
    std::optional<QString> currentUserId() const;
    QCoro::Task<> enqueue(bool reopenFailures);
    // Passes wait in the queue; the coordinator may be gone by the time one's turn comes.
    static QCoro::Task<> runPassIfAlive(QPointer<ContentSyncCoordinator> self, bool reopenFailures);
    QCoro::Task<> runPass(bool reopenFailures);
    QCoro::Task<bool> readyForRemote();
    QCoro::Task<std::vector<SyncRecord>> pendingRecords(bool reopenFailures);
    // What views show of all the pushes changed; none when the pass must end at once.
    QCoro::Task<std::optional<DataKinds>> pushAll(std::vector<SyncRecord> records, QString userId);
    // For a stage that did not tell: whether the push changed the record, read back in a job.
    QCoro::Task<bool> readBackChanged(SyncRecord pushed) const;
    QCoro::Task<DataKinds> pullChanges(QString userId);
    QCoro::Task<> expireSession();
    void scheduleFollowUp();
    void runFollowUp();

    const AppDatabase& database_;
    std::shared_ptr<Clock> clock_;
    SyncSession& session_;
    DataChanges& changes_;
    const SyncKinds kinds_;
    std::unique_ptr<SyncPushStage> push_;
    std::unique_ptr<SyncPullStage> pull_;
    const bool remoteSyncEnabled_;
    std::function<void()> closeClient_;
    const SyncMetadataStore store_;
    const SyncOutbox outbox_;
    SyncFollowUp followUp_;
    SerialQueue passes_;
    bool disposed_ = false;
    bool sessionExpired_ = false;
};
