/*
 * Plays both ends of a record's sync: a local change goes through the kind's case and the outbox
 * in one write job, a pass carries it to the cloud, and another device's write goes straight into
 * the fake's resources. Such a write starts from the copy the cloud already holds, so the record
 * has to be synced first.
 */
#include "own_write_fixture.h"

#include "features/sync/service/own_writes.h"

using namespace std::chrono_literals;

OwnWriteFixture::OwnWriteFixture() : PushFixture(true) {}

void OwnWriteFixture::change(const KindCase& kindCase, SyncOperation operation, int edition, int member)
{
    (void)writeNow(database(), [&, outbox = sync.sync().outbox()](SqlConnection& sql) {
        return kindCase.change(sql, outbox, userId, kindCase.id(member), operation, edition);
    });
}

void OwnWriteFixture::syncParentsOf(const QString& kind)
{
    for (const KindCase& parent : casesUpTo(kind)) {
        // The kind itself is passed over, which leaves its create to the test. The pass below runs
        // even when no parent was made.
        if (parent.kind != kind) {
            change(parent, SyncOperation::create);
        }
    }
    runPass();
}

void OwnWriteFixture::passLater()
{
    clock->advance(1s);
    runPass();
}

std::optional<Json> OwnWriteFixture::localForm(const KindCase& kindCase, int member)
{
    const std::shared_ptr<const SyncKind> kind = kinds.find(SyncKindKey(kindCase.kind));
    const QString id = kindCase.id(member);
    return readNow(database(), [&](SqlConnection& sql) -> std::optional<Json> {
        const std::optional<SyncRecord> stored = store().read(sql, kindCase.kind, id);
        const std::optional<PushRow> row = kind->readRow(sql, id, userId, stored ? stored->serverVersion : std::nullopt);
        return row && stored ? std::optional(sentForm(*row, sendsCreate(*stored))) : std::nullopt;
    });
}

std::optional<Json> OwnWriteFixture::cloudCopy(const KindCase& kindCase, int member)
{
    return resources().resource(userId, kindCase.kind, kindCase.id(member));
}

namespace {

// The cloud's copy as another device writes it back: its own publications stay as they are.
Json writable(Json copy)
{
    // The fake numbers each write itself, so the old version is not handed back.
    copy.erase("version");
    copy.erase("publications");
    return copy;
}

} // namespace

void OwnWriteFixture::editElsewhere(const KindCase& kindCase, int member)
{
    const std::optional<Json> held = cloudCopy(kindCase, member);
    if (!held) {
        return;
    }
    Json copy = writable(*held);
    copy[kindCase.remoteKey] = jsonOf(kindCase.remoteValue);
    resources().putRemote(userId, kindCase.kind, copy);
}

void OwnWriteFixture::matchElsewhere(const KindCase& kindCase)
{
    // Both forms must exist here: value() throws where editElsewhere would return quietly.
    Json copy = writable(cloudCopy(kindCase).value());
    Json form = localForm(kindCase).value();
    // A content item's embedded records are written on their own.
    form.erase("publications");
    form.erase("source");
    // Only keys of the local form are overwritten; a key that the cloud alone has keeps its value.
    for (const auto& [key, value] : form.items()) {
        copy[key] = value;
    }
    resources().putRemote(userId, kindCase.kind, copy);
}
