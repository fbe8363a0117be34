/*
 * Runs SessionInboxRepository against a real SQL database with a fake clock and a switchable user.
 * A test usually makes items through the repository, changes or removes them, and then compares
 * three views: what the call returned, the row read straight from the database, and the rows
 * waiting in the sync outbox. The direct reads matter because the repository hides items that wait
 * for their cloud delete. Failures are compared as text, with the kind of error in front of its
 * message.
 */
#include "../planning/repository_fixture.h"
#include "../sync/cloud_fixture.h"
#include "core/database/sql_connection.h"
#include "core/id/uuid_v7.h"
#include "core/utils/json_string_list.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/repository/session_inbox_repository.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>

namespace {

// A change of an item as a caller makes it.
using Change = void (*)(InboxItem&);

// The same refusal answers an unknown id and an item of another user, so the caller can't tell the
// two apart.
const QString missing = QStringLiteral("state|Inbox item does not exist for this user.");

// Gives t1, t2 and so on up to count. All tags differ, so dropping duplicates removes none of them
// and only the limit on the number of tags can shorten the list.
QStringList numberedTags(int count)
{
    QStringList tags;
    for (int number = 1; number <= count; ++number) {
        tags << QStringLiteral("t%1").arg(number);
    }
    return tags;
}

// The inbox repository over a repository fixture: its database, sync outbox, fake clock and a
// signed-in cloud user (a built-in local user is stored too).
struct InboxUnderTest : RepositoryFixture {
    using RepositoryFixture::RepositoryFixture;

    // Made through the repository, each a second after the last (rows keep whole seconds).
    InboxItem newItem(const QString& title = QStringLiteral("Morning market"))
    {
        // The clock moves before the create, not after it: items made in a row would otherwise
        // share a second, and newest first would have no defined order among them.
        clock->advance(std::chrono::seconds(1));
        return await(inbox.create({.title = title, .summary = QStringLiteral("Stalls before dawn")}));
    }

    // Two conversion sessions of the item, with their revisions.
    void addSessions(const InboxItem& item)
    {
        // Writes through the data source instead of a repository, so that the outbox gets no
        // entries from it. The session ids are the item's id with -s1 and -s2 appended, which the
        // delete test relies on to find their revisions: two for each session, four for each item.
        writeNow(*database, [item](SqlConnection& sql) {
            for (const QString& suffix : {QStringLiteral("-s1"), QStringLiteral("-s2")}) {
                ConversionSession session = sampleSession(item.id + suffix, item.id, item.userId);
                session.convertedContentId.reset();
                DriftConversionLocalDataSource().replaceFromRemote(sql, session);
            }
        });
    }

    // The row as the database holds it, tombstones included, which the repository's own reads
    // leave out. It looks under the current user, so someone must be signed in, and the row must
    // belong to that user.
    std::optional<InboxItem> stored(const QString& id)
    {
        return readNow(*database, [id, userId = session.currentUser()->id](SqlConnection& sql) {
            return DriftInboxLocalDataSource().readByIdForUser(sql, id, userId);
        });
    }

    // Keeps the order in which getAll() returns the items, so a comparison checks the sorting as
    // well as the selection.
    QStringList visibleIds()
    {
        QStringList ids;
        for (const InboxItem& item : await(inbox.getAll())) {
            ids << item.id;
        }
        return ids;
    }

    // Built from the base's collaborators, which are ready by then because a base is constructed
    // before the members of the derived struct.
    SessionInboxRepository inbox{collaborators};
};

} // namespace

// Lets the function pointer travel through QVariant, which addColumn and QFETCH need for the
// "change" column.
Q_DECLARE_METATYPE(Change)

// The material library's reads and changes for the signed-in user.
class InboxRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void createStoresWhatWasTypedNormalised()
    {
        InboxUnderTest f;
        // Of the five tags, " a " is trimmed to "a", the second "a" is a duplicate, the empty one
        // is dropped, and "A" stays because the comparison respects case: a, b, A remain.
        const InboxItem item = await(f.inbox.create({.type = InboxType::discussionSummary,
                                                     .title = QStringLiteral("  Market  "),
                                                     .summary = QStringLiteral(" dawn "),
                                                     .discussionProcess = QStringLiteral("  "),
                                                     .conclusion = std::nullopt,
                                                     .openQuestions = QStringLiteral(" why? "),
                                                     .sourceUrl = QString(),
                                                     .tags = {QStringLiteral(" a "), QStringLiteral("a"), QString(),
                                                              QStringLiteral("b"), QStringLiteral("A")}}));
        QVERIFY(isUuidV7(item.id));
        QCOMPARE(item.title, QStringLiteral("Market"));
        QCOMPARE(item.summary, QStringLiteral("dawn"));
        // An optional text that is blank or empty is stored as no value, so readers need not tell
        // "" from absent.
        QCOMPARE(item.discussionProcess, std::nullopt);
        QCOMPARE(item.conclusion, std::nullopt);
        QCOMPARE(item.openQuestions, QStringLiteral("why?"));
        QCOMPARE(item.sourceUrl, std::nullopt);
        QCOMPARE(item.tags, (QStringList{"a", "b", "A"}));
        QCOMPARE(item.sourceType, QStringLiteral("manual"));
        QCOMPARE(item.status, InboxStatus::unprocessed);
        QCOMPARE(item.createdAt, f.clock->now());
        QCOMPARE(item.updatedAt, f.clock->now());
        QVERIFY(f.stored(item.id) == item);
        QCOMPARE(f.outbox(), QStringList{QStringLiteral("inbox_item|%1|create|pending").arg(item.id)});

        // Too many tags are no error: the first forty are kept in order and t41 to t45 are dropped
        // silently.
        const InboxItem crowded = await(f.inbox.create(
            {.title = QStringLiteral("Tags"), .summary = QStringLiteral("Many"), .tags = numberedTags(45)}));
        QCOMPARE(crowded.tags, numberedTags(40));
    }

    // The owner decides how an item is made: a built-in local user's item gets a prefixed id in
    // place of a UUID, and its create leaves nothing in the outbox.
    void aLocalUsersItemIsNeverRecorded()
    {
        InboxUnderTest f;
        f.signIn(RepositoryFixture::localUserId);
        const InboxItem item = f.newItem();
        QVERIFY(item.id.startsWith(QStringLiteral("local-inbox-")));
        QVERIFY(f.outbox().isEmpty());
    }

    // The first row has both fields blank and expects only the title's failure, which fixes the
    // order of the checks. The second shows that a line break counts as blank too.
    void aBlankTitleOrSummaryIsRefused_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("failure");
        QTest::newRow("both blank: the title first") << QStringLiteral("  ") << QString()
                                                     << QStringLiteral("argument|title|title cannot be empty");
        QTest::newRow("blank summary") << QStringLiteral("Market") << QStringLiteral(" \n")
                                       << QStringLiteral("argument|summary|summary cannot be empty");
    }

    // The refusal has to come before anything is written: neither an item nor an outbox row may be
    // left behind.
    void aBlankTitleOrSummaryIsRefused()
    {
        QFETCH(QString, title);
        QFETCH(QString, summary);
        QFETCH(QString, failure);
        InboxUnderTest f;
        QCOMPARE(failureOf([&] { await(f.inbox.create({.title = title, .summary = summary})); }), failure);
        QVERIFY(f.rows("SELECT id FROM inbox_items").isEmpty());
        QVERIFY(f.outbox().isEmpty());
    }

    void everyOperationNeedsASignedInUser()
    {
        InboxUnderTest f;
        // Made while the user is still signed in, so the later failures can only come from the
        // missing user and not from a missing item.
        const InboxItem item = f.newItem();
        f.signOut();
        const QString noUser = QStringLiteral("state|A current user is required for business data access.");
        QCOMPARE(failureOf([&] { await(f.inbox.getAll()); }), noUser);
        QCOMPARE(failureOf([&] { await(f.inbox.getById(item.id)); }), noUser);
        QCOMPARE(failureOf([&] { await(f.inbox.create({.title = QStringLiteral("a"), .summary = QStringLiteral("b")})); }),
                 noUser);
        QCOMPARE(failureOf([&] { await(f.inbox.update(item)); }), noUser);
        QCOMPARE(failureOf([&] { await(f.inbox.remove(item.id)); }), noUser);
    }

    void readsListTheUsersItemsNewestFirstWithoutPendingDeletes()
    {
        InboxUnderTest f;
        // Written past the repository, which creates items only for the signed-in user. This one
        // must stay out of both the list and the lookup by id.
        writeNow(*f.database, [](SqlConnection& sql) {
            insertUser(sql, SyncFixture::otherUserId);
            InboxItem foreign = sampleInboxItem(uuid(70), SyncFixture::otherUserId);
            foreign.convertedContentId.reset();
            DriftInboxLocalDataSource().insert(sql, foreign);
        });
        const InboxItem first = f.newItem(QStringLiteral("first"));
        const InboxItem second = f.newItem(QStringLiteral("second"));
        const InboxItem third = f.newItem(QStringLiteral("third"));
        QCOMPARE(f.visibleIds(), (QStringList{third.id, second.id, first.id}));

        // The order follows the last update, not the creation. With the items made at seconds 1, 2
        // and 3, the update at second 4 lifts "first" above "second".
        f.clock->advance(std::chrono::seconds(1));
        InboxItem retitled = first;
        retitled.title = QStringLiteral("first, again");
        std::ignore = await(f.inbox.update(retitled));
        await(f.inbox.remove(third.id));
        QCOMPARE(f.visibleIds(), (QStringList{first.id, second.id}));
        QCOMPARE(await(f.inbox.getById(third.id)), std::nullopt);
        // The row outlives the delete as a tombstone, since the cloud still has to be told; only
        // the repository's reads treat it as gone.
        QVERIFY(f.stored(third.id));
        QCOMPARE(await(f.inbox.getById(uuid(70))), std::nullopt);
        QCOMPARE(await(f.inbox.getById(second.id)).value().title, QStringLiteral("second"));
    }

    void anUpdateStoresTheChangedItem()
    {
        InboxUnderTest f;
        const InboxItem item = f.newItem();
        f.clock->advance(std::chrono::seconds(5));
        InboxItem changed = item;
        changed.title = QStringLiteral("  Evening market ");
        changed.conclusion = QStringLiteral("  ");
        changed.tags = {QStringLiteral("x "), QStringLiteral("x")};
        changed.type = InboxType::reference;
        // Not the caller's to change.
        changed.sourceType = QStringLiteral("agent");
        changed.createdAt = f.clock->now();
        const InboxItem saved = await(f.inbox.update(changed));
        QCOMPARE(saved.title, QStringLiteral("Evening market"));
        // Unlike create, an update stores the conclusion as given: the two spaces stay instead of
        // becoming no value.
        QCOMPARE(saved.conclusion, QStringLiteral("  "));
        QCOMPARE(saved.tags, QStringList{"x"});
        QCOMPARE(saved.type, InboxType::reference);
        QCOMPARE(saved.sourceType, QStringLiteral("manual"));
        QCOMPARE(saved.createdAt, item.createdAt);
        QCOMPARE(saved.updatedAt, f.clock->now());
        QVERIFY(f.stored(item.id) == saved);
        // The item's create is still pending, so the update adds no entry of its own; the outbox
        // keeps the single create.
        QCOMPARE(f.outbox(), QStringList{QStringLiteral("inbox_item|%1|create|pending").arg(item.id)});
    }

    void onlyTheUsersOwnItemCanBeChanged()
    {
        InboxUnderTest f;
        const InboxItem item = f.newItem();
        InboxItem foreign = item;
        // The id exists and belongs to the signed-in user; the foreign userId in the passed item
        // is enough for the refusal.
        foreign.userId = SyncFixture::otherUserId;
        QCOMPARE(failureOf([&] { await(f.inbox.update(foreign)); }), missing);
        InboxItem unknown = item;
        unknown.id = uuid(71);
        QCOMPARE(failureOf([&] { await(f.inbox.update(unknown)); }), missing);
        QCOMPARE(failureOf([&] { await(f.inbox.remove(uuid(71))); }), missing);
        QVERIFY(f.stored(item.id) == item);
    }

    // An item from the cloud may carry what the app itself never stores: an empty summary, a
    // padded title, more than forty tags. A change checks only what it changes.
    void anUpdateChecksOnlyWhatItChanges_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("failure");
        // The row after the attempt, as title|summary|number of tags|status. An empty "failure"
        // means the update must succeed.
        QTest::addColumn<QString>("stored");
        const QString untouched = QStringLiteral(" Padded ||45");
        QTest::newRow("archived") << Change([](InboxItem& item) { item.status = InboxStatus::archived; })
                                  << QString() << QStringLiteral(" Padded ||45|archived");
        QTest::newRow("moved to processing")
            << Change([](InboxItem& item) { item.status = InboxStatus::processing; }) << QString()
            << QStringLiteral(" Padded ||45|processing");
        QTest::newRow("retitled") << Change([](InboxItem& item) { item.title = QStringLiteral(" New "); })
                                  << QString() << QStringLiteral("New||45|unprocessed");
        // The 46 tags are a changed list, so the limit applies and cuts it to forty. The tag just
        // added falls away with the others past the limit.
        QTest::newRow("retagged") << Change([](InboxItem& item) { item.tags.append(QStringLiteral("t46")); })
                                  << QString() << QStringLiteral(" Padded ||40|unprocessed");
        QTest::newRow("summary given") << Change([](InboxItem& item) { item.summary = QStringLiteral("Now"); })
                                       << QString() << QStringLiteral(" Padded |Now|45|unprocessed");
        QTest::newRow("title cleared") << Change([](InboxItem& item) { item.title = QStringLiteral("  "); })
                                       << QStringLiteral("argument|title|title cannot be empty")
                                       << untouched + QStringLiteral("|unprocessed");
        // A space differs from the stored empty summary, so it counts as a change and is checked,
        // although both are blank.
        QTest::newRow("summary still blank but spaced")
            << Change([](InboxItem& item) { item.summary = QStringLiteral(" "); })
            << QStringLiteral("argument|summary|summary cannot be empty") << untouched + QStringLiteral("|unprocessed");
    }

    void anUpdateChecksOnlyWhatItChanges()
    {
        QFETCH(Change, change);
        QFETCH(QString, failure);
        QFETCH(QString, stored);
        InboxUnderTest f;
        const InboxItem created = f.newItem();
        // Plain SQL gets past the repository's checks to imitate such a cloud item. It has no
        // WHERE clause because the table holds just this one row.
        f.execute(QStringLiteral("UPDATE inbox_items SET title = ' Padded ', summary = '', tags_json = '%1'")
                      .arg(json::encodeStringList(numberedTags(45))));
        // The change has to start from the row as it is now. Starting from "created" would make
        // the title, summary and tags differ as well, and every case would test more than its own
        // change.
        InboxItem item = f.stored(created.id).value();
        change(item);
        QCOMPARE(failureOf([&] { std::ignore = await(f.inbox.update(item)); }),
                 failure.isEmpty() ? QStringLiteral("<nothing thrown>") : failure);
        const InboxItem now = f.stored(created.id).value();
        QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                     .arg(now.title, now.summary)
                     .arg(now.tags.size())
                     .arg(toStorage(now.status)),
                 stored);
    }

    // A delete takes the item's conversion sessions and their revisions along in its own
    // transaction, unless the item waits as a hidden tombstone for its cloud delete (which takes
    // them along once the cloud has accepted it). A delete that the outbox does not record would
    // never complete that way: the item goes at once.
    void aDeleteTakesTheConversionSessionsAlong_data()
    {
        // A tombstone needs both a cloud user and remote sync; the first two rows each lack one of
        // them.
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("remoteSync");
        QTest::addColumn<bool>("tombstone");
        QTest::newRow("built-in local user") << RepositoryFixture::localUserId << true << false;
        QTest::newRow("cloud user without remote sync") << SyncFixture::userId << false << false;
        QTest::newRow("cloud user with remote sync") << SyncFixture::userId << true << true;
    }

    void aDeleteTakesTheConversionSessionsAlong()
    {
        QFETCH(QString, userId);
        QFETCH(bool, remoteSync);
        QFETCH(bool, tombstone);
        InboxUnderTest f(remoteSync);
        f.signIn(userId);
        const InboxItem item = f.newItem();
        // The second item, with sessions of its own, shows that the delete reaches no further than
        // the item it was given.
        const InboxItem kept = f.newItem(QStringLiteral("kept"));
        f.addSessions(item);
        f.addSessions(kept);

        await(f.inbox.remove(item.id));
        QCOMPARE(f.visibleIds(), QStringList{kept.id});
        QCOMPARE(f.stored(item.id).has_value(), tombstone);
        // Two counts come back, sessions first and then revisions. UNION ALL is needed because a
        // plain UNION would merge two equal counts, such as 0 and 0, into one row.
        const QString sessionsOfItem =
            QStringLiteral("SELECT COUNT(*) FROM conversion_sessions WHERE inbox_item_id = '%1' UNION ALL "
                           "SELECT COUNT(*) FROM draft_revisions WHERE session_id IN ('%1-s1', '%1-s2')")
                .arg(item.id);
        QCOMPARE(f.rows(sessionsOfItem.toStdString()),
                 tombstone ? (QStringList{"2", "4"}) : (QStringList{"0", "0"}));
        // Counts the sessions of both items: 2 + 2 while the tombstone keeps its own, otherwise
        // just the 2 of the kept item.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM conversion_sessions"), QStringList{tombstone ? "4" : "2"});
        const QStringList deletes = f.rows("SELECT resource_id FROM sync_records WHERE pending_operation = 'delete'");
        QCOMPARE(deletes, tombstone ? QStringList{item.id} : QStringList());
    }

    // Hiding the item and recording its delete succeed or fail together. Otherwise an item could
    // vanish here while the cloud never hears of its delete.
    void aDeleteThatFailsHidesNothing()
    {
        InboxUnderTest f;
        const InboxItem item = f.newItem();
        f.addSessions(item);
        // Switched on only after the item exists, because its create writes to the outbox as well.
        f.failOutboxWrites();
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, await(f.inbox.remove(item.id)));
        QCOMPARE(f.visibleIds(), QStringList{item.id});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM draft_revisions"), QStringList{"4"});
    }
};

CORVADI_TEST(InboxRepositoryTest)
#include "inbox_repository_test.moc"
