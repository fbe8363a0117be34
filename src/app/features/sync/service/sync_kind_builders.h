#pragma once

#include "core/database/sql_connection.h"
#include "features/sync/service/sync_kind.h"

#include <functional>
#include <memory>
#include <optional>

// Building blocks of the kind descriptions in the features' sync folders.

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

// Whether the user's row is stored, by the reading `readById` of a stateless data source.
template <typename Source, typename Record>
std::function<bool(SqlConnection&, const QString&, const QString&)>
storedBy(std::optional<Record> (Source::*readById)(SqlConnection&, const QString&, const QString&) const)
{
    return [readById](SqlConnection& sql, const QString& id, const QString& userId) {
        return (Source().*readById)(sql, id, userId).has_value();
    };
}

// A kind `key` over `Table`, shown as `shownAs`, whose rows `deleteRow` of a stateless data source
// deletes, with the patch of `Remote`; it is never deleted in the cloud.
template <typename Table, typename Source, typename Remote>
std::shared_ptr<SyncKind> syncKindOf(SyncKindKey key, SyncKindRanks ranks, SyncKindViews shownAs,
                                     bool (Source::*deleteRow)(SqlConnection&, const QString&, const QString&) const,
                                     Remote& remote, QCoro::Task<ApiHttpResult> (Remote::*patch)(QString, Json))
{
    auto kind = std::make_shared<SyncKind>();
    kind->key = std::move(key);
    kind->ranks = ranks;
    kind->shownAs = std::move(shownAs);
    kind->belongsToAnotherUser = rowOfAnotherUser<Table>;
    kind->deleteRow = [deleteRow](SqlConnection& sql, const QString& id, const QString& userId) {
        (Source().*deleteRow)(sql, id, userId);
    };
    kind->patch = std::bind_front(patch, &remote);
    return kind;
}

// The same, deleted in the cloud by `remove`.
template <typename Table, typename Source, typename Remote>
std::shared_ptr<SyncKind> syncKindOf(SyncKindKey key, SyncKindRanks ranks, SyncKindViews shownAs,
                                     bool (Source::*deleteRow)(SqlConnection&, const QString&, const QString&) const,
                                     Remote& remote, QCoro::Task<ApiHttpResult> (Remote::*patch)(QString, Json),
                                     QCoro::Task<ApiHttpResult> (Remote::*remove)(QString, qint64))
{
    auto kind = syncKindOf<Table>(std::move(key), ranks, std::move(shownAs), deleteRow, remote, patch);
    kind->remove = std::bind_front(remove, &remote);
    return kind;
}
