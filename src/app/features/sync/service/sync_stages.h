#pragma once

#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// How the push stage starts the push of one record; its own type.
struct SyncPushStart;

// How the push of one record lets its pass go on.
struct SyncPushResult {
    enum class Next {
        goOn,           // push the next record
        abort,          // end the pass at once: no further push, no pull, no notification
        sessionExpired, // the same, and the coordinator stops and signs the user out
    };

    Next next = Next::goOn;
    // A retried record offers the backoff of its new attempt count for the follow-up pass.
    std::optional<std::chrono::milliseconds> followUpAfter;
    // What views show of the rows the push changed locally; the record's own status is not among
    // them (see `changedRecord`).
    DataKinds changed{};
    // Whether the push changed its record (pushChangedRecord), when the stage knows it from its own
    // last job; none: the coordinator reads the record back to judge, in a job of its own.
    std::optional<bool> changedRecord{};
    // The start of the push of the record named next (SyncPushStage::pushInLine), when the stage
    // read it in this push's last job; the pass hands it to that push.
    std::shared_ptr<SyncPushStart> nextStarted{};
};

// Whether a push changed the record it was handed (`before`): the record is gone, no longer
// pending, or at another server version. Its status is shown then.
inline bool pushChangedRecord(const SyncRecord& before, const std::optional<SyncRecord>& after)
{
    return !after || after->syncStatus != SyncStatus::pending || after->serverVersion != before.serverVersion;
}

// The push stage of a sync pass: sends one pending record's local row to the cloud with the
// operation it names and reads the answer into the record. The coordinator hands it the records
// of `pending` in push order, one at a time, each as read at the start of the pass, and learns
// from the result (or by reading the record back) whether the push changed it. The stage:
// - leaves a record that waits for its parent untouched (no attempt, no follow-up) and goes on;
// - answers `sessionExpired` for AuthException "session_expired" (it does not sign out itself);
// - retries a record for "network_unavailable" or "missing_access_token" and answers `abort`;
// - throws any failure it does not handle (database, malformed answer): the pass fails with it.
// It runs on the UI thread and may be interleaved with local changes of the record it pushes. A
// stage is destroyed with its coordinator, possibly while a push waits, so it guards its resume
// points.
class SyncPushStage {
public:
    virtual ~SyncPushStage() = default;
    [[nodiscard]] virtual QCoro::Task<SyncPushResult> push(SyncRecord record, QString userId) = 0;
    // `push` in a pass that goes on with `next` (none after the last record) unless this push ends
    // it, from `started` when the push before read this one's start (SyncPushResult::nextStarted).
    // A stage may start the push of `next` in the last job of this one. By default a plain `push`.
    [[nodiscard]] virtual QCoro::Task<SyncPushResult> pushInLine(SyncRecord record,
                                                                 std::shared_ptr<SyncPushStart> /*started*/,
                                                                 std::optional<SyncRecord> /*next*/, QString userId)
    {
        return push(std::move(record), std::move(userId));
    }
};

// The pull stage of a sync pass: pulls the user's change feed into the local tables after the
// push, and gives what views show of all it changed (nothing for changes that were skipped or that
// the rows held already). AuthException "session_expired" makes the
// coordinator stop and sign the user out, other AuthExceptions are dropped by the pass, anything
// else fails the pass. It guards its resume points like the push stage.
class SyncPullStage {
public:
    virtual ~SyncPullStage() = default;
    [[nodiscard]] virtual QCoro::Task<DataKinds> pull(QString userId) = 0;
};
