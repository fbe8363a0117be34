/*
 * Checks the list of content items over a fake repository: when it loads, what it shows and how
 * its mutations behave. Signing in, a sync pass that touched shown data and a successful mutation
 * each lead to a read of the repository, so many tests count the calls of contents.all to tell a
 * reload from its absence. Reads and writes can be held open or made to fail, which exposes the
 * states in between. The switch must be set before the call it is meant for.
 */
#include "content_list_items.h"
#include "../planning/fake_planning_repositories.h"
#include "../planning/planning_fixture.h"
#include "../sync/sync_fixture.h"
#include "features/content/model/content_data_kinds.h"
#include "features/content/provider/content_view_model.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

#include <tuple>

namespace {

// The list view model over a coordinator with fake stages and a fake repository holding an idea,
// an item awaiting recording and a published one.
struct ListUnderTest : SyncFixture {
    // The repository is filled before signing in, and a view model created over a signed-in
    // session loads at once. Passing false leaves the first load to the test, which can then hold
    // it before signing in.
    explicit ListUnderTest(bool signedIn = true)
    {
        contents.all.value = {contentItemIn(QStringLiteral("c1"), ContentStage::idea),
                              contentItemIn(QStringLiteral("c2"), ContentStage::awaitingRecording),
                              contentItemIn(QStringLiteral("c3"), ContentStage::published)};
        if (signedIn) {
            signIn();
        }
        viewModel = std::make_unique<ContentViewModel>(session, contents, sync(), changes);
    }

    // The list's load ends before the test does, so none is left waiting on the database.
    ~ListUnderTest()
    {
        QTRY_VERIFY(!viewModel->isLoading());
        // Comes after the wait and before the members go, while the repository and the session
        // that the view model refers to still exist.
        viewModel->dispose();
    }

    QStringList visibleIds() const { return idsOf(viewModel->visibleItems()); }

    FakeContentRepository contents{changes};
    // Created in the constructor's body so that signing in can come first. Declared after
    // contents, it is destroyed before the repository it uses.
    std::unique_ptr<ContentViewModel> viewModel;
};

} // namespace

// The content pipeline's list: loads, filter, counts, sync statuses and its mutations.
class ContentViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // Signed out, nothing is read. The filter belongs to the view model rather than to the user,
    // so it outlives both a change of user and a sign-out.
    void followsTheSessionAndKeepsTheFilter()
    {
        ListUnderTest fixture(false);
        QCOMPARE(fixture.contents.all.calls, 0);
        fixture.signIn();
        QTRY_COMPARE(fixture.visibleIds(), (QStringList{"c1", "c2", "c3"}));
        fixture.viewModel->setStageFilter(ContentStage::published);

        // Another user: the list empties before that user's load ends; the filter stays.
        auto otherLoad = fixture.contents.all.holdNext();
        fixture.signIn(SyncFixture::otherUserId);
        // Checked without waiting: the former user's items must be gone as soon as the session
        // changes, not when the next load ends.
        QVERIFY(fixture.viewModel->items().isEmpty());
        QVERIFY(fixture.viewModel->isLoading());
        otherLoad->complete({contentItemIn(QStringLiteral("b1"), ContentStage::published)});
        QTRY_VERIFY(!fixture.viewModel->isLoading());
        // The new item is published, so it passes the filter set for the previous user.
        QCOMPARE(fixture.visibleIds(), QStringList{"b1"});
        QCOMPARE(fixture.viewModel->stageFilter(), std::optional(ContentStage::published));

        fixture.signOut();
        QVERIFY(fixture.viewModel->items().isEmpty());
        QCOMPARE(fixture.viewModel->visibleItemModel()->rowCount(), 0);
        QCOMPARE(fixture.viewModel->stageFilter(), std::optional(ContentStage::published));
    }

    // The answer belongs to a user who has left, so it must neither fill the list nor bring the
    // loading state back.
    void aLateLoadAfterSignOutIsDropped()
    {
        ListUnderTest fixture(false);
        auto late = fixture.contents.all.holdNext();
        fixture.signIn();
        QVERIFY(fixture.viewModel->isLoading());
        fixture.signOut();
        // Signing out ends the loading state at once, although the repository has not answered
        // yet.
        QVERIFY(!fixture.viewModel->isLoading());
        late->complete({contentItemIn(QStringLiteral("late"), ContentStage::idea)});
        // Without this wait the checks below would pass before the late answer had arrived.
        QTRY_COMPARE(fixture.contents.all.answered, 1);
        QVERIFY(fixture.viewModel->items().isEmpty());
        QVERIFY(!fixture.viewModel->isLoading());
    }

    void theFilterNarrowsTheListButNotTheCounts()
    {
        ListUnderTest fixture;
        QTRY_COMPARE(fixture.viewModel->items().size(), 3);
        // Attached after the first load, so it counts only what the filter causes.
        QSignalSpy changed(fixture.viewModel.get(), &ContentViewModel::changed);

        fixture.viewModel->setStageFilter(ContentStage::editing);
        QVERIFY(fixture.viewModel->visibleItems().isEmpty());
        QCOMPARE(fixture.viewModel->visibleItemModel()->rowCount(), 0);
        // Counts cover all loaded items: one idea is counted although the editing filter shows
        // none.
        QCOMPARE(fixture.viewModel->count(ContentStage::idea), 1);
        QCOMPARE(fixture.viewModel->count(ContentStage::published), 1);
        QCOMPARE(fixture.viewModel->count(ContentStage::editing), 0);
        // Setting the same filter again emits nothing, so the signal count stays at one.
        fixture.viewModel->setStageFilter(ContentStage::editing);
        QCOMPARE(changed.size(), 1);

        fixture.viewModel->setStageFilter(ContentStage::awaitingRecording);
        QCOMPARE(fixture.visibleIds(), QStringList{"c2"});
        // No filter at all, which brings back the three items without another load.
        fixture.viewModel->setStageFilter(std::nullopt);
        QCOMPARE(fixture.viewModel->visibleItemModel()->rowCount(), 3);
    }

    void aFailedLoadKeepsTheItemsAndTheFailure()
    {
        ListUnderTest fixture;
        QTRY_COMPARE(fixture.viewModel->items().size(), 3);
        fixture.contents.all.failNext(QStringLiteral("database is locked"));
        // The failed load does not throw to its caller. Its exception is kept in error(), and the
        // three items loaded before stay on show.
        await(fixture.viewModel->refresh());
        QCOMPARE(messageOf<StateError>([&] { std::rethrow_exception(fixture.viewModel->error()); }),
                 QStringLiteral("database is locked"));
        QCOMPARE(fixture.viewModel->items().size(), 3);
        // The failure was set for one call only, so this load succeeds and clears the kept error.
        await(fixture.viewModel->refresh());
        QVERIFY(!fixture.viewModel->hasError());
    }

    void aLoadReadsTheSyncStatuses()
    {
        ListUnderTest fixture;
        QTRY_COMPARE(fixture.viewModel->items().size(), 3);
        // The outbox records changes of ids that the cloud can hold.
        const QString cloudId = QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000c1");
        fixture.contents.all.value = {contentItemIn(cloudId, ContentStage::idea), contentItemIn(QStringLiteral("c2"), ContentStage::idea)};
        // Records a pending create for this id. Statuses are read as part of a load, so the
        // refresh has to come after it; "c2" has no recorded change and therefore no status.
        std::ignore = fixture.mark(SyncOperation::create, cloudId, SyncResourceType::content);
        await(fixture.viewModel->refresh());
        QCOMPARE(fixture.viewModel->syncStatusOf(cloudId), std::optional(SyncStatus::pending));
        QCOMPARE(fixture.viewModel->syncStatusOf(QStringLiteral("c2")), std::nullopt);
    }

    // The board shows the items and each item's sync status.
    void aSyncPassThatChangedWhatItShowsReloads()
    {
        ListUnderTest fixture;
        QTRY_COMPARE(fixture.contents.all.calls, 1);
        fixture.contents.all.value = {contentItemIn(QStringLiteral("pulled"), ContentStage::idea)};
        fixture.pull->changes = {taskDataKind};
        await(fixture.sync().syncNow());
        // A pass that changed only tasks leaves the list alone, so the count is still one. The
        // content pass then makes it two and the announced sync status three.
        QCOMPARE(fixture.contents.all.calls, 1);
        fixture.pull->changes = {contentDataKind};
        await(fixture.sync().syncNow());
        QTRY_COMPARE(fixture.visibleIds(), QStringList{"pulled"});
        fixture.changes.announce({contentSyncStatusDataKind});
        QTRY_COMPARE(fixture.contents.all.calls, 3);
        QTRY_VERIFY(!fixture.viewModel->isLoading());

        // With no changes reported the pass gives no cause to reload, so the fourth read comes
        // from syncThenRefresh() itself. The pull count of three covers this pass and the two
        // before it.
        fixture.pull->changes.clear();
        await(fixture.viewModel->syncThenRefresh());
        QCOMPARE(fixture.pull->calls, 3);
        QCOMPARE(fixture.contents.all.calls, 4);

        // A failed pass reaches the caller, and nothing reloads.
        fixture.pull->failures.push_back(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
        QCOMPARE(messageOf<StateError>([&] { await(fixture.viewModel->syncThenRefresh()); }), QStringLiteral("offline"));
        QCOMPARE(fixture.contents.all.calls, 4);
    }

    void oneMutationAtATime()
    {
        ListUnderTest fixture;
        QTRY_COMPARE(fixture.contents.all.calls, 1);
        // A copy, because the reload after each mutation replaces the list it was taken from.
        const ContentItem first = fixture.viewModel->items().at(0);
        auto held = fixture.contents.removed.holdNext();
        // Starts the removal without waiting for its end; the held repository call keeps the view
        // model busy meanwhile.
        Started<void> remove(fixture.viewModel->remove(first));
        QVERIFY(fixture.viewModel->isBusy());
        // Ends at once and is dropped, not queued: the log holds only the first removal, even
        // after that one completes.
        await(fixture.viewModel->remove(fixture.viewModel->items().at(1)));
        QCOMPARE(fixture.contents.log, QStringList{"remove:c1"});

        held->complete(true);
        remove.result();
        QVERIFY(!fixture.viewModel->isBusy());
        // The first load plus one reload after the removal. The stage change and the create below
        // add one each, which makes four.
        QCOMPARE(fixture.contents.all.calls, 2);

        await(fixture.viewModel->setStage(first, ContentStage::editing));
        await(fixture.viewModel->create(ContentCreateInput{.title = QStringLiteral("New")}));
        QCOMPARE(fixture.contents.log, (QStringList{"remove:c1", "setStage:c1:editing", "create:New"}));
        QCOMPARE(fixture.contents.all.calls, 4);
    }

    void aFailedMutationReachesTheCallerWithoutAReload()
    {
        ListUnderTest fixture;
        QTRY_COMPARE(fixture.contents.all.calls, 1);
        // The stage change goes through the saved switch, so its exception comes out of the
        // awaited call.
        fixture.contents.saved.failNext(QStringLiteral("Content item no longer exists."));
        QCOMPARE(messageOf<StateError>([&] {
                     await(fixture.viewModel->setStage(fixture.viewModel->items().at(0), ContentStage::recorded));
                 }),
                 QStringLiteral("Content item no longer exists."));
        // The busy state must end on failure too, or later mutations would be dropped. The
        // exception goes to the caller and not into error(), which is kept for loads.
        QVERIFY(!fixture.viewModel->isBusy());
        QVERIFY(!fixture.viewModel->hasError());
        QCOMPARE(fixture.contents.all.calls, 1);
    }
};

CORVADI_TEST(ContentViewModelTest)
#include "content_view_model_test.moc"
