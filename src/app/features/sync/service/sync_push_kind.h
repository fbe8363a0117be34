#pragma once

#include "core/utils/json.h"
#include "features/auth/service/ostrel_api_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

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
    // False for conversion sessions, which are never deleted in the cloud: their pending delete
    // is sent as a write.
    bool deletesRemotely = true;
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
class SyncPushKind {
public:
    virtual ~SyncPushKind() = default;

    virtual PushRules rules() const { return {}; }

    // The user's row of `id` as the push sends it; none when the user has no such row.
    virtual std::optional<PushRow> readRow(SqlConnection& sql, const QString& id, const QString& userId,
                                           std::optional<qint64> serverVersion) const = 0;
    // Whether a row of `id` belongs to some other user of this device.
    virtual bool belongsToAnotherUser(SqlConnection& sql, const QString& id, const QString& userId) const = 0;
    // Deletes the user's row (and what goes with it) after the server accepted its delete.
    virtual void deleteRow(SqlConnection& sql, const QString& id, const QString& userId) const = 0;
    // After an accepted write, with the answer's resource.
    virtual void afterAcceptedWrite(SqlConnection&, const QString& /*id*/, const QString& /*userId*/,
                                    const Json& /*answer*/) const
    {
    }

    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> create(const PushRow& row) const = 0;
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> patch(QString id, Json body) const = 0;
    [[nodiscard]] virtual QCoro::Task<ApiHttpResult> remove(QString id, qint64 version) const = 0;
};
