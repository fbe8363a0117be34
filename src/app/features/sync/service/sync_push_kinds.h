#pragma once

#include "core/database/sql_connection.h"
#include "features/sync/service/sync_push_kind.h"

#include <QHash>
#include <QString>

#include <functional>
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
void addInboxPushKinds(SyncPushKinds& kinds, InboxRemoteDataSource& inbox, ConversionRemoteDataSource& conversions,
                       std::shared_ptr<Clock> clock);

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

// The create of a kind whose create path names no parent.
template <typename Remote>
std::function<QCoro::Task<ApiHttpResult>(const PushRow& row)> createWith(Remote& remote,
                                                                        QCoro::Task<ApiHttpResult> (Remote::*create)(Json))
{
    return [&remote, create](const PushRow& row) { return (remote.*create)(row.createBody); };
}

// The create of a kind whose create path names its parent.
template <typename Remote>
std::function<QCoro::Task<ApiHttpResult>(const PushRow& row)>
createUnderParent(Remote& remote, QCoro::Task<ApiHttpResult> (Remote::*create)(QString, Json))
{
    return [&remote, create](const PushRow& row) {
        return (remote.*create)(row.createParentId.value_or(QString()), row.createBody);
    };
}

// The push row of a record the user has; none without one.
template <typename Record, typename ToRow>
std::optional<PushRow> pushRowOf(const std::optional<Record>& record, ToRow toRow)
{
    return record ? std::optional(toRow(*record)) : std::nullopt;
}

// A kind over `Table`, whose rows `deleteRow` of a stateless data source deletes, with the patch
// of `Remote`; it is never deleted in the cloud.
template <typename Table, typename Source, typename Remote>
std::shared_ptr<SyncPushKind> pushKindOf(bool (Source::*deleteRow)(SqlConnection&, const QString&, const QString&) const,
                                         Remote& remote, QCoro::Task<ApiHttpResult> (Remote::*patch)(QString, Json))
{
    auto kind = std::make_shared<SyncPushKind>();
    kind->belongsToAnotherUser = rowOfAnotherUser<Table>;
    kind->deleteRow = [deleteRow](SqlConnection& sql, const QString& id, const QString& userId) {
        (Source().*deleteRow)(sql, id, userId);
    };
    kind->patch = std::bind_front(patch, &remote);
    return kind;
}

// The same, deleted in the cloud by `remove`.
template <typename Table, typename Source, typename Remote>
std::shared_ptr<SyncPushKind> pushKindOf(bool (Source::*deleteRow)(SqlConnection&, const QString&, const QString&) const,
                                         Remote& remote, QCoro::Task<ApiHttpResult> (Remote::*patch)(QString, Json),
                                         QCoro::Task<ApiHttpResult> (Remote::*remove)(QString, qint64))
{
    auto kind = pushKindOf<Table>(deleteRow, remote, patch);
    kind->remove = std::bind_front(remove, &remote);
    return kind;
}
