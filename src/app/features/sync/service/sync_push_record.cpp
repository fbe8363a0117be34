/*
 * Pushes one local change to the server and settles its record by the answer, as a coroutine
 * alternating between database jobs and requests. `run` takes or reads the start and goes on to
 * pushWrite, pushDelete or dropRecord; an answer ends in accept, acceptDelete, conflict, retry or
 * fail. Every wait on the database or the network goes through `write` or `send`, which check for
 * abandonment before the push goes on. Jobs capture copies of what they need instead of the push
 * itself. The two accepting jobs also read the next push's start, which saves that push a job of
 * its own.
 */
#include "features/sync/service/sync_push_record.h"

#include "core/database/app_database.h"
#include "core/platform/clock.h"
#include "features/sync/cloud_wire.h"
#include "features/sync/model/sync_failure_code.h"
#include "features/sync/service/own_writes.h"
#include "features/sync/service/sync_backoff.h"
#include "features/sync/service/sync_push_answers.h"
#include "features/sync/sync_log.h"

namespace {

using Next = SyncPushResult::Next;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// Narrower than isSuccess because accept reads the version out of the body. A 204 therefore
// completes a delete, but as the answer to a write it goes to classify.
bool isAcceptedWrite(int status)
{
    return status == 200 || status == 201;
}

// For a write, a 404 is a conflict just as a 409 is; for a delete, sendDelete takes it as done.
bool isRefusal(int status)
{
    return status == 404 || status == 409;
}

// The server's copy in a 409 that names the version it is at; none for any other answer.
std::optional<Json> refusedCopy(const ApiHttpResult& answer)
{
    std::optional<Json> copy = answer.statusCode == 409 ? answer.resource() : std::nullopt;
    // Callers pass the copy straight to versionOf, so a copy without an integer version counts as
    // none.
    if (!copy || !json::integerAt(*copy, "version")) {
        return std::nullopt;
    }
    return copy;
}

} // namespace

std::shared_ptr<SyncPushStart> SyncRecordPush::NextStart::operator()(SqlConnection& sql) const
{
    if (!kind || !record) {
        return nullptr;
    }
    // startPush may save an unanswered write, so it runs in a transaction nested in the job's: if
    // it throws, that save alone is undone.
    auto read = [this](SqlConnection& savepoint) { return startPush(savepoint, store, *kind, *record, userId); };
    try {
        return std::make_shared<SyncPushStart>(sql.transaction(read));
    } catch (...) {
        // The job's own writes stand; the next push starts in a job of its own and meets this there.
        return nullptr;
    }
}

// The order of the members in the class matters here: rules_ reads the kind_ already set, and
// handed_ copies `record` before record_ moves it away. `kind` must not be null.
SyncRecordPush::SyncRecordPush(std::shared_ptr<SyncPushServices> services, std::shared_ptr<const SyncKind> kind,
                               SyncRecord record, QString userId, std::optional<SyncRecord> next)
    : services_(std::move(services))
    , kind_(std::move(kind))
    , rules_(kind_->rules)
    , handed_(record)
    , record_(std::move(record))
    , userId_(std::move(userId))
    , next_(std::move(next))
{
}

QCoro::Task<SyncPushResult> SyncRecordPush::run(std::shared_ptr<SyncPushStart> started)
{
    // A start read for a different record is set aside and a fresh one read. Type and id are
    // compared, not the revision.
    const bool startedBefore = started && started->isFor(record_);
    SyncPushStart start = startedBefore ? std::move(*started) : co_await readStart();
    if (start.leave) {
        left(start.current);
        co_return SyncPushResult{};
    }
    // startPush sets `leave` whenever the stored record is missing, so `current` holds a value
    // from here on.
    record_ = std::move(*start.current);
    row_ = std::move(start.row);
    unansweredWrites_ = std::move(start.unansweredWrites);
    const SyncOperation operation = record_.pendingOperation.value_or(SyncOperation::update);
    // A kind without a remote delete pushes a pending delete as an ordinary write of the row.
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
        // Only `next` is replaced, so a follow-up delay set by retry stays in the result.
        SyncPushResult retried = co_await retry(code);
        retried.next = Next::abort;
        co_return retried;
    }
    co_return co_await fail(code);
}

QCoro::Task<SyncPushResult> SyncRecordPush::pushWrite(SyncOperation operation)
{
    const bool create = sendsCreate(record_);
    // Such an update fails without a request. startPush applies the same test to updates, so no
    // unanswered write was remembered for it.
    if (create && operation != SyncOperation::create && rules_.updateNeedsVersion) {
        co_return co_await fail(QStringLiteral("missing_version"));
    }
    ApiHttpResult answer = co_await sendWrite(create);
    co_return co_await readWriteAnswer(std::move(answer), create);
}

QCoro::Task<SyncPushResult> SyncRecordPush::pushDelete()
{
    // With neither a row nor a version there is nothing to create the record from and so no way to
    // learn the version: the record is dropped without a request. With a version, the delete can
    // still go out without a row, unless the kind's rules drop it.
    if (!row_ && (rules_.dropsDeleteWithoutRow || !record_.serverVersion)) {
        co_return co_await dropRecord();
    }
    std::optional<qint64> version = record_.serverVersion;
    if (!version) {
        // The server never gave a version: create the record to learn the one the delete needs (a
        // create applied earlier whose answer was lost is recognised in the refusal).
        ApiHttpResult created = co_await sendWrite(true);
        if (isAcceptedWrite(created.statusCode)) {
            version = versionOf(created.json);
        } else if (const std::optional<Json> copy = ownCopyIn(created, true)) {
            version = versionOf(*copy);
        } else {
            // Any other answer is treated as that of a write, and this push sends no delete.
            co_return co_await readWriteAnswer(std::move(created), true);
        }
        // Kept, so a delete that has to be tried again does not create the record a second time.
        RecordChange keepVersion = [learnt = *version](const SyncRecord& current, Instant now) {
            return withServerVersion(current, learnt, now);
        };
        // This clears the stored unanswered writes, but unansweredWrites_ keeps its copy, which
        // sendDelete still compares against.
        co_await rewrite(std::move(keepVersion), WritesAnswered::yes);
    }
    co_return co_await sendDelete(*version);
}

// Needs row_, and for a patch its patchBody too. Both callers come here only with a row.
QCoro::Task<ApiHttpResult> SyncRecordPush::sendWrite(bool create)
{
    if (create) {
        co_return co_await send(kind_->create(*row_));
    }
    co_return co_await send(kind_->patch(record_.resourceId, *row_->patchBody));
}

QCoro::Task<SyncPushResult> SyncRecordPush::sendDelete(qint64 version)
{
    // Counts the resends after someone else's change. With deleteResends at 1, a delete sent at
    // version 4 and refused with version 5 goes again at 5; a refusal with version 6 is then read
    // as final. Catching up with an own write is not counted but happens once at most, so the loop
    // sends no more than deleteResends + 2 requests.
    int resends = 0;
    bool ownCopySeen = false;
    for (;;) {
        ApiHttpResult answer = co_await send(kind_->remove(record_.resourceId, version));
        // 404: the record is gone, by this delete sent before or by another device's.
        if (isSuccess(answer.statusCode) || answer.statusCode == 404) {
            co_return co_await acceptDelete();
        }
        const std::optional<Json> copy = refusedCopy(answer);
        // A refusal naming the version just sent gives nothing new to send, so it is not tried
        // again.
        const bool movedOn = copy && versionOf(*copy) != version;
        if (movedOn && !ownCopySeen && isOwnWrite(unansweredWrites_, currentForm(), *copy)) {
            // An update of this device whose answer was lost moved the version on.
            ownCopySeen = true;
        } else if (!movedOn || resends++ >= rules_.deleteResends) {
            co_return co_await readDeleteRefusal(std::move(answer));
        }
        version = versionOf(*copy);
    }
}

QCoro::Task<SyncPushResult> SyncRecordPush::readWriteAnswer(ApiHttpResult answer, bool create)
{
    if (isAcceptedWrite(answer.statusCode)) {
        co_return co_await accept(std::move(answer.json), record_.localRevision);
    }
    if (const std::optional<Json> copy = refusedCopy(answer)) {
        // The write was applied before, its answer lost: accepted as if that answer had come.
        if (holdsSent(*copy, sentForm(*row_, create))) {
            co_return co_await accept(*copy, record_.localRevision);
        }
        if (holdsUnansweredWrite(unansweredWrites_, *copy)) {
            // The server holds an older send, so its version is taken over but the revision of the
            // present row is not reported as sent.
            co_return co_await accept(*copy, std::nullopt);
        }
    }
    if (isRefusal(answer.statusCode)) {
        co_return co_await conflict(answer);
    }
    co_return co_await classify(answer);
}

QCoro::Task<SyncPushResult> SyncRecordPush::readDeleteRefusal(ApiHttpResult answer)
{
    // A 404 does not get this far, as sendDelete has already taken it as a finished delete.
    if (answer.statusCode == 409) {
        co_return co_await conflict(answer);
    }
    co_return co_await classify(answer);
}

QCoro::Task<SyncPushResult> SyncRecordPush::accept(Json answer, std::optional<qint64> revisionSent)
{
    // Read before the answer is moved into the job.
    const qint64 version = versionOf(answer);
    // A write recomputes what the row counts in only if the kind's rules say so; acceptDelete does
    // it whatever the rules say.
    const std::optional<SyncRecordRef> touched = rules_.writeTouches && row_ ? row_->touches : std::nullopt;
    auto job = [store = services_->store, kinds = services_->kinds, now = services_->clock->now(), kind = kind_,
                pushed = record_, userId = userId_, version, revisionSent, touched, answer = std::move(answer),
                startNext = nextStart()](SqlConnection& sql) {
        const std::optional<SyncRecord> current = store.read(sql, pushed.resourceType, pushed.resourceId);
        const SyncRecord written = acceptedWrite(current.value_or(pushed), version, revisionSent, now);
        store.update(sql, written);
        // Stays empty if the record went while the request was under way, though `written` is then
        // still built from the pushed one.
        Accepted accepted{.stored = current ? std::optional(written) : std::nullopt};
        store.forgetUnansweredWrites(sql, pushed.resourceType, pushed.resourceId);
        if (kind->afterAcceptedWrite) {
            kind->afterAcceptedWrite(sql, pushed.resourceId, userId, answer);
            accepted.changed += kind->shownAs.rows;
        }
        if (touched && kinds.recompute(sql, *touched, userId)) {
            accepted.changed += kinds.rowsShownAs(touched->kind);
        }
        // Comes last so that the read sees this job's writes: a milestone pushed right after its
        // project is checked against the project's record as just updated.
        accepted.nextStarted = startNext(sql);
        return accepted;
    };
    co_return tookAccepted(co_await write(std::move(job)));
}

std::optional<Json> SyncRecordPush::ownCopyIn(const ApiHttpResult& answer, bool create) const
{
    const std::optional<Json> copy = refusedCopy(answer);
    if (!copy || !isOwnWrite(unansweredWrites_, sentForm(*row_, create), *copy)) {
        return std::nullopt;
    }
    return copy;
}

std::optional<Json> SyncRecordPush::currentForm() const
{
    return row_ ? std::optional(sentForm(*row_, sendsCreate(record_))) : std::nullopt;
}

QCoro::Task<SyncPushResult> SyncRecordPush::acceptDelete()
{
    // Taken from the row read at the start, since the job deletes the stored one. Without a row
    // there is nothing to recompute.
    const std::optional<SyncRecordRef> touched = row_ ? row_->touches : std::nullopt;
    auto job = [store = services_->store, kinds = services_->kinds, kind = kind_, pushed = record_, userId = userId_,
                touched, startNext = nextStart()](SqlConnection& sql) {
        // The row was hidden while its delete waited, so only what it counted in changes.
        kind->deleteRow(sql, pushed.resourceId, userId);
        store.remove(sql, pushed.resourceType, pushed.resourceId);
        Accepted accepted;
        // Recomputed after deleteRow, so that the result no longer includes the deleted row.
        if (touched && kinds.recompute(sql, *touched, userId)) {
            accepted.changed = kinds.rowsShownAs(touched->kind);
        }
        accepted.nextStarted = startNext(sql);
        return accepted;
    };
    co_return tookAccepted(co_await write(std::move(job)));
}

QCoro::Task<SyncPushResult> SyncRecordPush::conflict(const ApiHttpResult& answer)
{
    std::optional<Json> remote = answer.resource();
    // For kinds with this rule, an answer without a resource is kept whole as the remote side of
    // the conflict.
    if (!remote && rules_.conflictKeepsWholeAnswer) {
        remote = answer.json;
    }
    RecordChange conflicted = [remote](const SyncRecord& current, Instant now) {
        return conflictedPush(current, remote, now);
    };
    co_await rewrite(std::move(conflicted), WritesAnswered::yes);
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
    // The unanswered writes are kept: the server may have applied this one although no usable
    // answer came, and a later refusal can then still be recognised as its echo.
    const SyncRecord retried = co_await rewrite(std::move(retry));
    SyncPushResult result;
    // A follow-up is asked for only while the record is still pending; its delay comes from the
    // attempt count just stored.
    if (retried.syncStatus == SyncStatus::pending) {
        result.followUpAfter = syncBackoff(retried.attemptCount);
    }
    co_return result;
}

QCoro::Task<SyncPushResult> SyncRecordPush::fail(QString code)
{
    qCDebug(lcSync).noquote() << "push:" << record_.resourceType << "failed:" << code;
    RecordChange failed = [code](const SyncRecord& current, Instant now) { return failedPush(current, code, now); };
    // As in retry, the unanswered writes stay stored.
    co_await rewrite(std::move(failed));
    co_return SyncPushResult{};
}

QCoro::Task<SyncPushResult> SyncRecordPush::dropRecord()
{
    auto job = [store = services_->store, pushed = record_](SqlConnection& sql) {
        store.remove(sql, pushed.resourceType, pushed.resourceId);
        // `write` keeps the job's result in a variable, so a job has to return something; the
        // value itself is not used.
        return true;
    };
    co_await write(std::move(job));
    left(std::nullopt);
    co_return SyncPushResult{};
}

QCoro::Task<SyncRecord> SyncRecordPush::rewrite(RecordChange change, WritesAnswered answered)
{
    auto job = [store = services_->store, now = services_->clock->now(), pushed = record_, change = std::move(change),
                answered](SqlConnection& sql) {
        const std::optional<SyncRecord> current = store.read(sql, pushed.resourceType, pushed.resourceId);
        // The change is applied to the record as stored now, not to the one read at the start, so
        // an edit made during the request is not overwritten by older values.
        const SyncRecord next = change(current.value_or(pushed), now);
        store.update(sql, next);
        if (answered == WritesAnswered::yes) {
            store.forgetUnansweredWrites(sql, pushed.resourceType, pushed.resourceId);
        }
        // The flag lets `left` report a vanished record as gone, while the caller still gets the
        // record that `change` produced.
        return std::pair{next, current.has_value()};
    };
    const auto [next, stored] = co_await write(std::move(job));
    left(stored ? std::optional(next) : std::nullopt);
    co_return next;
}

SyncPushResult SyncRecordPush::tookAccepted(Accepted accepted)
{
    left(accepted.stored);
    nextStarted_ = std::move(accepted.nextStarted);
    return SyncPushResult{.changed = std::move(accepted.changed)};
}

QCoro::Task<SyncPushStart> SyncRecordPush::readStart()
{
    // Goes through `write` although it mostly reads, because startPush may save the write about to
    // be sent.
    auto read = [store = services_->store, kind = kind_, record = record_, userId = userId_](SqlConnection& sql) {
        return startPush(sql, store, *kind, record, userId);
    };
    co_return co_await write(std::move(read));
}

SyncRecordPush::NextStart SyncRecordPush::nextStart() const
{
    return NextStart{.store = services_->store,
                     .kind = next_ ? services_->kinds.find(SyncKindKey(next_->resourceType)) : nullptr,
                     .record = next_,
                     .userId = userId_};
}

template <typename Job>
QCoro::Task<std::invoke_result_t<Job&, SqlConnection&>> SyncRecordPush::write(Job job)
{
    // If the stage goes while the job is running, what the job wrote stays; the check after it
    // only stops the steps that would follow.
    auto result = co_await services_->database.write(std::move(job));
    ensureAlive();
    co_return result;
}

QCoro::Task<ApiHttpResult> SyncRecordPush::send(QCoro::Task<ApiHttpResult> request)
{
    // An exception from the client is not caught here and leaves `run`, after which
    // afterAuthFailure can be given its code.
    ApiHttpResult answer = co_await std::move(request);
    ensureAlive();
    qCDebug(lcSync).noquote() << "push:" << record_.resourceType << "answered" << answer.statusCode;
    co_return answer;
}

void SyncRecordPush::ensureAlive() const
{
    // The throw unwinds through all the waiting coroutines of this push, so none of them needs a
    // check of its own.
    if (services_->abandoned) {
        throw SyncPushAbandoned{};
    }
}
