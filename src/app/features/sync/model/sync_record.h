#pragma once

#include "core/utils/instant.h"
#include "core/utils/storage_names.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

// Where a synced record stands. Stored by name in "sync_records"; an unknown stored name is a
// failure, never a fallback.
enum class SyncStatus {
    synced,   // nothing waits; serverVersion is the last server version seen
    pending,  // a local change waits to be pushed, or is being retried
    conflict, // the server refused the change (404, 409) or moved on meanwhile; the snapshot holds its copy
    failed,   // the push failed for good, or retryable answers ran out of attempts
};

// The local change waiting to be pushed. Stored by name ("create", "update", "delete").
enum class SyncOperation { create, update, remove };

template <>
struct StorageNames<SyncStatus> {
    static constexpr std::array names{std::pair{SyncStatus::synced, "synced"}, std::pair{SyncStatus::pending, "pending"},
                                      std::pair{SyncStatus::conflict, "conflict"}, std::pair{SyncStatus::failed, "failed"}};
};

template <>
struct StorageNames<SyncOperation> {
    static constexpr std::array names{std::pair{SyncOperation::create, "create"},
                                      std::pair{SyncOperation::update, "update"},
                                      std::pair{SyncOperation::remove, "delete"}};
};

// The names of the synced resource kinds, as sync records store them and the change feed gives
// them. Each kind itself is described by the feature that owns it (see SyncKind).
namespace SyncResourceType {
inline const QString project = QStringLiteral("project");
inline const QString milestone = QStringLiteral("milestone");
inline const QString task = QStringLiteral("task");
inline const QString content = QStringLiteral("content");
inline const QString platformPublication = QStringLiteral("platform_publication");
inline const QString inboxItem = QStringLiteral("inbox_item");
inline const QString conversionSession = QStringLiteral("conversion_session");
} // namespace SyncResourceType

// The replacements of SyncRecord::copyWith. A field left empty keeps the old value; a set clear
// flag empties that field and wins over a value given for it.
struct SyncRecordChanges {
    // Initialised, so designated initialisers may leave any of them out.
    std::optional<qint64> serverVersion{};
    std::optional<SyncStatus> syncStatus{};
    std::optional<SyncOperation> pendingOperation{};
    std::optional<QString> lastErrorCode{};
    std::optional<Instant> lastAttemptAt{};
    std::optional<int> attemptCount{};
    std::optional<qint64> localRevision{};
    std::optional<QString> remoteSnapshotJson{};
    bool clearPendingOperation = false;
    bool clearLastErrorCode = false;
    bool clearRemoteSnapshot = false;
};

// The sync state of one local record that takes part in cloud sync: the outbox entry of its
// pending change, how pushing it went, and the server's copy when a conflict was found. Keyed by
// (resourceType, resourceId); records of all local users share the table.
struct SyncRecord {
    QString resourceType;
    QString resourceId;
    std::optional<qint64> serverVersion; // none until the first accepted write or pulled change
    SyncStatus syncStatus = SyncStatus::pending;
    std::optional<SyncOperation> pendingOperation;
    std::optional<QString> lastErrorCode; // an API error code, "http_<status>", "timeout", ...
    std::optional<Instant> lastAttemptAt; // of the last failed push attempt
    int attemptCount = 0;                 // failed attempts since the last success or local change
    qint64 localRevision = 0;             // raised by every local change
    std::optional<QString> remoteSnapshotJson;
    Instant createdAt;
    Instant updatedAt;

    // The same record written at `updatedAt` with `changes`. The key and createdAt never change;
    // lastAttemptAt and serverVersion cannot be cleared here.
    SyncRecord copyWith(Instant newUpdatedAt, const SyncRecordChanges& changes = {}) const;
    // A local create that has not reached the server yet.
    bool isPendingCreate() const
    {
        return syncStatus == SyncStatus::pending && pendingOperation == SyncOperation::create;
    }

    bool operator==(const SyncRecord&) const = default;
};

// The badge text of a status; empty for none.
QString syncStatusLabel(std::optional<SyncStatus> status);
