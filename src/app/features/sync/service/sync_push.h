#pragma once

#include "features/sync/service/sync_kinds.h"
#include "features/sync/service/sync_stages.h"

#include <memory>

class AppDatabase;
class Clock;
struct SyncPushServices;

// The push stage of the sync engine: sends each pending record's local row to the cloud API with
// the operation the record names, through the record's kind (see SyncKind), in the coordinator's
// push order, and reads the answer into the record (see sync_stages.h for the contract):
// - a record waits untouched while a parent's own first create is pending, while its row's
//   children must go first, and while its row belongs to another user of this device (that user's
//   pass pushes it); a record of a kind the stage does not know is left alone;
// - 200/201 accepts a write, any 2xx or a 404 a delete (the local row and the record go); 429,
//   500, 502, 503 and 504 are retried with backoff (five attempts unless the failure is
//   transient); anything else fails the record with the answer's error code or "http_<status>";
// - every write is remembered among the record's unanswered writes before it goes (own_writes.h):
//   a 409 whose server copy holds what this push sends, or one of those writes, is that write
//   applied earlier with its answer lost, accepted at the copy's version; a delete refused with such
//   a copy is sent again against its version. Any other 404/409 is a conflict holding the server's
//   copy;
// - a delete without a server version creates the record first (and keeps the version it learns,
//   so a retried delete does not create again);
// - an accepted write or delete runs the kind's follow-up in the same job (the record it touches
//   is recomputed; a content item syncs the publications its answer names), and in that job starts
//   the push of the record the pass names next, so a run of accepted pushes costs one job each.
// It never signs anyone out itself and never rewrites a local row from an answer.
class SyncPush final : public SyncPushStage {
public:
    SyncPush(const AppDatabase& database, std::shared_ptr<Clock> clock, SyncKinds kinds);
    ~SyncPush() override;

    QCoro::Task<SyncPushResult> push(SyncRecord record, QString userId) override;
    QCoro::Task<SyncPushResult> pushInLine(SyncRecord record, std::shared_ptr<SyncPushStart> started,
                                           std::optional<SyncRecord> next, QString userId) override;

private:
    std::shared_ptr<SyncPushServices> services_;
};
