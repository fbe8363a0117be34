#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_kinds.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_push_start.h"
#include "features/sync/service/sync_stages.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class AppDatabase;
class Clock;

// What every push of a stage shares. The stage owns it and marks it abandoned when it goes; a push
// still in flight keeps it, sees the mark at its next resume point and ends without touching the
// database or the remotes again.
struct SyncPushServices {
    const AppDatabase& database;
    std::shared_ptr<Clock> clock;
    SyncMetadataStore store;
    SyncKinds kinds;
    bool abandoned = false;
};

// Thrown at a resume point of a push whose stage is gone.
struct SyncPushAbandoned {};

// The push of one record of one kind, for the pass's user: starts from what a job read and marked
// before its first request (see SyncPushStart; the last job of the push before it may have read
// that already), sends the remote operation its pending operation names, and reads the answer into
// the record in one job. An accepted write or delete lets the pass go on, so that job also starts
// the push of the record the pass names next. Every record write rereads the stored record first,
// so a local change made while a request was in flight keeps its revision and operation.
// AuthExceptions of the API client and every other failure leave `run` unchanged;
// `afterAuthFailure` reads the former into the record.
class SyncRecordPush {
public:
    // `next`: the record the pass pushes after this one if it goes on; none after the last.
    SyncRecordPush(std::shared_ptr<SyncPushServices> services, std::shared_ptr<const SyncKind> kind,
                   SyncRecord record, QString userId, std::optional<SyncRecord> next);

    // `started`: the start the push before this one read for it, if any.
    [[nodiscard]] QCoro::Task<SyncPushResult> run(std::shared_ptr<SyncPushStart> started);
    // "session_expired" ends the pass and signs out; a missing network or token retries the
    // record and ends the pass; any other code fails the record.
    [[nodiscard]] QCoro::Task<SyncPushResult> afterAuthFailure(QString code);
    // Whether the push changed the record it was handed, as its last job left it (see
    // pushChangedRecord); none before that job.
    std::optional<bool> changedRecord() const { return changedRecord_; }
    // The start of the next record's push, when this push's last job read it.
    std::shared_ptr<SyncPushStart> takeNextStarted() { return std::move(nextStarted_); }

private:
    // Reads the start of the next record's push inside the last job of this one (none without a
    // next record of a known kind). A failing read leaves that job's own writes standing.
    struct NextStart {
        SyncMetadataStore store;
        std::shared_ptr<const SyncKind> kind;
        std::optional<SyncRecord> record;
        QString userId;

        std::shared_ptr<SyncPushStart> operator()(SqlConnection& sql) const;
    };

    // What an accepted write or delete leaves: what views show of the rows it changed, the record
    // as stored, and the start of the next push.
    struct Accepted {
        DataKinds changed;
        // None when the record is gone: deleted, or gone while the request was in flight.
        std::optional<SyncRecord> stored;
        std::shared_ptr<SyncPushStart> nextStarted;
    };

    // Keeps what the accepting job left and answers with what views show.
    SyncPushResult tookAccepted(Accepted accepted);
    QCoro::Task<SyncPushStart> readStart();
    NextStart nextStart() const;
    QCoro::Task<SyncPushResult> pushWrite(SyncOperation operation);
    QCoro::Task<SyncPushResult> pushDelete();
    QCoro::Task<ApiHttpResult> sendWrite(bool create);
    QCoro::Task<SyncPushResult> sendDelete(qint64 version);
    QCoro::Task<SyncPushResult> readWriteAnswer(ApiHttpResult answer, bool create);
    QCoro::Task<SyncPushResult> readDeleteRefusal(ApiHttpResult answer);
    // `revisionSent` is none when the write accepted is an earlier one than the row holds now.
    QCoro::Task<SyncPushResult> accept(Json answer, std::optional<qint64> revisionSent);
    QCoro::Task<SyncPushResult> acceptDelete();
    QCoro::Task<SyncPushResult> conflict(const ApiHttpResult& answer);
    QCoro::Task<SyncPushResult> classify(const ApiHttpResult& answer);
    QCoro::Task<SyncPushResult> retry(QString code);
    QCoro::Task<SyncPushResult> fail(QString code);
    QCoro::Task<SyncPushResult> dropRecord();
    // The server's copy in a 409 answering the create or patch of the row when it is this device's
    // own write: what the row holds now, or an unanswered earlier send.
    std::optional<Json> ownCopyIn(const ApiHttpResult& answer, bool create) const;
    // What the push sends of the row as it is now; none without a row.
    std::optional<Json> currentForm() const;
    using RecordChange = std::function<SyncRecord(const SyncRecord& current, Instant now)>;
    // Whether the answer a change is read from tells where the cloud stands, so the record's
    // unanswered writes are forgotten with it.
    enum class WritesAnswered { no, yes };
    // Writes `change` of the stored record (the pushed one when it is gone) and gives what it wrote.
    QCoro::Task<SyncRecord> rewrite(RecordChange change, WritesAnswered answered = WritesAnswered::no);

    template <typename Job>
    QCoro::Task<std::invoke_result_t<Job&, SqlConnection&>> write(Job job);
    QCoro::Task<ApiHttpResult> send(QCoro::Task<ApiHttpResult> request);
    void ensureAlive() const;
    void left(const std::optional<SyncRecord>& stored) { changedRecord_ = pushChangedRecord(handed_, stored); }

    std::shared_ptr<SyncPushServices> services_;
    std::shared_ptr<const SyncKind> kind_;
    PushRules rules_;
    // As the pass handed it over; `record_` follows the stored one.
    SyncRecord handed_;
    SyncRecord record_;
    QString userId_;
    std::optional<PushRow> row_;
    Json unansweredWrites_ = Json::array();
    std::optional<bool> changedRecord_;
    std::optional<SyncRecord> next_;
    std::shared_ptr<SyncPushStart> nextStarted_;
};
