/*
 * Plays a fixed series of local and remote edits through an OwnWriteFixture, then turns what the
 * cloud and the local database hold into sorted text lines, so that two runs can be compared as
 * string lists. Each group of steps goes into the database first and is sent by the single pass
 * that ends the group. Settling repeats passes until the outbox is empty and the change feed is
 * read to its end. A state is worth taking only after that, since a waiting change would show up
 * as a difference.
 */
#include "sweep_workload.h"

#include "features/sync/service/own_writes.h"
#include "support/coroutine_runner.h"
#include "workload_steps.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

using namespace workload_members;

QString projectMadeElsewhere()
{
    return uuid(91);
}

const KindCase& caseOf(const QString& kind)
{
    return kindCase(kind);
}

// A content item whose first create is held at the proxy while the item is edited.
void editDuringCreate(OwnWriteFixture& f)
{
    const KindCase& content = caseOf(SyncResourceType::content);
    const QString id = content.id(editedDuringCreate);
    f.change(content, SyncOperation::create, 0, editedDuringCreate);
    // The hold has to be in place before the pass starts. It matches method, path and id together,
    // so creates of other content items go through untouched.
    f.proxy.holdNext([id, path = content.createPath](const RecordedRequest& request) {
        return request.method == "POST" && request.path == path && json::stringAt(request.json(), "id") == id;
    });
    QSignalSpy held(&f.proxy, &FaultProxy::held);
    Started<void> pass(f.sync.sync().syncNow());
    // A broken exchange before it may keep the create back for this pass.
    while (!pass.done() && !f.proxy.holding()) {
        held.wait(20);
    }
    // The edit is written while the create is still out; releasing first would let the create
    // finish before the edit exists.
    f.change(content, SyncOperation::update, 1, editedDuringCreate);
    f.proxy.release();
    pass.result();
}

// Another device edits every record, and makes a project of its own.
void changeElsewhere(OwnWriteFixture& f)
{
    for (const KindCase& kindCase : kindCases()) {
        f.editElsewhere(kindCase);
    }
    // The cloud's own project serves as the template, so the new one has the same fields under
    // another id and name. Without a cloud copy nothing is added.
    if (std::optional<Json> project = f.cloudCopy(caseOf(SyncResourceType::project))) {
        project->erase("version");
        (*project)["id"] = projectMadeElsewhere().toStdString();
        (*project)["name"] = "Made elsewhere";
        f.resources().putRemote(f.userId, SyncResourceType::project, *project);
    }
}

void playGroup(OwnWriteFixture& f, int group)
{
    for (const WorkloadStep& step : workloadSteps()) {
        if (step.group == group) {
            f.change(kindCase(step.kind), step.operation, step.edition, step.member);
        }
    }
    f.runPass();
}

// Both halves are needed: the outbox can be empty while the feed still holds changes the device
// has not read. Failed records count as waiting too. An empty feed gives no last cursor, which a
// stored cursor value does not equal.
bool nothingWaits(OwnWriteFixture& f)
{
    const QList<Json> feed = f.resources().changes(f.userId);
    const std::optional<QString> lastCursor =
        feed.isEmpty() ? std::nullopt : json::stringAt(feed.constLast(), "cursor");
    return readNow(f.database(), [&](SqlConnection& sql) {
        const bool pushed = f.store().pending(sql, SyncMetadataStore::PendingScope::includeFailed).empty();
        return pushed && f.store().cursor(sql, QStringLiteral("ostrel_v2:") + f.userId) == lastCursor;
    });
}

// Versions, times and the drawn ids of stand-in origin records left out.
void stripVolatile(Json& value)
{
    if (value.is_object()) {
        for (const char* key : {"version", "createdAt", "updatedAt"}) {
            value.erase(key);
        }
        if (value.contains("source") && value["source"].is_object()) {
            value["source"].erase("id");
        }
    }
    if (value.is_object() || value.is_array()) {
        for (Json& element : value) {
            stripVolatile(element);
        }
    }
}

// The value is taken by copy, so stripping leaves the caller's JSON whole. Cloud and local lines
// share this format.
QString lineOf(const QString& kind, Json value)
{
    stripVolatile(value);
    return kind + u' ' + QString::fromUtf8(json::serialize(value));
}

QStringList localLines(OwnWriteFixture& f)
{
    return readNow(f.database(), [&](SqlConnection& sql) {
        QStringList lines;
        for (const KindCase& kindCase : kindCases()) {
            const std::shared_ptr<const SyncKind> kind = f.kinds.find(SyncKindKey(kindCase.kind));
            // A placeholder can bind only values, so the table name is joined into the text while
            // the user id is bound.
            const std::string query = std::string("SELECT id FROM ") + kindCase.table + " WHERE user_id = ?";
            for (const SqlRow& row : sql.selectRows(query, f.userId)) {
                const QString id = row.get<QString>(u"id");
                const std::optional<PushRow> pushRow = kind->readRow(sql, id, f.userId, std::nullopt);
                lines << lineOf(kindCase.kind, sentForm(*pushRow, true));
            }
        }
        return lines;
    });
}

QStringList recordLines(OwnWriteFixture& f)
{
    // The status must stay the last column, because unsynced() tests how the line ends.
    return readNow(f.database(), [](SqlConnection& sql) {
        return rowsAsText(sql, "SELECT resource_type, resource_id, sync_status FROM sync_records");
    });
}

QStringList sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// The result holds what `others` has and `lines` does not: [a] against [a, b] gives [b].
QStringList missingFrom(const QStringList& lines, const QStringList& others)
{
    QStringList missing;
    for (const QString& line : others) {
        if (!lines.contains(line)) {
            missing << line;
        }
    }
    return missing;
}

} // namespace

void playSweepWorkload(OwnWriteFixture& f)
{
    playGroup(f, 0);
    playGroup(f, 1);
    editDuringCreate(f);
    f.runPass();

    // Another device acts on what this one has synced, and this one sees it before going on, so no
    // fault turns the edits that follow into true conflicts.
    syncUntilSettled(f);
    changeElsewhere(f);
    syncUntilSettled(f);
    // The deletion is first seen by the pass that ends group 2, after the settling above has given
    // the device a chance to pull the project.
    f.resources().deleteRemote(f.userId, SyncResourceType::project, projectMadeElsewhere());

    playGroup(f, 2);
    // This removal has no pass of its own; it goes out with the one that ends group 3.
    f.change(caseOf(SyncResourceType::content), SyncOperation::remove, 1, editedDuringCreate);
    playGroup(f, 3);
}

bool syncUntilSettled(OwnWriteFixture& f)
{
    // At most 12 rounds move the clock 12 × 31 = 372 seconds. The check follows the pass, so at
    // least one pass runs even when nothing waited.
    for (int round = 0; round < 12; ++round) {
        f.clock->advance(31s);
        f.runPass();
        if (nothingWaits(f)) {
            return true;
        }
    }
    return false;
}

SweepState SweepState::of(OwnWriteFixture& f)
{
    SweepState state;
    for (const KindCase& kindCase : kindCases()) {
        for (const Json& resource : f.resources().resources(f.userId, kindCase.kind)) {
            state.cloud << lineOf(kindCase.kind, resource);
        }
    }
    // List equality depends on order, so sorting keeps the order in which rows or resources come
    // back from counting as a difference.
    state.cloud = sorted(state.cloud);
    state.local = sorted(localLines(f));
    state.records = sorted(recordLines(f));
    return state;
}

QString SweepState::differenceFrom(const SweepState& other) const
{
    QStringList lines;
    const auto compare = [&lines](const char* part, const QStringList& mine, const QStringList& theirs) {
        for (const QString& line : missingFrom(mine, theirs)) {
            // Both arguments go in with one call, so a percent sign inside the JSON is not taken
            // for a placeholder.
            lines << QStringLiteral("%1 lacks: %2").arg(QLatin1String(part), line);
        }
        for (const QString& line : missingFrom(theirs, mine)) {
            lines << QStringLiteral("%1 has beyond: %2").arg(QLatin1String(part), line);
        }
    };
    compare("cloud", cloud, other.cloud);
    compare("local", local, other.local);
    compare("records", records, other.records);
    return lines.join(u'\n');
}

QStringList SweepState::unsynced() const
{
    QStringList lines;
    for (const QString& record : records) {
        // The bar makes the whole status field match, so a longer status that merely ends in
        // "synced" is still reported.
        if (!record.endsWith(QStringLiteral("|synced"))) {
            lines << record;
        }
    }
    return lines;
}
