/*
 * Looks up the kind of a record, runs a SyncRecordPush for it and turns the outcome into a
 * SyncPushResult. Both entry points of the stage go through one free coroutine, which shares
 * ownership of the services and takes its other arguments by value, so a push can outlive the
 * stage. The destructor marks those shared services as abandoned, and a push that ends in
 * SyncPushAbandoned yields an abort result instead of an exception.
 */
#include "features/sync/service/sync_push.h"

#include "core/network/auth_exception.h"
#include "features/sync/service/sync_push_record.h"

namespace {

SyncPushResult abortPass()
{
    SyncPushResult result;
    result.next = SyncPushResult::Next::abort;
    return result;
}

// The push, and what an AuthException of the API client makes of the record.
QCoro::Task<SyncPushResult> runReadingAuthFailure(SyncRecordPush& push, std::shared_ptr<SyncPushStart> started)
{
    // C++ forbids co_await inside a catch handler, so the code is carried out of the block and the
    // follow-up request runs after it.
    std::optional<QString> authFailure;
    try {
        co_return co_await push.run(std::move(started));
    } catch (const AuthException& failure) {
        authFailure = failure.code();
    }
    co_return co_await push.afterAuthFailure(*authFailure);
}

// Runs without touching the stage, which may go while the push waits.
QCoro::Task<SyncPushResult> pushRecord(std::shared_ptr<SyncPushServices> services, SyncRecord record,
                                       std::shared_ptr<SyncPushStart> started, std::optional<SyncRecord> next,
                                       QString userId)
{
    // The lookup must come before the services are moved into the push below.
    const std::shared_ptr<const SyncKind> kind = services->kinds.find(SyncKindKey(record.resourceType));
    if (!kind) {
        co_return SyncPushResult{};
    }
    SyncRecordPush push(std::move(services), kind, std::move(record), std::move(userId), std::move(next));
    try {
        SyncPushResult result = co_await runReadingAuthFailure(push, std::move(started));
        // Read after the auth fallback as well, so both paths report the changed record and any
        // next push already started.
        result.changedRecord = push.changedRecord();
        result.nextStarted = push.takeNextStarted();
        co_return result;
    } catch (const SyncPushAbandoned&) {
        co_return abortPass();
    }
}

} // namespace

SyncPush::SyncPush(const AppDatabase& database, std::shared_ptr<Clock> clock, SyncKinds kinds)
    : services_(std::make_shared<SyncPushServices>(SyncPushServices{
          .database = database,
          .clock = clock,
          .store = SyncMetadataStore(clock),
          .kinds = std::move(kinds),
      }))
{
}

SyncPush::~SyncPush()
{
    services_->abandoned = true;
}

QCoro::Task<SyncPushResult> SyncPush::push(SyncRecord record, QString userId)
{
    return pushRecord(services_, std::move(record), nullptr, std::nullopt, std::move(userId));
}

QCoro::Task<SyncPushResult> SyncPush::pushInLine(SyncRecord record, std::shared_ptr<SyncPushStart> started,
                                                 std::optional<SyncRecord> next, QString userId)
{
    return pushRecord(services_, std::move(record), std::move(started), std::move(next), std::move(userId));
}
