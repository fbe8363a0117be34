/*
 * Turns local changes, direct requests and due follow-ups into sync passes. They meet in
 * `enqueue`, whose serial queue leads to `runPass`: check the user and token, load and sort the
 * records, push, pull, announce, then schedule a follow-up. The two stop flags and the remembered
 * follow-up delay are shared by these steps, and the flags are read again after waits because they
 * can change meanwhile. The coordinator itself can go during a `co_await`, so a coroutine that
 * uses members afterwards holds a QPointer and tests it first.
 */
#include "features/sync/service/content_sync_coordinator.h"

#include "core/database/app_database.h"
#include "core/network/auth_exception.h"
#include "core/platform/clock.h"
#include "core/utils/detached_task.h"
#include "core/view_model/data_changes.h"
#include "features/sync/model/sync_failure_code.h"
#include "features/sync/service/sync_backoff.h"
#include "features/sync/service/sync_push_order.h"
#include "features/sync/service/sync_session.h"
#include "features/sync/service/sync_stages.h"
#include "features/sync/sync_log.h"

#include <QPointer>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// A failed record without an error code does not count as transient and stays failed.
bool isReopenable(const SyncRecord& record)
{
    return record.syncStatus == SyncStatus::failed && record.lastErrorCode
           && isRetryableFailureCode(*record.lastErrorCode);
}

// The records to push: the pending ones, and the failed ones whose failure was transient, which
// become pending again with their attempts and error cleared. One statement when none reopens.
std::vector<SyncRecord> reopenRetryableFailures(const SyncMetadataStore& store, SqlConnection& sql, Instant now)
{
    std::vector<SyncRecord> pending;
    for (SyncRecord& record : store.pending(sql, SyncMetadataStore::PendingScope::includeFailed)) {
        if (record.syncStatus == SyncStatus::failed) {
            // Skipped records are neither pushed nor rewritten, so a lasting failure keeps its
            // status and error.
            if (!isReopenable(record)) {
                continue;
            }
            // With the attempts back at 0 the backoff starts over: a record that failed after
            // several tries is treated like one that was never sent.
            record = record.copyWith(now, {.syncStatus = SyncStatus::pending, .attemptCount = 0,
                                           .clearLastErrorCode = true});
            // Saved in the same job that read the record, so the list handed to the push agrees
            // with the table.
            store.update(sql, record);
        }
        pending.push_back(std::move(record));
    }
    return pending;
}

// The first record from `from` on that is due at `now`; none when none is.
std::optional<SyncRecord> nextDue(const std::vector<SyncRecord>& records, std::size_t from, Instant now)
{
    // `from` may equal the size, as it does after the last record: the range is then empty and the
    // answer is none.
    const auto due = std::find_if(records.begin() + std::ptrdiff_t(from), records.end(),
                                  [now](const SyncRecord& record) { return isDueForPush(record, now); });
    return due != records.end() ? std::optional(*due) : std::nullopt;
}

} // namespace

// The members are initialised in the order the class declares them. `clock_` must stay ahead of
// `store_`, `outbox_` and `followUp_`, which are built from it; `dependencies.clock` has been
// moved from by then.
ContentSyncCoordinator::ContentSyncCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , database_(dependencies.database)
    , clock_(std::move(dependencies.clock))
    , session_(dependencies.session)
    , changes_(dependencies.changes)
    , kinds_(std::move(dependencies.kinds))
    , push_(std::move(dependencies.push))
    , pull_(std::move(dependencies.pull))
    , remoteSyncEnabled_(dependencies.remoteSyncEnabled)
    , closeClient_(std::move(dependencies.closeClient))
    , store_(clock_)
    , outbox_(clock_, remoteSyncEnabled_)
    , followUp_(*clock_)
{
    // A session that expired during a pass stops syncing until someone signs in again.
    connect(&session_, &SyncSession::userChanged, this, [this] {
        // A change to no user leaves the flag set, so a sign-out alone does not restart syncing.
        if (session_.currentUserId()) {
            sessionExpired_ = false;
        }
    });
    connect(&followUp_, &SyncFollowUp::due, this, &ContentSyncCoordinator::runFollowUp);
}

// Defined here because the header only forward-declares the push and pull stages, and a
// `unique_ptr` needs the complete type to delete its object.
ContentSyncCoordinator::~ContentSyncCoordinator() = default;

void ContentSyncCoordinator::afterLocalChange(LocalChangeReceipt receipt)
{
    if (receipt.recorded) {
        startDetached(syncNow());
    }
}

QCoro::Task<> ContentSyncCoordinator::syncNow()
{
    if (!remoteSyncEnabled_) {
        co_return;
    }
    co_await enqueue(true);
}

QCoro::Task<QHash<QString, SyncStatus>> ContentSyncCoordinator::contentStatuses() const
{
    return statusesOf(SyncResourceType::content);
}

QCoro::Task<QHash<QString, SyncStatus>> ContentSyncCoordinator::inboxStatuses() const
{
    return statusesOf(SyncResourceType::inboxItem);
}

QCoro::Task<QHash<QString, SyncStatus>> ContentSyncCoordinator::statusesOf(QString resourceType) const
{
    // The job captures a copy of the store instead of `this`, so the query does not depend on the
    // coordinator staying alive while it runs.
    const SyncMetadataStore store = store_;
    auto query = [store, resourceType](SqlConnection& sql) {
        QHash<QString, SyncStatus> statuses;
        for (const SyncRecord& record : store.forType(sql, resourceType)) {
            statuses.insert(record.resourceId, record.syncStatus);
        }
        return statuses;
    };
    co_return co_await database_.read(std::move(query));
}

QCoro::Task<std::optional<QString>> ContentSyncCoordinator::inboxConflictSnapshot(QString inboxItemId) const
{
    const SyncMetadataStore store = store_;
    auto query = [store, inboxItemId](SqlConnection& sql) -> std::optional<QString> {
        const std::optional<SyncRecord> record = store.read(sql, SyncResourceType::inboxItem, inboxItemId);
        if (!record || record->syncStatus != SyncStatus::conflict) {
            return std::nullopt;
        }
        return record->remoteSnapshotJson;
    };
    co_return co_await database_.read(std::move(query));
}

void ContentSyncCoordinator::dispose()
{
    // Makes a second call harmless: the client is closed at most once.
    if (disposed_) {
        return;
    }
    // Set before the client closes, so a pass that resumes because its request was cut off already
    // finds `stopped()` true.
    disposed_ = true;
    followUp_.cancel();
    // The callback is optional; calling an empty `std::function` would throw.
    if (closeClient_) {
        closeClient_();
    }
}

std::optional<QString> ContentSyncCoordinator::currentUserId() const
{
    return session_.currentUserId();
}

QCoro::Task<> ContentSyncCoordinator::enqueue(bool reopenFailures)
{
    QPointer<ContentSyncCoordinator> self(this);
    // The lambda only calls a static coroutine and is not one itself: parameters are copied into
    // the coroutine's frame, while captures would go away with the lambda.
    return passes_.run([self, reopenFailures] { return runPassIfAlive(self, reopenFailures); });
}

QCoro::Task<> ContentSyncCoordinator::runPassIfAlive(QPointer<ContentSyncCoordinator> self, bool reopenFailures)
{
    if (self) {
        co_await self->runPass(reopenFailures);
    }
}

QCoro::Task<> ContentSyncCoordinator::runPass(bool reopenFailures)
{
    QPointer<ContentSyncCoordinator> self(this);
    // Fixed for the whole pass: push and pull both work for this user, and the end of the pass
    // compares it with whoever is signed in then.
    const std::optional<QString> userId = currentUserId();
    if (stopped() || !userId) {
        co_return;
    }
    const bool ready = co_await readyForRemote();
    if (!self || !ready) {
        co_return;
    }
    std::vector<SyncRecord> records = co_await pendingRecords(reopenFailures);
    if (!self) {
        co_return;
    }
    sortForPush(records, kinds_);
    qCDebug(lcSync) << "pass:" << records.size() << "records to push";
    const std::optional<DataKinds> pushed = co_await pushAll(std::move(records), *userId);
    // None from the push ends the pass before the pull, with no announcement and no scheduling
    // from here.
    if (!self || !pushed) {
        co_return;
    }
    const DataKinds pulled = co_await pullChanges(*userId);
    if (!self) {
        co_return;
    }
    qCDebug(lcSync) << "pass ended; pushed a change:" << !pushed->isEmpty()
                    << "pulled a change:" << !pulled.isEmpty();
    // The pull may have met an expired session, or the user may have changed during the waits;
    // views of another user must not be told of this pass's changes.
    if (!stopped() && currentUserId() == userId) {
        changes_.announce(*pushed + pulled);
    }
    scheduleFollowUp();
}

// True lets the pass go on. A missing network gives false and a follow-up, a refused renewal gives
// false and ends the session, and any other AuthException leaves through the caller and fails the
// pass.
QCoro::Task<bool> ContentSyncCoordinator::readyForRemote()
{
    if (session_.hasAccessToken()) {
        co_return true;
    }
    QPointer<ContentSyncCoordinator> self(this);
    bool renewed = false;
    bool offline = false;
    try {
        renewed = co_await session_.refreshAccessToken();
    } catch (const AuthException& failure) {
        if (failure.code() != QLatin1String("network_unavailable")) {
            throw;
        }
        // Only noted here: the coordinator may have gone during the wait, so `self` is tested
        // before `followUp_` is touched.
        offline = true;
    }
    if (!self) {
        co_return false;
    }
    if (offline) {
        qCDebug(lcSync) << "pass: offline at token renewal, following up";
        followUp_.remember(syncBackoff(1));
        // Needed here because `runPass` returns on false before it reaches its own call.
        scheduleFollowUp();
        co_return false;
    }
    if (!renewed) {
        co_await expireSession();
    }
    co_return renewed;
}

QCoro::Task<std::vector<SyncRecord>> ContentSyncCoordinator::pendingRecords(bool reopenFailures)
{
    const SyncMetadataStore store = store_;
    // A follow-up pass leaves failed records alone, so it only reads. Reopening changes rows and
    // therefore goes through `write` below.
    if (!reopenFailures) {
        auto pending = [store](SqlConnection& sql) { return store.pending(sql); };
        co_return co_await database_.read(std::move(pending));
    }
    // The time is taken before the job starts, so all records reopened by it carry the same
    // instant.
    auto reopenAndPending = [store, now = clock_->now()](SqlConnection& sql) {
        return reopenRetryableFailures(store, sql, now);
    };
    co_return co_await database_.write(std::move(reopenAndPending));
}

QCoro::Task<std::optional<DataKinds>> ContentSyncCoordinator::pushAll(std::vector<SyncRecord> records,
                                                                      QString userId)
{
    QPointer<ContentSyncCoordinator> self(this);
    DataKinds changed;
    // Read by the last job of the push before, for the record it was told comes next.
    std::shared_ptr<SyncPushStart> started;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const SyncRecord& record = records[index];
        // Tested before each record, so a stop during the previous push keeps the rest from being
        // sent.
        if (stopped()) {
            co_return std::nullopt;
        }
        const Instant now = clock_->now();
        // A record still in its backoff does not hold up those behind it: its delay is remembered
        // for a follow-up and the loop moves on.
        if (!isDueForPush(record, now)) {
            followUp_.remember(syncBackoff(record.attemptCount));
            continue;
        }
        // `std::exchange` hands the started push over once and leaves null behind. With A and C
        // due and B still waiting, the push of A is told that C comes next; B is skipped without
        // touching `started`, which then reaches the push of C.
        SyncPushResult result =
            co_await push_->pushInLine(record, std::exchange(started, nullptr), nextDue(records, index + 1, now), userId);
        started = std::move(result.nextStarted);
        if (!self) {
            co_return std::nullopt;
        }
        if (result.followUpAfter) {
            followUp_.remember(*result.followUpAfter);
        }
        changed += result.changed;
        // Unlike an abort, which only ends this pass, this also sets the stop flag and signs the
        // user out.
        if (result.next == SyncPushResult::Next::sessionExpired) {
            co_await expireSession();
            co_return std::nullopt;
        }
        if (result.next == SyncPushResult::Next::abort || stopped()) {
            co_return std::nullopt;
        }
        // The stage's own answer saves a database read; the record is read back only when it gave
        // none.
        const bool changedRecord =
            result.changedRecord ? *result.changedRecord : co_await readBackChanged(record);
        // The read-back may have waited too, so the pointer is tested again before `kinds_` is
        // used.
        if (!self) {
            co_return std::nullopt;
        }
        if (changedRecord) {
            changed += kinds_.statusesShownAs(SyncKindKey(record.resourceType));
        }
    }
    co_return changed;
}

QCoro::Task<bool> ContentSyncCoordinator::readBackChanged(SyncRecord pushed) const
{
    auto reread = [store = store_, pushed](SqlConnection& sql) {
        return store.read(sql, pushed.resourceType, pushed.resourceId);
    };
    co_return pushChangedRecord(pushed, co_await database_.read(std::move(reread)));
}

QCoro::Task<DataKinds> ContentSyncCoordinator::pullChanges(QString userId)
{
    QPointer<ContentSyncCoordinator> self(this);
    DataKinds changed;
    bool expired = false;
    // Only an AuthException is absorbed, and it leaves `changed` empty; any other exception fails
    // the pass.
    try {
        changed = co_await pull_->pull(userId);
    } catch (const AuthException& failure) {
        // Any other refusal of the API ends the pull quietly; the next pass tries again.
        qCDebug(lcSync) << "pull failed:" << failure.code();
        expired = failure.code() == QLatin1String("session_expired");
    }
    // Done after the handler because C++ does not allow `co_await` inside a `catch` block.
    if (self && expired) {
        co_await expireSession();
    }
    co_return changed;
}

QCoro::Task<> ContentSyncCoordinator::expireSession()
{
    qCInfo(lcSync) << "session expired: sync stops and the user is signed out";
    // The flag goes up before the sign-out is awaited, so no pass gets past its first check
    // meanwhile. Set afterwards, it could undo the reset made for a user who signed in during the
    // wait.
    sessionExpired_ = true;
    followUp_.cancel();
    co_await session_.signOutExpiredSession();
}

void ContentSyncCoordinator::scheduleFollowUp()
{
    // None when no delay was remembered, and then no wait begins.
    const std::optional<std::chrono::milliseconds> delay = followUp_.takeRemembered();
    if (delay && !stopped()) {
        followUp_.waitAtMost(*delay);
    }
}

void ContentSyncCoordinator::runFollowUp()
{
    // The stop is checked again because it may have come while the delay ran. The pass goes
    // through the queue, behind one that is still running, and with `false` it reopens no
    // failures.
    if (!stopped()) {
        startDetached(enqueue(false));
    }
}
