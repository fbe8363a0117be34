#include "features/sync/service/own_writes.h"
#include "own_write_fixture.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

using Fault = FaultProxy::Fault;

enum class Lost {
    create,             // the first create's answer
    update,             // an update's answer
    createThenEdited,   // the first create's answer, and the row is edited before the create goes again
    createThenDeleted,  // the first create's answer, and the record is deleted before it goes again
    remove,             // a delete's answer
    createThenElsewhere // the first create's answer, and another device edits the record meanwhile
};

void addKinds(const QList<Lost>& scenarios)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Lost>("lost");
    const QStringList names{"create", "update", "create, then edited", "create, then deleted", "delete",
                            "create, then edited elsewhere"};
    for (const KindCase& kindCase : kindCases()) {
        for (const Lost scenario : scenarios) {
            const bool deletes = scenario == Lost::createThenDeleted || scenario == Lost::remove;
            if (deletes && !kindCase.deletable) {
                continue;
            }
            QTest::newRow(qPrintable(kindCase.kind + QStringLiteral(", ") + names[int(scenario)])) << kindCase.kind << scenario;
        }
    }
}

// Makes the record and, for an update or a delete, syncs it first; then makes the change whose
// answer the proxy loses after the cloud applied it (no answer until the client's time-out, so the
// client does not send it again at once, as it does when a connection closes).
void loseAnswer(OwnWriteFixture& f, const KindCase& kindCase, Lost lost)
{
    f.change(kindCase, SyncOperation::create);
    if (lost == Lost::update || lost == Lost::remove) {
        f.runPass();
        f.change(kindCase, lost == Lost::update ? SyncOperation::update : SyncOperation::remove, 1);
    }
    const bool removes = lost == Lost::remove;
    const QByteArray method = removes ? "DELETE" : lost == Lost::update ? "PATCH" : "POST";
    f.proxy.breakNext(FaultProxy::request(method, removes || lost == Lost::update ? kindCase.itemPath() : kindCase.createPath),
                      Fault::hangAfterApply);
    f.runPass();
    switch (lost) {
    case Lost::createThenEdited:
        f.change(kindCase, SyncOperation::update, 1);
        break;
    case Lost::createThenDeleted:
        f.change(kindCase, SyncOperation::remove, 1);
        break;
    case Lost::createThenElsewhere:
        f.editElsewhere(kindCase);
        break;
    default:
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Lost)

class SyncOwnWritesTest : public QObject {
    Q_OBJECT

private slots:
    // What a push compares with the cloud's copy in a refusal.
    void aCopyHoldsWhatWasSent_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("holds");

        QTest::newRow("the same fields") << R"({"id":"a","title":"T","tags":["x"]})" << R"({"id":"a","title":"T","tags":["x"]})" << true;
        QTest::newRow("more fields in the copy") << R"({"id":"a","title":"T","version":4,"createdAt":"t"})" << R"({"id":"a","title":"T"})" << true;
        QTest::newRow("a field that differs") << R"({"id":"a","title":"T"})" << R"({"id":"a","title":"U"})" << false;
        QTest::newRow("a field that is missing") << R"({"id":"a"})" << R"({"id":"a","notes":null})" << false;
        QTest::newRow("null against a value") << R"({"notes":"n"})" << R"({"notes":null})" << false;
        QTest::newRow("lists in another order") << R"({"tags":["y","x"]})" << R"({"tags":["x","y"]})" << false;
        QTest::newRow("records in another order, with more fields")
            << R"({"publications":[{"id":"p2","url":"b","version":2},{"id":"p1","url":"a","version":1}]})"
            << R"({"publications":[{"id":"p1","url":"a"},{"id":"p2","url":"b"}]})" << true;
        QTest::newRow("a record more in the copy")
            << R"({"publications":[{"id":"p1","url":"a"},{"id":"p2","url":"b"}]})" << R"({"publications":[{"id":"p1","url":"a"}]})"
            << false;
        QTest::newRow("a record that differs inside") << R"({"revisions":[{"id":"r1","draft":{"title":"A","topics":[]}}]})"
                                                     << R"({"revisions":[{"id":"r1","draft":{"title":"B","topics":[]}}]})" << false;
    }

    void aCopyHoldsWhatWasSent()
    {
        QFETCH(QString, copy);
        QFETCH(QString, sent);
        QFETCH(bool, holds);
        QCOMPARE(holdsSent(json::parse(copy), json::parse(sent)), holds);
    }

    // The cloud applied a write whose answer was lost. Sent again, it is refused with the cloud's
    // copy: when that copy holds what was sent, now or in the lost send, the write counts as
    // accepted at the copy's version, and what the row holds since then follows it; a delete whose
    // answer was lost is done when the record is gone. Only a copy another device changed is a
    // conflict.
    void aWriteTheCloudAppliedIsRecognised_data()
    {
        addKinds({Lost::create, Lost::update, Lost::createThenEdited, Lost::createThenDeleted, Lost::remove,
                  Lost::createThenElsewhere});
    }

    void aWriteTheCloudAppliedIsRecognised()
    {
        QFETCH(QString, kind);
        QFETCH(Lost, lost);
        OwnWriteFixture f;
        const KindCase& subject = kindCase(kind);
        f.syncParentsOf(kind);
        loseAnswer(f, subject, lost);
        QCOMPARE(f.recordOf(subject)->syncStatus, SyncStatus::pending);

        f.passLater();
        f.runPass();

        const std::optional<SyncRecord> record = f.recordOf(subject);
        if (lost == Lost::createThenDeleted || lost == Lost::remove) {
            QVERIFY(!record);
            QVERIFY(!f.cloudCopy(subject));
            QVERIFY(!f.localForm(subject));
            return;
        }
        QVERIFY(record);
        if (lost == Lost::createThenElsewhere) {
            QCOMPARE(record->syncStatus, SyncStatus::conflict);
            return;
        }
        QCOMPARE(record->syncStatus, SyncStatus::synced);
        expectInStep(f, subject);
        // Once on the cloud (a publication's content item brings one of its own).
        const QList<Json> copies = f.resources().resources(f.userId, kind);
        QCOMPARE(std::count_if(copies.begin(), copies.end(),
                               [&](const Json& copy) { return json::stringAt(copy, "id") == subject.id(); }),
                 1);
    }

    // A publication changed while its content item's first create waits for a lost answer gets a
    // push of its own: the cloud may already hold the item with the publication as it was.
    void aPublicationChangedAfterItsItemsCreateWasLostFollowsIt_data()
    {
        QTest::addColumn<SyncOperation>("operation");
        QTest::newRow("edited") << SyncOperation::update;
        QTest::newRow("deleted") << SyncOperation::remove;
    }

    void aPublicationChangedAfterItsItemsCreateWasLostFollowsIt()
    {
        QFETCH(SyncOperation, operation);
        OwnWriteFixture f;
        const KindCase& content = kindCase(SyncResourceType::content);
        const KindCase& publication = kindCase(SyncResourceType::platformPublication);
        f.syncParentsOf(content.kind);
        f.change(content, SyncOperation::create);
        f.change(publication, SyncOperation::create);
        f.proxy.breakNext(FaultProxy::request("POST", content.createPath), Fault::hangAfterApply);
        f.runPass();
        QVERIFY(f.cloudCopy(publication));

        f.change(publication, operation, 1);
        f.passLater();
        f.runPass();

        QCOMPARE(f.recordOf(content)->syncStatus, SyncStatus::synced);
        if (operation == SyncOperation::remove) {
            QVERIFY(!f.recordOf(publication));
            QVERIFY(!f.cloudCopy(publication));
            QVERIFY(!f.localForm(publication));
            return;
        }
        QCOMPARE(f.recordOf(publication)->syncStatus, SyncStatus::synced);
        expectInStep(f, publication);
    }

    // A record in conflict that the user deletes stays hidden from every list; the delete goes once
    // the conflict ends.
    void aDeleteOfAConflictedRecordIsKept_data() { addKinds({Lost::remove}); }

    void aDeleteOfAConflictedRecordIsKept()
    {
        QFETCH(QString, kind);
        OwnWriteFixture f;
        const KindCase& subject = kindCase(kind);
        conflictOf(f, subject);

        f.change(subject, SyncOperation::remove, 1);
        f.runPass();
        QCOMPARE(f.recordOf(subject)->syncStatus, SyncStatus::conflict);
        QVERIFY(hiddenIds(f, kind).contains(subject.id()));

        f.matchElsewhere(subject);
        f.runPass();
        QVERIFY(hiddenIds(f, kind).contains(subject.id()));
        f.runPass();
        QVERIFY(!f.recordOf(subject));
        QVERIFY(!f.cloudCopy(subject));
        QVERIFY(!f.localForm(subject));
    }

    // A pulled change of a record in conflict whose copy holds what the row holds ends the
    // conflict: synced at that version, and the next local change is pushed again.
    void aConflictThatIsNoConflictEnds_data() { addKinds({Lost::update}); }

    void aConflictThatIsNoConflictEnds()
    {
        QFETCH(QString, kind);
        OwnWriteFixture f;
        const KindCase& subject = kindCase(kind);
        conflictOf(f, subject);

        f.matchElsewhere(subject);
        f.runPass();
        expectInStep(f, subject);

        f.change(subject, SyncOperation::update, 2);
        f.runPass();
        expectInStep(f, subject);
    }

private:
    // The record made and synced, then edited here while another device edited it too: the push
    // of the edit is refused with a copy that differs.
    static void conflictOf(OwnWriteFixture& f, const KindCase& subject)
    {
        f.syncParentsOf(subject.kind);
        f.change(subject, SyncOperation::create);
        f.runPass();
        f.change(subject, SyncOperation::update, 1);
        f.editElsewhere(subject);
        f.runPass();
        QCOMPARE(f.recordOf(subject)->syncStatus, SyncStatus::conflict);
    }

    // Synced at the cloud's version, the cloud holding what the row holds.
    static void expectInStep(OwnWriteFixture& f, const KindCase& subject)
    {
        const SyncRecord record = f.recordOf(subject).value();
        QCOMPARE(record.syncStatus, SyncStatus::synced);
        const Json copy = f.cloudCopy(subject).value();
        QCOMPARE(record.serverVersion, std::optional(copy.at("version").get<qint64>()));
        QVERIFY(holdsSent(copy, f.localForm(subject).value()));
    }

    static QSet<QString> hiddenIds(OwnWriteFixture& f, const QString& kind)
    {
        return readNow(f.database(), [&](SqlConnection& sql) { return f.store().hiddenIds(sql, kind); });
    }
};

CORVADI_TEST(SyncOwnWritesTest)
#include "sync_own_writes_test.moc"
