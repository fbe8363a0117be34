#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"

#include <QString>

#include <optional>

struct ApiHttpResult;

// How the push reads an answer of the cloud API into a sync record. Each function gives the record
// as it is to be stored, from the record as stored now (which a local change may have moved on
// while the request was in flight); none of them touches the database.

// The failure code of an answer: its "error"."code" when that is a string, else "http_<status>".
QString failureCodeOf(const ApiHttpResult& answer);

// A write the server accepted at `version` (answered 200 or 201, or recognised in a refusal as
// this device's own). Synced when the record's revision is still `revisionSent`; otherwise, or when
// the write accepted was an earlier send than the row now holds (no revision), it stays pending, so
// the newer change goes out next time: as an update when it was created or edited meanwhile, as a
// delete when it was deleted meanwhile. Attempts, error and snapshot are cleared; the last attempt
// time stays.
SyncRecord acceptedWrite(const SyncRecord& current, qint64 version, std::optional<qint64> revisionSent, Instant now);

// The server version learnt from the create that a delete without one sends first; the delete
// still waits.
SyncRecord withServerVersion(const SyncRecord& current, qint64 version, Instant now);

// One more failed attempt with a code worth trying again. It stays pending, except that a code that
// is not transient fails the record at its fifth attempt.
SyncRecord retriedPush(const SyncRecord& current, const QString& code, Instant now);

// A failure that trying again will not mend.
SyncRecord failedPush(const SyncRecord& current, const QString& code, Instant now);

// The server refused the change (404, 409) and holds something else: the record keeps its change
// and holds the server's copy, whose integer "version" becomes the server version. Without a copy
// the stored snapshot and version stay.
SyncRecord conflictedPush(const SyncRecord& current, const std::optional<Json>& remote, Instant now);
