/*
 * Sets up a ContentSyncCoordinator on a test database, with a session, a shared clock, and push
 * and pull stages that are either built by the test or faked. Tests put records in the outbox, and
 * the fake push notes each one before handing it to a replaceable behaviour that decides what is
 * written back and answered. The behaviours made here use the fixture's clock, store and database
 * through its pointer, so they must not outlive it.
 */
#include "sync_fixture.h"

#include "core/id/uuid_v7.h"
#include "features/sync/service/sync_backoff.h"
#include "support/test_environment.h"

namespace {

// The parameter is a copy kept in the coroutine frame, so the answer stays valid after the lambda
// that started the task has returned.
QCoro::Task<SyncPushResult> resultOf(SyncPushResult result)
{
    co_return result;
}

// The stage `make` builds; without a maker a fake one, which `fake` then points at.
template <typename Stage, typename Fake>
std::unique_ptr<Stage> stageOrFake(const std::function<std::unique_ptr<Stage>(const AppDatabase&)>& make,
                                   const AppDatabase& database, Fake*& fake)
{
    // This path leaves `fake` untouched, and the constructor relies on that to tell a supplied
    // stage from a fake.
    if (make) {
        return make(database);
    }
    auto made = std::make_unique<Fake>();
    // Ownership goes to the caller, so this plain pointer is good only as long as the returned
    // stage lives.
    fake = made.get();
    return made;
}

// Writes `next` over the record, then answers `result`.
QCoro::Task<SyncPushResult> rewrite(const AppDatabase& database, SyncMetadataStore store, SyncRecord next,
                                    SyncPushResult result)
{
    // Store and record are captured by value, so the job does not depend on the caller's
    // variables. The result is answered only after the write is done, so whoever receives it
    // already finds the new record in the database.
    auto write = [store, next](SqlConnection& sql) { store.update(sql, next); };
    co_await database.write(std::move(write));
    co_return result;
}

QCoro::Task<bool> renewed()
{
    co_return true;
}

} // namespace

QCoro::Task<SyncPushResult> FakePushStage::push(SyncRecord record, QString userId)
{
    // Noted before the gate, so a test can see that a push has begun while it is still held.
    pushed.append(record.resourceId);
    users.append(userId);
    // The local shared pointer keeps the completer alive during the wait, even if the test
    // replaces or clears `gate` meanwhile.
    if (const std::shared_ptr<Completer<bool>> waitFor = gate) {
        co_await waitFor->wait();
    }
    co_return co_await behaviour(std::move(record));
}

// The call is counted first, then `during` runs, and only then is a failure thrown or the answer
// given, so a pull that fails is counted as well.
QCoro::Task<DataKinds> FakePullStage::pull(QString)
{
    ++calls;
    if (during) {
        co_await during();
    }
    if (!failures.empty()) {
        // The exception is copied out before pop_front destroys its slot. Each failure is used
        // once: with two queued, the first two pulls throw and the third returns `changes`.
        const std::exception_ptr failure = failures.front();
        failures.pop_front();
        std::rethrow_exception(failure);
    }
    const DataKinds answer = changes;
    co_return answer;
}

SyncFixture::SyncFixture(bool remoteSyncEnabled, std::shared_ptr<FakeClock> sharedClock, const PushMaker& makePush,
                         const PullMaker& makePull)
    : clock(std::move(sharedClock))
    , store(clock)
    , refresh(renewed)
    , signOutOnExpiry([this] { return session.clear(); })
    , syncSession(session, {.hasAccessToken = [this] { return hasToken(); },
                            .refreshAccessToken =
                                [this] {
                                    // `refresh` is looked up on each call, so a test can replace
                                    // it after construction. The count goes up before the outcome
                                    // is known and includes refreshes that fail.
                                    ++refreshes;
                                    return refresh();
                                },
                            .signOut =
                                [this] {
                                    // Counts only sign-outs the sync session asks for; the
                                    // fixture's own signOut() clears the session directly and
                                    // leaves this number alone.
                                    ++expiries;
                                    return signOutOnExpiry();
                                }})
    , unusedApi(QString(), http, clock, {}, {})
{
    std::unique_ptr<SyncPushStage> pushStage = stageOrFake(makePush, *database, push);
    // Only a fake gets the default behaviour. It must be set before a push reaches the stage,
    // because the fake calls `behaviour` without checking for one.
    if (push) {
        push->behaviour = acceptPush();
    }
    std::unique_ptr<SyncPullStage> pullStage = stageOrFake(makePull, *database, pull);
    coordinator = std::make_unique<ContentSyncCoordinator>(ContentSyncCoordinator::Dependencies{
        .database = *database,
        .clock = clock,
        .session = syncSession,
        .changes = changes,
        .kinds = createSyncKinds(unusedRemotes, clock),
        .push = std::move(pushStage),
        .pull = std::move(pullStage),
        .remoteSyncEnabled = remoteSyncEnabled,
        .closeClient = [this] { ++closes; },
    });
}

SyncFixture::~SyncFixture() = default;

void SyncFixture::signIn(const QString& id)
{
    await(session.adoptCloudUser(LocalUser{id, QStringLiteral("Ada"), QStringLiteral("A")}));
}

void SyncFixture::signOut()
{
    await(session.clear());
}

// The id is drawn from the same backdated time as createdAt, and version 7 ids begin with their
// timestamp, so a record with age 5000 ms sorts before one with age 0. The record is only built
// here; insert() stores it.
SyncRecord SyncFixture::pendingRecord(const QString& resourceType, SyncOperation operation,
                                      std::chrono::milliseconds age) const
{
    SyncRecord record;
    record.resourceType = resourceType;
    record.resourceId = createUuidV7(clock->now() - age);
    record.syncStatus = SyncStatus::pending;
    record.pendingOperation = operation;
    record.localRevision = 1;
    record.createdAt = clock->now() - age;
    record.updatedAt = record.createdAt;
    return record;
}

void SyncFixture::insert(const SyncRecord& record)
{
    writeNow(*database, [this, record](SqlConnection& sql) { store.insert(sql, record); });
}

std::optional<SyncRecord> SyncFixture::record(const QString& resourceType, const QString& resourceId)
{
    return readNow(*database, [this, resourceType, resourceId](SqlConnection& sql) {
        return store.read(sql, resourceType, resourceId);
    });
}

void SyncFixture::drainJobs()
{
    // The read does nothing itself; waiting for it is the point, as jobs that the database runs
    // ahead of it are finished when it returns.
    readNow(*database, [](SqlConnection&) {});
}

// Goes through the coordinator's own outbox inside a write, whereas insert() puts a ready-made
// record straight into the store.
LocalChangeReceipt SyncFixture::mark(SyncOperation operation, const QString& resourceId, const QString& resourceType)
{
    auto record = [outbox = coordinator->outbox(), operation, resourceId, resourceType](SqlConnection& sql) {
        return outbox.markLocalChange(sql, operation, resourceId, resourceType);
    };
    return writeNow(*database, std::move(record));
}

std::pair<SyncRecord, SyncRecord> SyncFixture::insertProjectAndTask()
{
    const SyncRecord project = pendingRecord(SyncResourceType::project, SyncOperation::create);
    const SyncRecord task = pendingRecord(SyncResourceType::task, SyncOperation::create);
    insert(project);
    insert(task);
    return {project, task};
}

// Stands in for a server that takes everything: a record without a server version gets 1, one at 4
// gets 5. Clearing the pending operation and error and resetting the attempts leaves nothing of
// the record to push.
FakePushStage::Behaviour SyncFixture::acceptPush()
{
    return [this](SyncRecord record) {
        const SyncRecord next = record.copyWith(clock->now(), {.serverVersion = record.serverVersion.value_or(0) + 1,
                                                               .syncStatus = SyncStatus::synced,
                                                               .attemptCount = 0,
                                                               .clearPendingOperation = true,
                                                               .clearLastErrorCode = true});
        const SyncPushResult goOn;
        return rewrite(*database, store, next, goOn);
    };
}

// The database is not touched, so the record keeps its status, operation and attempt count
// whatever the result says.
FakePushStage::Behaviour SyncFixture::leavePush(SyncPushResult result)
{
    return [result](SyncRecord) { return resultOf(result); };
}

// The raised attempt count is both stored and used for the delay: a record arriving with 0
// attempts is saved with 1 and answered with syncBackoff(1), one arriving with 1 gets
// syncBackoff(2). Status and pending operation are not changed, so the record still has its work
// to do.
FakePushStage::Behaviour SyncFixture::retryPush(const QString& code, SyncPushResult::Next next)
{
    return [this, code, next](SyncRecord record) {
        const int attempts = record.attemptCount + 1;
        const SyncRecord retried =
            record.copyWith(clock->now(), {.lastErrorCode = code, .lastAttemptAt = clock->now(), .attemptCount = attempts});
        const SyncPushResult result{next, syncBackoff(attempts)};
        return rewrite(*database, store, retried, result);
    };
}
