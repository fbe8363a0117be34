#pragma once

#include "core/database/sql_connection.h"
#include "features/sync/service/sync_push_kind.h"

#include <QHash>
#include <QString>

#include <memory>

class Clock;
class ContentRemoteDataSource;
class ConversionRemoteDataSource;
class InboxRemoteDataSource;
class OstrelEntityRemote;

using SyncPushKinds = QHash<QString, std::shared_ptr<const SyncPushKind>>;

// The remote data sources of the sync coordinator; they must outlive every push.
struct SyncPushRemotes {
    OstrelEntityRemote& entities;
    ContentRemoteDataSource& contents;
    InboxRemoteDataSource& inbox;
    ConversionRemoteDataSource& conversions;
};

// The seven synced kinds, by their kind strings.
SyncPushKinds createSyncPushKinds(const SyncPushRemotes& remotes, std::shared_ptr<Clock> clock);

// Projects, milestones and tasks.
void addPlanningPushKinds(SyncPushKinds& kinds, OstrelEntityRemote& remote);
// Content items and their publications.
void addContentPushKinds(SyncPushKinds& kinds, ContentRemoteDataSource& remote, std::shared_ptr<Clock> clock);
// Inbox items and conversion sessions.
void addInboxPushKinds(SyncPushKinds& kinds, InboxRemoteDataSource& inbox, ConversionRemoteDataSource& conversions);

// Whether `Table` holds a row of `id` owned by a user other than `userId`.
template <typename Table>
bool rowOfAnotherUser(SqlConnection& sql, const QString& id, const QString& userId)
{
    return !sql.select<Table>("WHERE id = ? AND user_id <> ?", id, userId).empty();
}

// The patch body of `record` against `version`; none without a version.
template <typename Record, typename PatchBody>
std::optional<Json> patchBodyOf(const Record& record, std::optional<qint64> version, PatchBody patchBody)
{
    return version ? std::optional(patchBody(record, *version)) : std::nullopt;
}
