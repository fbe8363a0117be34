#include "features/sync/service/sync_push_record.h"

#include "core/database/app_database.h"
#include "core/id/uuid_v7.h"
#include "core/platform/clock.h"
#include "features/sync/cloud_wire.h"
#include "features/sync/model/sync_failure_code.h"
#include "features/sync/service/sync_backoff.h"
#include "features/sync/service/sync_push_answers.h"
#include "features/sync/sync_log.h"

namespace {

using Next = SyncPushResult::Next;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

bool isAcceptedWrite(int status)
{
    return status == 200 || status == 201;
}

bool isRefusal(int status)
{
    return status == 404 || status == 409;
}

// A parent whose own first create has not reached the server yet.
bool isPendingCreate(const SyncMetadataStore& store, SqlConnection& sql, const SyncKindKey& kind,
                     const std::optional<QString>& id)
{
    if (!id || !isUuidV7(*id)) {
        return false;
    }
    const std::optional<SyncRecord> parent = store.read(sql, kind.name(), *id);
    return parent && parent->isPendingCreate();
}

// The version of a 409's server copy when it is newer than the one a delete was sent against.
std::optional<qint64> newerVersionIn(const ApiHttpResult& answer, qint64 sent)
{
    const std::optional<qint64> version = json::integerAt(answer.resource().value_or(Json()), "version");
    return version == sent ? std::nullopt : version;
}

// What the push starts from, read in one job: the record as stored now and the user's row.
struct PushStart {
    std::optional<SyncRecord> current;
    std::optional<PushRow> row;
    // Leaves the record untouched: it waits for a parent or its children, it is no longer pending,
    // or its row belongs to another user of this device.
    bool leave = false;
};

PushStart readPushStart(SqlConnection& sql, const SyncMetadataStore& store, const SyncKind& kind,
                        const SyncRecord& record, const QString& userId)
{
    PushStart start;
    start.current = store.read(sql, record.resourceType, record.resourceId);
    if (!start.current || start.current->syncStatus != SyncStatus::pending) {
        start.leave = true;
        return start;
    }
    start.row = kind.readRow(sql, record.resourceId, userId, start.current->serverVersion);
    if (!start.row) {
        // Another account's change waits for that account's own pass.
        start.leave = kind.belongsToAnotherUser(sql, record.resourceId, userId);
        return start;
    }
    start.leave = start.current->pendingOperation == SyncOperation::remove && start.row->deleteWaits;
    for (const auto& [parentKind, parentId] : start.row->parents) {
        start.leave = start.leave || isPendingCreate(store, sql, parentKind, parentId);
    }
    return start;
}

} // namespace

SyncRecordPush::SyncRecordPush(std::shared_ptr<SyncPushServices> services, std::shared_ptr<const SyncKind> kind,
                               SyncRecord record, QString userId)
    : services_(std::move(services))
    , kind_(std::move(kind))
    , rules_(kind_->rules)
    , record_(std::move(record))
    , userId_(std::move(userId))
{
}

QCoro::Task<SyncPushResult> SyncRecordPush::run()
{
    auto readStart = [store = services_->store, kind = kind_, record = record_, userId = userId_](SqlConnection& sql) {
        return readPushStart(sql, store, *kind, record, userId);
    };
    PushStart start = co_await read(std::move(readStart));
    if (start.leave) {
        co_return SyncPushResult{};
    }
    record_ = std::move(*start.current);
    row_ = std::move(start.row);
    const SyncOperation operation = record_.pendingOperation.value_or(SyncOperation::update);
    if (operation == SyncOperation::remove && kind_->remove) {
        co_return co_await pushDelete();
    }
    if (!row_) {
        co_return co_await dropRecord();
    }
    co_return co_await pushWrite(operation);
}

QCoro::Task<SyncPushResult> SyncRecordPush::afterAuthFailure(QString code)
{
    if (code == QLatin1String("session_expired")) {
        SyncPushResult expired;
        expired.next = Next::sessionExpired;
        co_return expired;
    }
    if (!statusFromFailureCode(code)) {
        SyncPushResult retried = co_await retry(code);
        retried.next = Next::abort;
        co_return retried;
    }
    co_return co_await fail(code);
}

QCoro::Task<SyncPushResult> SyncRecordPush::pushWrite(SyncOperation operation)
{
    if (operation == SyncOperation::create || !record_.serverVersion) {
        if (operation != SyncOperation::create && rules_.updateNeedsVersion) {
            co_return co_await fail(QStringLiteral("missing_version"));
        }
        ApiHttpResult created = co_await send(kind_->create(*row_));
        co_return co_await readWriteAnswer(std::move(created));
    }
    ApiHttpResult patched = co_await send(kind_->patch(record_.resourceId, *row_->patchBody));
    co_return co_await readWriteAnswer(std::move(patched));
}

QCoro::Task<SyncPushResult> SyncRecordPush::pushDelete()
{
    if (!row_ && (rules_.dropsDeleteWithoutRow || !record_.serverVersion)) {
        co_return co_await dropRecord();
    }
    std::optional<qint64> version = record_.serverVersion;
    if (!version && rules_.createsBeforeVersionlessDelete) {
        // The server never saw the record: create it to learn the version the delete needs.
        ApiHttpResult created = co_await send(kind_->create(*row_));
        if (!isAcceptedWrite(created.statusCode)) {
            co_return co_await readWriteAnswer(std::move(created));
        }
        const qint64 learnt = versionOf(created.json);
        // Kept, so a delete that has to be tried again does not create the record a second time.
        RecordChange keepVersion = [learnt](const SyncRecord& current, Instant now) {
            return withServerVersion(current, learnt, now);
        };
        co_await rewrite(std::move(keepVersion));
        version = learnt;
    }
    co_return co_await sendDelete(version.value_or(1));
}

QCoro::Task<SyncPushResult> SyncRecordPush::sendDelete(qint64 version)
{
    for (int resends = 0;; ++resends) {
        ApiHttpResult answer = co_await send(kind_->remove(record_.resourceId, version));
        if (isSuccess(answer.statusCode)) {
            co_return co_await acceptDelete();
        }
        const std::optional<qint64> newer = newerVersionIn(answer, version);
        if (answer.statusCode != 409 || !newer || resends >= rules_.deleteResends) {
            co_return co_await readDeleteRefusal(std::move(answer));
        }
        version = *newer;
    }
}

QCoro::Task<SyncPushResult> SyncRecordPush::readWriteAnswer(ApiHttpResult answer)
{
    if (isAcceptedWrite(answer.statusCode)) {
        co_return co_await accept(std::move(answer));
    }
    if (isRefusal(answer.statusCode)) {
        co_return co_await conflict(answer);
    }
    co_return co_await classify(answer);
}

QCoro::Task<SyncPushResult> SyncRecordPush::readDeleteRefusal(ApiHttpResult answer)
{
    const bool conflicts = answer.statusCode == 409 || (answer.statusCode == 404 && rules_.deleteNotFoundIsConflict);
    if (conflicts) {
        co_return co_await conflict(answer);
    }
    co_return co_await classify(answer);
}

QCoro::Task<SyncPushResult> SyncRecordPush::accept(ApiHttpResult answer)
{
    const qint64 version = versionOf(answer.json);
    const std::optional<SyncRecordRef> touched = rules_.writeTouches && row_ ? row_->touches : std::nullopt;
    auto job = [store = services_->store, kinds = services_->kinds, now = services_->clock->now(), kind = kind_,
                pushed = record_, userId = userId_, version, touched,
                answer = std::move(answer.json)](SqlConnection& sql) {
        const SyncRecord current = store.read(sql, pushed.resourceType, pushed.resourceId).value_or(pushed);
        store.update(sql, acceptedWrite(current, version, pushed.localRevision, now));
        if (kind->afterAcceptedWrite) {
            kind->afterAcceptedWrite(sql, pushed.resourceId, userId, answer);
        }
        if (touched) {
            kinds.recompute(sql, *touched, userId);
        }
        return true;
    };
    co_await write(std::move(job));
    co_return SyncPushResult{};
}

QCoro::Task<SyncPushResult> SyncRecordPush::acceptDelete()
{
    const std::optional<SyncRecordRef> touched = row_ ? row_->touches : std::nullopt;
    auto job = [store = services_->store, kinds = services_->kinds, kind = kind_, pushed = record_, userId = userId_,
                touched](SqlConnection& sql) {
        kind->deleteRow(sql, pushed.resourceId, userId);
        store.remove(sql, pushed.resourceType, pushed.resourceId);
        if (touched) {
            kinds.recompute(sql, *touched, userId);
        }
        return true;
    };
    co_await write(std::move(job));
    co_return SyncPushResult{};
}

QCoro::Task<SyncPushResult> SyncRecordPush::conflict(const ApiHttpResult& answer)
{
    std::optional<Json> remote = answer.resource();
    if (!remote && rules_.conflictKeepsWholeAnswer) {
        remote = answer.json;
    }
    RecordChange conflicted = [remote](const SyncRecord& current, Instant now) {
        return conflictedPush(current, remote, now);
    };
    co_await rewrite(std::move(conflicted));
    co_return SyncPushResult{};
}

QCoro::Task<SyncPushResult> SyncRecordPush::classify(const ApiHttpResult& answer)
{
    QString code = failureCodeOf(answer);
    if (isRetryableHttpStatus(answer.statusCode)) {
        co_return co_await retry(std::move(code));
    }
    co_return co_await fail(std::move(code));
}

QCoro::Task<SyncPushResult> SyncRecordPush::retry(QString code)
{
    qCDebug(lcSync).noquote() << "push:" << record_.resourceType << "to be retried:" << code;
    RecordChange retry = [code](const SyncRecord& current, Instant now) { return retriedPush(current, code, now); };
    const SyncRecord retried = co_await rewrite(std::move(retry));
    SyncPushResult result;
    if (retried.syncStatus == SyncStatus::pending) {
        result.followUpAfter = syncBackoff(retried.attemptCount);
    }
    co_return result;
}

QCoro::Task<SyncPushResult> SyncRecordPush::fail(QString code)
{
    qCDebug(lcSync).noquote() << "push:" << record_.resourceType << "failed:" << code;
    RecordChange failed = [code](const SyncRecord& current, Instant now) { return failedPush(current, code, now); };
    co_await rewrite(std::move(failed));
    co_return SyncPushResult{};
}

QCoro::Task<SyncPushResult> SyncRecordPush::dropRecord()
{
    auto job = [store = services_->store, pushed = record_](SqlConnection& sql) {
        store.remove(sql, pushed.resourceType, pushed.resourceId);
        return true;
    };
    co_await write(std::move(job));
    co_return SyncPushResult{};
}

QCoro::Task<SyncRecord> SyncRecordPush::rewrite(RecordChange change)
{
    auto job = [store = services_->store, now = services_->clock->now(), pushed = record_,
                change = std::move(change)](SqlConnection& sql) {
        const SyncRecord current = store.read(sql, pushed.resourceType, pushed.resourceId).value_or(pushed);
        const SyncRecord next = change(current, now);
        store.update(sql, next);
        return next;
    };
    co_return co_await write(std::move(job));
}

template <typename Job>
QCoro::Task<std::invoke_result_t<Job&, SqlConnection&>> SyncRecordPush::read(Job job)
{
    auto result = co_await services_->database.read(std::move(job));
    ensureAlive();
    co_return result;
}

template <typename Job>
QCoro::Task<std::invoke_result_t<Job&, SqlConnection&>> SyncRecordPush::write(Job job)
{
    auto result = co_await services_->database.write(std::move(job));
    ensureAlive();
    co_return result;
}

QCoro::Task<ApiHttpResult> SyncRecordPush::send(QCoro::Task<ApiHttpResult> request)
{
    ApiHttpResult answer = co_await std::move(request);
    ensureAlive();
    qCDebug(lcSync).noquote() << "push:" << record_.resourceType << "answered" << answer.statusCode;
    co_return answer;
}

void SyncRecordPush::ensureAlive() const
{
    if (services_->abandoned) {
        throw SyncPushAbandoned{};
    }
}
