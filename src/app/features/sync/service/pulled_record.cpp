/*
 * Decides whether one pulled change reaches the local row, only its sync record, or neither. The
 * record is read first, and a local change still waiting for the push shields its row: the pulled
 * copy is tried as proof that the cloud already has that change, then as a conflict, and is
 * otherwise passed over. With nothing waiting, the row is written or removed first and the record
 * follows it.
 */
#include "features/sync/service/pulled_record.h"

#include "features/sync/service/own_writes.h"
#include "features/sync/service/sync_metadata_store.h"
#include "features/sync/service/sync_push_answers.h"

namespace {

bool waitsForPush(const std::optional<SyncRecord>& record)
{
    // No record means nothing waits, so a resource pulled for the first time goes straight to the
    // row.
    return record && record->syncStatus != SyncStatus::synced;
}

// Synced at `version` with nothing pending, failed or captured; the revision and creation time
// of an existing record stay.
SyncRecord syncedRecord(const std::optional<SyncRecord>& existing, const QString& resourceType,
                        const QString& resourceId, qint64 version, Instant now)
{
    return SyncRecord{
        .resourceType = resourceType,
        .resourceId = resourceId,
        .serverVersion = version,
        .syncStatus = SyncStatus::synced,
        .pendingOperation = std::nullopt,
        .lastErrorCode = std::nullopt,
        .lastAttemptAt = std::nullopt,
        .attemptCount = 0,
        .localRevision = existing ? existing->localRevision : 0,
        .remoteSnapshotJson = std::nullopt,
        .createdAt = existing ? existing->createdAt : now,
        .updatedAt = now,
    };
}

} // namespace

PulledRecords::PulledRecords(SqlConnection& sql, const SyncMetadataStore& store, Instant now)
    : sql_(sql), store_(store), now_(now)
{
}

PulledEffect PulledRecords::apply(const QString& resourceType, const QString& resourceId, const Json& resource,
                                  bool deleted, const PulledLocalRow& row, const LocalForm& localForm) const
{
    const std::optional<SyncRecord> record = store_.read(sql_, resourceType, resourceId);
    const std::optional<qint64> version = json::integerAt(resource, "version");
    const bool bothDelete = deleted && record && record->pendingOperation == SyncOperation::remove;
    if (waitsForPush(record) && !bothDelete) {
        // Tried before the version check below, or this device's own write read back at a newer
        // version would become a conflict. Deletions and copies without a version never settle a
        // record.
        if (const std::optional<SyncRecord> settledRecord =
                version && !deleted ? settled(*record, *version, resource, localForm) : std::nullopt) {
            store_.update(sql_, *settledRecord);
            store_.forgetUnansweredWrites(sql_, resourceType, resourceId);
            return PulledEffect::record;
        }
        // A missing server version counts as 0, so a pulled version 1 already conflicts. For a
        // record based on 4, version 5 conflicts and moves the record to 5; reading 5 again, if
        // still unsettled, changes nothing.
        if (version && *version > record->serverVersion.value_or(0)) {
            store_.update(sql_, record->copyWith(now_, {.serverVersion = version,
                                                        .syncStatus = SyncStatus::conflict,
                                                        .remoteSnapshotJson = QString::fromUtf8(json::serialize(resource))}));
            return PulledEffect::record;
        }
        return PulledEffect::nothing;
    }
    if (deleted) {
        row.remove();
        if (record) {
            store_.remove(sql_, resourceType, resourceId);
        }
        return PulledEffect::row;
    }
    if (record && version && *version < record->serverVersion.value_or(0)) {
        // An older copy, read again from an earlier cursor: the row already holds a later one.
        return PulledEffect::nothing;
    }
    row.write();
    // Without a version the record is left alone: an existing one keeps its old version, and no
    // new one is inserted.
    if (!version) {
        return PulledEffect::row;
    }
    // An equal version passes the older-copy check above, so the row has been rewritten, yet the
    // effect is reported as nothing.
    const bool held = record && record->serverVersion == version;
    const SyncRecord synced = syncedRecord(record, resourceType, resourceId, *version, now_);
    if (record) {
        store_.update(sql_, synced);
    } else {
        store_.insert(sql_, synced);
    }
    return held ? PulledEffect::nothing : PulledEffect::row;
}

std::optional<SyncRecord> PulledRecords::settled(const SyncRecord& record, qint64 version, const Json& resource,
                                                 const LocalForm& localForm) const
{
    if (record.syncStatus != SyncStatus::pending && record.syncStatus != SyncStatus::conflict) {
        return std::nullopt;
    }
    const qint64 basedOn = record.serverVersion.value_or(0);
    const std::optional<Json> form = version >= basedOn ? localForm(record) : std::nullopt;
    if (form && holdsSent(resource, *form)) {
        if (record.pendingOperation != SyncOperation::remove) {
            return syncedRecord(record, record.resourceType, record.resourceId, version, now_);
        }
        // The cloud's copy equals the row, but the delete has yet to be sent, so it is rebased on
        // this version; zero attempts make it due at once.
        return record.copyWith(now_, {.serverVersion = version,
                                      .syncStatus = SyncStatus::pending,
                                      .attemptCount = 0,
                                      .clearLastErrorCode = true,
                                      .clearRemoteSnapshot = true});
    }
    const Json unanswered = store_.unansweredWrites(sql_, record.resourceType, record.resourceId);
    // Strictly newer, unlike the comparison above: for a record based on 4, a copy at 5 can show
    // that an unanswered write arrived, a copy at 4 cannot.
    if (version > basedOn && holdsUnansweredWrite(unanswered, resource)) {
        return acceptedWrite(record, version, std::nullopt, now_);
    }
    return std::nullopt;
}

void PulledRecords::forget(const QString& resourceType, const QString& resourceId) const
{
    store_.remove(sql_, resourceType, resourceId);
}
