#pragma once

#include "features/sync/model/sync_record.h"

#include <optional>

// The sync record after one more local change of (resourceType, resourceId) at `now`:
// - no record: a new pending record of `operation`, revision 1, no attempts, nothing else known;
// - a record in conflict: the revision rises and a delete becomes its pending operation (a local
//   change does not leave the conflict, but a delete is never undone);
// - any other record: pending with `operation`, except that a pending create stays a create for
//   anything but a delete; revision + 1, attempts 0, error cleared; server version, last attempt
//   time and snapshot kept.
// So create + update stays a create, create + delete is a delete without a server version,
// update + delete is a delete and delete + update an update.
SyncRecord mergeLocalChange(const std::optional<SyncRecord>& existing, SyncOperation operation,
                            const QString& resourceType, const QString& resourceId, Instant now);
