#pragma once

#include "core/utils/json.h"
#include "features/auth/service/ostrel_api_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class SqlConnection;

// What the push needs of a record's local row, read in one job together with the record.
struct PushRow {
    Json createBody;
    // Against the record's server version; none while the server has not given one.
    std::optional<Json> patchBody{};
    // The parent that the create path names (a milestone's project, a publication's content item).
    std::optional<QString> createParentId{};
    // (kind, id) of the parents whose own first create the push waits for.
    QList<std::pair<QString, std::optional<QString>>> parents{};
    // A delete that waits for the row's children to go first (a project's milestones).
    bool deleteWaits = false;
    // The project whose progress follows this row.
    std::optional<QString> progressProjectId{};
};

// Where the kinds differ in how the push treats them.
struct PushRules {
    // A delete whose row is gone is dropped without a request (content, publications), instead of
    // being sent when the server version is known.
    bool dropsDeleteWithoutRow = false;
    // A delete without a server version creates the record first to learn it; otherwise it is
    // sent against version 1 (publications, which the feed brings in without a record).
    bool createsBeforeVersionlessDelete = true;
    // An update without a server version fails with "missing_version" instead of being sent as a
    // create (content).
    bool updateNeedsVersion = false;
    // A 404 or 409 without a "resource" keeps the whole answer as the server's copy; otherwise the
    // stored copy stays (content).
    bool conflictKeepsWholeAnswer = true;
    // A delete answered 404 is a conflict; otherwise the answer is classified like any failure
    // (content).
    bool deleteNotFoundIsConflict = true;
    // How often a delete refused with 409 is sent again against the newer version the answer names
    // (content).
    int deleteResends = 0;
    // An accepted write recalculates the progress of the row's project (tasks).
    bool writeMovesProgress = false;
};

// One synced resource kind as the push sees it: its local rows and its remote operations. The
// synchronous operations run inside a database job of the push, for the pass's user; the remote
// ones send one request each and return the answer unchanged.
struct SyncPushKind {
    PushRules rules;
    // The user's row of `id` as the push sends it; none when the user has no such row.
    std::function<std::optional<PushRow>(SqlConnection& sql, const QString& id, const QString& userId,
                                         std::optional<qint64> serverVersion)>
        readRow;
    // Whether a row of `id` belongs to some other user of this device.
    std::function<bool(SqlConnection& sql, const QString& id, const QString& userId)> belongsToAnotherUser;
    // Deletes the user's row (and what goes with it) after the server accepted its delete.
    std::function<void(SqlConnection& sql, const QString& id, const QString& userId)> deleteRow;
    // After an accepted write, with the answer's resource; may be empty.
    std::function<void(SqlConnection& sql, const QString& id, const QString& userId, const Json& answer)>
        afterAcceptedWrite;

    std::function<QCoro::Task<ApiHttpResult>(const PushRow& row)> create;
    std::function<QCoro::Task<ApiHttpResult>(QString id, Json body)> patch;
    // Empty for a kind that is never deleted in the cloud (conversion sessions): its pending delete
    // is sent as a write.
    std::function<QCoro::Task<ApiHttpResult>(QString id, qint64 version)> remove;
};
