/*
 * Computes the next stored state of a sync record from the outcome of a push, as copies that leave
 * the record passed in unchanged. An accepted write ends synced or goes back to pending, depending
 * on whether the revision sent is still the current one. Failures add to the attempt count, which
 * an accepted write resets to zero; a conflict leaves the count alone.
 */
#include "features/sync/service/sync_push_answers.h"

#include "core/network/ostrel_api_client.h"
#include "features/sync/model/sync_failure_code.h"

namespace {

// Retryable answers get this many attempts before the record fails; transient failures get any
// number.
constexpr int attemptLimit = 5;

SyncOperation operationAfterAcceptedWrite(const SyncRecord& current)
{
    // The create just went through: what follows is at most an update, or the delete itself.
    const SyncOperation operation = current.pendingOperation.value_or(SyncOperation::update);
    // A delete stays a delete; a create, an update or no pending operation at all becomes an
    // update, so the record is not created twice.
    return operation == SyncOperation::create ? SyncOperation::update : operation;
}

} // namespace

QString failureCodeOf(const ApiHttpResult& answer)
{
    return answer.errorCode().value_or(QStringLiteral("http_%1").arg(answer.statusCode));
}

SyncRecord acceptedWrite(const SyncRecord& current, qint64 version, std::optional<qint64> revisionSent, Instant now)
{
    SyncRecordChanges changes{.serverVersion = version,
                              .attemptCount = 0,
                              .clearLastErrorCode = true,
                              .clearRemoteSnapshot = true};
    // Sent at revision 3 and still at 3, the record is synced; if an edit moved it to 4 meanwhile,
    // it stays pending.
    if (!revisionSent || current.localRevision != *revisionSent) {
        changes.syncStatus = SyncStatus::pending;
        changes.pendingOperation = operationAfterAcceptedWrite(current);
    } else {
        changes.syncStatus = SyncStatus::synced;
        changes.clearPendingOperation = true;
    }
    return current.copyWith(now, changes);
}

SyncRecord withServerVersion(const SyncRecord& current, qint64 version, Instant now)
{
    return current.copyWith(now, {.serverVersion = version});
}

SyncRecord retriedPush(const SyncRecord& current, const QString& code, Instant now)
{
    const int attempts = current.attemptCount + 1;
    // With 4 attempts stored this one is the fifth, so a code that yields a status fails the
    // record; a code without one never does, however high the count.
    const bool exhausted = attempts >= attemptLimit && statusFromFailureCode(code).has_value();
    SyncRecordChanges changes{.lastErrorCode = code, .lastAttemptAt = now, .attemptCount = attempts};
    if (exhausted) {
        changes.syncStatus = SyncStatus::failed;
    }
    return current.copyWith(now, changes);
}

SyncRecord failedPush(const SyncRecord& current, const QString& code, Instant now)
{
    return current.copyWith(now, {.syncStatus = SyncStatus::failed,
                                  .lastErrorCode = code,
                                  .lastAttemptAt = now,
                                  .attemptCount = current.attemptCount + 1});
}

SyncRecord conflictedPush(const SyncRecord& current, const std::optional<Json>& remote, Instant now)
{
    // The pending operation is not among the changes, so the local change survives the conflict.
    SyncRecordChanges changes{.syncStatus = SyncStatus::conflict};
    if (remote) {
        changes.remoteSnapshotJson = QString::fromUtf8(json::serialize(*remote));
        changes.serverVersion = json::integerAt(*remote, "version");
    }
    return current.copyWith(now, changes);
}
