#pragma once

#include "core/network/ostrel_api_client.h"
#include "core/utils/json.h"
#include "core/view_model/data_kind.h"

#include <QCoro/QCoroTask>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PulledPage;
class SqlConnection;

// The name of one synced resource kind: the outbox keeps its records under it and the change feed
// names its changes by it (see SyncResourceType). A value of its own type, so the engine finds a
// kind in the set it is given and never compares names one after another.
class SyncKindKey {
public:
    SyncKindKey() = default;
    explicit SyncKindKey(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    bool operator==(const SyncKindKey&) const = default;
    friend size_t qHash(const SyncKindKey& key, size_t seed = 0) noexcept { return qHash(key.name_, seed); }

private:
    QString name_;
};

// Where a kind's records stand in the push and its changes in the pull, lower first. Writes put
// parents before children, deletes children before parents. The push sorts writes and deletes on
// this one scale, then by creation time; the pull applies every write before any delete and keeps
// the feed order within a rank.
struct SyncKindRanks {
    int write = 0;
    int remove = 0;
};

// What views show of a kind: a pass that changes it announces these (see DataChanges).
struct SyncKindViews {
    // Its rows (a publication's are part of its content item's).
    DataKind rows;
    // The sync statuses of its records, when a view shows them.
    std::optional<DataKind> statuses{};
};

// A record of one kind, by its id.
struct SyncRecordRef {
    SyncKindKey kind;
    QString id;
};

// What the push needs of a record's local row, read in one job together with the record.
struct PushRow {
    Json createBody;
    // Against the record's server version; none while the server has not given one.
    std::optional<Json> patchBody{};
    // Parts of the create body drawn anew for each send, as JSON pointers (the id of a stand-in
    // origin record): a cloud copy is compared with what was sent without them.
    std::vector<std::string> drawnAnew{};
    // The parent that the create path names (a milestone's project, a publication's content item).
    std::optional<QString> createParentId{};
    // The parents whose own first create the push waits for.
    QList<std::pair<SyncKindKey, std::optional<QString>>> parents{};
    // A delete that waits for the row's children to go first (a project's milestones).
    bool deleteWaits = false;
    // The record whose derived values follow this row (a task's project and its progress).
    std::optional<SyncRecordRef> touches{};
};

// Where the kinds differ in how the push treats them.
struct PushRules {
    // A delete whose row is gone is dropped without a request (content, publications), instead of
    // being sent when the server version is known.
    bool dropsDeleteWithoutRow = false;
    // An update without a server version fails with "missing_version" instead of being sent as a
    // create (content).
    bool updateNeedsVersion = false;
    // A 404 or 409 without a "resource" keeps the whole answer as the server's copy; otherwise the
    // stored copy stays (content).
    bool conflictKeepsWholeAnswer = true;
    // How often a delete refused with 409 is sent again against the newer version the answer names
    // (content).
    int deleteResends = 0;
    // An accepted write also recomputes the record the row touches (tasks); an accepted delete
    // always does.
    bool writeTouches = false;
};

// One change of the feed, as a kind applies it. `overdue`: it waited for a missing parent through
// several pulls; its optional links to missing rows are cleared, or it is dropped when it cannot
// live without its parent.
struct PulledChange {
    const QString& id;
    const Json& resource;
    bool deleted = false;
    bool overdue = false;
};

// Applied (or skipped for good), or waiting for a parent that is not stored yet.
enum class PullOutcome { handled, notYet };

// One synced resource kind: its key, its ranks, how the push sends its records and how the pull
// applies its changes. The owning feature describes it over its own data sources, mapper and remote
// data source; the wiring hands the set to the engine (see SyncKinds). The synchronous functions run
// inside a database job, for the pass's user, and touch nothing but that job's connection; the
// remote ones send one request each and return the answer unchanged.
struct SyncKind {
    SyncKindKey key;
    SyncKindRanks ranks;
    SyncKindViews shownAs;

    // Push.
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

    // Pull.
    // Whether the user's row of `id` is stored; empty for a kind that is nobody's parent.
    std::function<bool(SqlConnection& sql, const QString& id, const QString& userId)> isStored;
    // Writes or deletes the change's row through the page (which protects local changes waiting
    // for the push). Mapper failures (JsonShapeError) propagate: the page rolls back.
    std::function<PullOutcome(PulledPage& page, const PulledChange& change)> applyPulled;
    // Recomputes what the user's record derives from other rows (a project's progress) and tells
    // whether that changed; throws StateError when the user has no such record. Empty for a kind
    // that derives nothing.
    std::function<bool(SqlConnection& sql, const QString& id, const QString& userId)> recompute;
};
