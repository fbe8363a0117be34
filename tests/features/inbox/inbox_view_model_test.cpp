/*
 * Drives the inbox list's view model against a fake repository whose answers a test can hold back,
 * fail or replace, so that overlapping loads and mutations happen in a chosen order. Tests build
 * their own LibraryUnderTest, which signs in and starts a first load unless it is given false.
 * From there they act on the view model and compare three things: loadedIds for what it holds,
 * visibleIds for what filter and search let through, and the repository's call count and log for
 * what reached storage. Holds and failures must be set before the call they are meant for.
 */
#include "../sync/sync_fixture.h"
#include "fake_inbox_repository.h"
#include "features/inbox/model/inbox_data_kind.h"
#include "features/inbox/provider/inbox_view_model.h"
#include "features/tasks/model/task_data_kind.h"
#include "inbox_library_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <tuple>

// The material library's list: loads, filter and search, sync statuses and its mutations.
class InboxViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // Another user, and a sign-out, start from every entry and no search: one user's query never
    // shows to the next.
    void followsTheSessionAndForgetsTheFilterAndSearch()
    {
        // Starting signed out keeps the repository untouched, so the first load can only come from
        // the sign-in below.
        LibraryUnderTest fixture(false);
        QCOMPARE(fixture.repository.all.calls, 0);
        fixture.signIn();
        QTRY_COMPARE(fixture.loadedIds().size(), 5);
        const auto chooseReferencesWithB = [&fixture] {
            fixture.viewModel->setFilter(InboxFilter::reference);
            fixture.viewModel->setSearchText(QStringLiteral("B"));
        };
        const auto forgotTheChoice = [&fixture] {
            return fixture.viewModel->filter() == InboxFilter::all && fixture.viewModel->searchText().isEmpty();
        };
        // Sets a choice for the first user, which the next sign-in has to wipe out.
        chooseReferencesWithB();

        // Another user: the list empties before that user's load ends.
        auto otherLoad = fixture.repository.all.holdNext();
        // The hold above must be in place before this sign-in, because signing in starts the load.
        // While the answer is held, the checks below see the state between the two users.
        fixture.signIn(SyncFixture::otherUserId);
        QVERIFY(fixture.viewModel->items().isEmpty());
        QVERIFY(fixture.viewModel->isLoading());
        QVERIFY(forgotTheChoice());
        otherLoad->complete({inboxItemOf(QStringLiteral("b1"), InboxType::reference, InboxStatus::unprocessed,
                                         QStringLiteral("b's")),
                             inboxItemOf(QStringLiteral("b2"))});
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        // Seeing both entries shows that the old choice is not applied to the new list: with it,
        // only "b1" would be left, as the lines below confirm. "b1" is a reference and its title
        // "b's" contains the lower-cased "B".
        QCOMPARE(fixture.visibleIds(), (QStringList{"b1", "b2"}));
        chooseReferencesWithB();
        QCOMPARE(fixture.visibleIds(), QStringList{"b1"});

        fixture.signOut();
        QVERIFY(fixture.viewModel->items().isEmpty());
        QVERIFY(!fixture.viewModel->byId(QStringLiteral("b1")));
        QVERIFY(forgotTheChoice());
    }

    void aLoadEndingAfterSignOutIsDropped()
    {
        LibraryUnderTest fixture(false);
        auto late = fixture.repository.all.holdNext();
        fixture.signIn();
        QVERIFY(fixture.viewModel->isLoading());
        fixture.signOut();
        // Sign-out ends the loading state by itself, although the repository has not answered yet.
        QVERIFY(!fixture.viewModel->isLoading());
        late->complete({inboxItemOf(QStringLiteral("late"))});
        // Waits until the held answer has really been given. Without this the checks below could
        // pass just because the late items had not arrived.
        QTRY_COMPARE(fixture.repository.all.answered, 1);
        QVERIFY(fixture.viewModel->items().isEmpty());
        QVERIFY(!fixture.viewModel->isLoading());
    }

    void onlyTheNewestOfTwoRefreshesIsApplied()
    {
        LibraryUnderTest fixture;
        // The first load must be over before the holds are set, so that they fall to the two
        // refreshes and isLoading speaks of these alone.
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        auto first = fixture.repository.all.holdNext();
        auto second = fixture.repository.all.holdNext();
        Started<void> firstRefresh(fixture.viewModel->refresh());
        Started<void> secondRefresh(fixture.viewModel->refresh());

        first->complete({inboxItemOf(QStringLiteral("first"))});
        firstRefresh.result();
        // The older refresh has finished, but its answer is thrown away: the five items of the
        // first load stay, and loading goes on for the newer one.
        QVERIFY(fixture.viewModel->isLoading());
        QCOMPARE(fixture.loadedIds().size(), 5);

        second->complete({inboxItemOf(QStringLiteral("second"))});
        secondRefresh.result();
        QVERIFY(!fixture.viewModel->isLoading());
        QCOMPARE(fixture.loadedIds(), QStringList{"second"});
    }

    // Archived items show only under their own chip; the status chips ignore the type.
    void eachFilterListsItsItems_data()
    {
        QTest::addColumn<InboxFilter>("filter");
        QTest::addColumn<QStringList>("listed");
        // The row names are also expected values, since the test compares labelOf with them.
        // "link" is a converted reference, so it is listed here, under its type and under its
        // status, but not among the unprocessed.
        QTest::newRow("全部") << InboxFilter::all << QStringList{"idea", "talk", "link", "old-link"};
        QTest::newRow("待处理") << InboxFilter::unprocessed << QStringList{"idea", "old-link"};
        QTest::newRow("灵感") << InboxFilter::idea << QStringList{"idea"};
        QTest::newRow("讨论总结") << InboxFilter::discussion << QStringList{"talk"};
        QTest::newRow("收藏") << InboxFilter::reference << QStringList{"link", "old-link"};
        QTest::newRow("已转内容") << InboxFilter::converted << QStringList{"link"};
        QTest::newRow("归档") << InboxFilter::archived << QStringList{"old-idea"};
    }

    void eachFilterListsItsItems()
    {
        QFETCH(InboxFilter, filter);
        QFETCH(QStringList, listed);
        LibraryUnderTest fixture;
        // Five items are held, the archived "old-idea" among them, while the filter for all lists
        // four.
        QTRY_COMPARE(fixture.loadedIds().size(), 5);
        fixture.viewModel->setFilter(filter);
        QCOMPARE(fixture.visibleIds(), listed);
        QCOMPARE(labelOf(filter), QString::fromUtf8(QTest::currentDataTag()));
    }

    // The query is trimmed and lower-cased and looked for as plain text in the title, summary,
    // source label and tags joined by spaces; "%" and "_" stand for themselves.
    void theSearchFindsWhatContainsTheQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Spaces alone trim down to an empty query, which leaves the list unfiltered.
        QTest::newRow("nothing typed") << QStringLiteral("   ") << QStringList{"pct", "under", "label", "tags"};
        QTest::newRow("a tag, any case, spaces around") << QStringLiteral("  AI ") << QStringList{"tags"};
        // Matches only over the joint: "off" ends the title "100% off", and the rest comes from
        // the summary after the joining space.
        QTest::newRow("across title and summary") << QStringLiteral("off stalls") << QStringList{"pct"};
        QTest::newRow("the source label") << QStringLiteral("播客") << QStringList{"label"};
        QTest::newRow("a percent sign") << QStringLiteral("100%") << QStringList{"pct"};
        QTest::newRow("an underscore") << QStringLiteral("a_b") << QStringList{"under"};
        QTest::newRow("a backslash") << QStringLiteral("\\") << QStringList();
        QTest::newRow("nothing matches") << QStringLiteral("晚市") << QStringList();
    }

    void theSearchFindsWhatContainsTheQuery()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        LibraryUnderTest fixture;
        InboxItem percent = inboxItemOf(QStringLiteral("pct"), InboxType::idea, InboxStatus::unprocessed,
                                        QStringLiteral("100% off"));
        // A decoy for both wildcard rows. As patterns, "100%" would also match its title "1000
        // bowls" and "a_b" would match its summary "axb"; as plain text they match neither.
        InboxItem labelled = inboxItemOf(QStringLiteral("label"), InboxType::reference, InboxStatus::unprocessed,
                                         QStringLiteral("1000 bowls"));
        labelled.sourceLabel = QStringLiteral("早餐播客");
        labelled.summary = QStringLiteral("axb");
        fixture.repository.all.value = {
            percent,
            inboxItemOf(QStringLiteral("under"), InboxType::idea, InboxStatus::unprocessed, QStringLiteral("a_b test")),
            labelled,
            inboxItemOf(QStringLiteral("tags"), InboxType::idea, InboxStatus::processing, QStringLiteral("Noodles"),
                        {QStringLiteral("ai"), QStringLiteral("food")}),
        };
        // The list takes on the replaced items only through a load. If the fixture's first load is
        // still running, this refresh is the newer one and its answer wins.
        await(fixture.viewModel->refresh());
        fixture.viewModel->setSearchText(typed);
        QCOMPARE(fixture.visibleIds(), found);
    }

    void aFailedLoadKeepsTheItemsAndTheFailure()
    {
        LibraryUnderTest fixture;
        QTRY_COMPARE(fixture.loadedIds().size(), 5);
        fixture.repository.all.failNext(QStringLiteral("database is locked"));
        // The awaited refresh returns normally even though the load fails. The failure is kept in
        // error(), unlike that of a mutation, which is thrown to the caller.
        await(fixture.viewModel->refresh());
        QCOMPARE(messageOf<StateError>([&] { std::rethrow_exception(fixture.viewModel->error()); }),
                 QStringLiteral("database is locked"));
        QCOMPARE(fixture.loadedIds().size(), 5);
        // The next load that succeeds clears the kept failure.
        await(fixture.viewModel->refresh());
        QVERIFY(!fixture.viewModel->hasError());
    }

    void aLoadReadsTheSyncStatuses()
    {
        LibraryUnderTest fixture;
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        const QString cloudId = QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000c1");
        fixture.repository.all.value = {inboxItemOf(cloudId), inboxItemOf(QStringLiteral("local"))};
        // Marked after the first load has ended, so the pending status checked below cannot stem
        // from that load.
        std::ignore = fixture.mark(SyncOperation::create, cloudId, SyncResourceType::inboxItem);
        await(fixture.viewModel->refresh());
        QCOMPARE(fixture.viewModel->syncStatusFor(cloudId), std::optional(SyncStatus::pending));
        // An item that was never marked has no status at all, rather than some default one.
        QCOMPARE(fixture.viewModel->syncStatusFor(QStringLiteral("local")), std::nullopt);
        QCOMPARE(fixture.viewModel->byId(cloudId).value().id, cloudId);
    }

    // The library shows the items and each item's sync status.
    void anAnnouncementOfWhatItShowsReloads_data()
    {
        QTest::addColumn<DataKind>("kind");
        // Counts the first load too: 2 means the announcement caused one reload, 1 means it caused
        // none.
        QTest::addColumn<int>("loads");
        QTest::newRow("inbox items") << inboxItemDataKind << 2;
        QTest::newRow("inbox sync statuses") << inboxSyncStatusDataKind << 2;
        QTest::newRow("tasks") << taskDataKind << 1;
    }

    void anAnnouncementOfWhatItShowsReloads()
    {
        QFETCH(DataKind, kind);
        QFETCH(int, loads);
        LibraryUnderTest fixture;
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        fixture.changes.announce({kind});
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        QCOMPARE(fixture.repository.all.calls, loads);
    }

    void oneMutationAtATime()
    {
        LibraryUnderTest fixture;
        QTRY_COMPARE(fixture.loadedIds().size(), 5);
        // Taken as a copy, because the reload after the removal replaces the list and this item is
        // archived further down.
        const InboxItem first = fixture.viewModel->items().at(0);
        auto held = fixture.repository.removed.holdNext();
        Started<void> remove(fixture.viewModel->remove(first.id));
        QVERIFY(fixture.viewModel->isBusy());
        // Dropped without a failure.
        await(fixture.viewModel->archive(fixture.viewModel->items().at(1)));
        // The archive asked for while the removal was open never reached the repository, and it is
        // not queued for later either, as the full log below shows.
        QCOMPARE(fixture.repository.log, QStringList{"remove:idea"});

        held->complete(true);
        remove.result();
        QVERIFY(!fixture.viewModel->isBusy());
        // The first load plus one reload after the removal. The dropped archive added none.
        QCOMPARE(fixture.repository.all.calls, 2);

        await(fixture.viewModel->archive(first));
        await(fixture.viewModel->create(InboxItemInput{.title = QStringLiteral("New")}));
        // Archiving goes through the repository's update with the new status; there is no separate
        // archive call.
        QCOMPARE(fixture.repository.log, (QStringList{"remove:idea", "update:idea:archived", "create:New"}));
        // Each of the two mutations added one reload to the earlier two.
        QCOMPARE(fixture.repository.all.calls, 4);
    }

    void aFailedMutationReachesTheCallerWithoutAReload()
    {
        LibraryUnderTest fixture;
        QTRY_COMPARE(fixture.loadedIds().size(), 5);
        fixture.repository.removed.failNext(QStringLiteral("Inbox item does not exist for this user."));
        QCOMPARE(messageOf<StateError>([&] { await(fixture.viewModel->remove(QStringLiteral("gone"))); }),
                 QStringLiteral("Inbox item does not exist for this user."));
        // A failure must free the view model as success does, or every later mutation would be
        // dropped as if one were still running.
        QVERIFY(!fixture.viewModel->isBusy());
        // Only the first load is counted: a failed mutation changed nothing that would need
        // reading again.
        QCOMPARE(fixture.repository.all.calls, 1);
    }
};

// The moc include has to stay below the class, since the Q_OBJECT class is declared in this source
// file and the generated code needs its full definition.
CORVADI_TEST(InboxViewModelTest)
#include "inbox_view_model_test.moc"
