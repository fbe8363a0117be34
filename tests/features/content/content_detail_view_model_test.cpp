/*
 * Tests the detail view model without QML, over scripted repositories that log their calls. The
 * fixture signs in and prepares the answers but does not load, so each test decides when the first
 * read happens. Overlapping work is staged by holding an answer, starting the operation, acting in
 * between, and then completing the answer and waiting for the operation to end. The checks cover
 * both the state the view model exposes and the exact calls in the logs, which reveal dropped
 * requests and repeated reads.
 */
#include "../planning/planning_fixture.h"
#include "../planning/view_model_fixture.h"
#include "content_detail_page_fixture.h"
#include "core/utils/errors.h"
#include "features/content/provider/content_detail_view_model.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

using Fixture = ViewModelFixture;
const QString contentId = QStringLiteral("c1");
const QString projectId = QStringLiteral("p1");

// Fills in just the fields these tests look at. Passing no project gives the loose item, for which
// milestones play no part.
ContentItem itemIn(const std::optional<QString>& project, const QString& title = QStringLiteral("Kyoto"))
{
    ContentItem item;
    item.id = contentId;
    item.userId = Fixture::userA;
    item.projectId = project;
    item.title = title;
    return item;
}

using Steps = QList<ContentProductionTask>;

// The high priority and today's date are fixed here so that the creation test can find them again
// on every task made from the request.
ContentDetailViewModel::ProductionTasks productionTasks(Steps steps, std::optional<QString> milestoneId = std::nullopt)
{
    return {.milestoneId = std::move(milestoneId),
            .priority = TaskPriority::high,
            .scheduledDate = Fixture::today,
            .steps = std::move(steps)};
}

// The detail view model of "c1", an item of project "p1" with two milestones, one linked task and
// an origin record.
struct DetailUnderTest : Fixture {
    // Unlike the page fixture, this leaves the view model unloaded. It is built last, after
    // sign-in and after the answers are set, so that nothing it reads can be missing.
    explicit DetailUnderTest(std::optional<QString> project = projectId)
    {
        signIn();
        contents.byId.value = itemIn(project);
        projects.all.value = {sampleProject(projectId), sampleProject(QStringLiteral("p2"))};
        milestones.forProject.value = {sampleMilestone(QStringLiteral("m1"), projectId),
                                       sampleMilestone(QStringLiteral("m2"), projectId)};
        tasks.forContent.value = {openTask(QStringLiteral("t1"), today)};
        ContentSource source;
        source.id = QStringLiteral("s1");
        source.contentId = contentId;
        sources.forContent.value = source;
        viewModel = std::make_unique<ContentDetailViewModel>(
            session, contentId,
            ContentDetailViewModel::Repositories{contents, projects, milestones, tasks, sources}, taskChanges, changes);
    }

    // Disposes the view model before any member is destroyed.
    ~DetailUnderTest() { viewModel->dispose(); }

    // Declared before the view model, which holds a reference to it, so that it is destroyed after
    // it.
    FakeContentSourceRepository sources;
    std::unique_ptr<ContentDetailViewModel> viewModel;
};

} // namespace

// Lets the step type travel through QVariant, as the refusal table's column of step lists needs.
Q_DECLARE_METATYPE(ContentProductionTask)

// One content item's page: its load, save, and production and linked tasks.
class ContentDetailViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void loadsTheItemAndWhatThePageEdits()
    {
        DetailUnderTest fixture;
        QVERIFY(!fixture.viewModel->item());
        await(fixture.viewModel->load());
        QCOMPARE(fixture.viewModel->item()->title, QStringLiteral("Kyoto"));
        QCOMPARE(idsOf(fixture.viewModel->projects()), (QStringList{"p1", "p2"}));
        QCOMPARE(idsOf(fixture.viewModel->milestones()), (QStringList{"m1", "m2"}));
        QCOMPARE(idsOf(fixture.viewModel->tasks()), QStringList{"t1"});
        QCOMPARE(fixture.viewModel->taskModel()->rowCount(), 1);
        QCOMPARE(fixture.viewModel->source()->id, QStringLiteral("s1"));
        // One entry means the milestones were read once, and for the item's own project although
        // the user has two.
        QCOMPARE(fixture.milestones.requestedProjects, QStringList{projectId});
        QVERIFY(!fixture.viewModel->isLoading());

        // Without a project no milestones are read.
        DetailUnderTest loose(std::nullopt);
        await(loose.viewModel->load());
        QVERIFY(loose.viewModel->milestones().isEmpty());
        QVERIFY(loose.milestones.requestedProjects.isEmpty());
    }

    // The first load succeeds so that there is something to clear. When the second finds no item,
    // the tasks and projects go as well, and the page is left with the error alone.
    void anItemThatIsNotTheUsersEmptiesThePage()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        fixture.contents.byId.value.reset();
        await(fixture.viewModel->load());
        QVERIFY(!fixture.viewModel->item());
        QVERIFY(fixture.viewModel->tasks().isEmpty());
        QVERIFY(fixture.viewModel->projects().isEmpty());
        QCOMPARE(failureMessage(fixture.viewModel->error()), ContentDetailViewModel::contentMissingMessage);
    }

    // Covers an answer that arrives for a user who has already left. Signing out clears the item
    // and the loading flag at once, without waiting for the read still under way.
    void aChangeOfUserEmptiesAndReloads()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        auto late = fixture.contents.byId.holdNext();
        Started<void> stale(fixture.viewModel->load());
        fixture.signOut();
        QVERIFY(!fixture.viewModel->item());
        QVERIFY(!fixture.viewModel->isLoading());
        // The old read now succeeds with a valid item, which must be discarded; otherwise the
        // signed-out page would fill up again.
        late->complete(itemIn(projectId, QStringLiteral("late")));
        stale.result();
        QVERIFY(!fixture.viewModel->item());

        fixture.signIn(Fixture::userB);
        QTRY_VERIFY(fixture.viewModel->item());
        // The three reads are the first load, the one held back, and the one that signing in as
        // user B starts by itself. Signing out adds none.
        QCOMPARE(fixture.contents.byId.calls, 3);
    }

    void aSaveStoresTheItemAndRereadsItsSurroundings()
    {
        DetailUnderTest fixture(std::nullopt);
        await(fixture.viewModel->load());
        QVERIFY(fixture.viewModel->milestones().isEmpty());

        // The item moves from no project to "p1" with this save, so its milestones, empty until
        // now, have to be read afterwards.
        fixture.contents.saved.value = itemIn(projectId, QStringLiteral("Saved"));
        fixture.tasks.forContent.value = {openTask(QStringLiteral("t1"), Fixture::today),
                                          openTask(QStringLiteral("t2"), Fixture::today)};
        // Holding the answer keeps the save running while the two calls below are made. The item
        // it finally returns is the one given to `complete`.
        auto held = fixture.contents.saved.holdNext();
        Started<void> save(fixture.viewModel->save(ContentAssetInput{.title = QStringLiteral("Saved")}));
        QVERIFY(fixture.viewModel->isSaving());
        // A second save meanwhile is dropped; a task operation may run.
        await(fixture.viewModel->save(ContentAssetInput{.title = QStringLiteral("Again")}));
        await(fixture.viewModel->setTaskCompleted(openTask(QStringLiteral("t1"), Fixture::today), true));
        // A single update proves that the second save never reached the repository. The task
        // operation is logged by the task repository and so does not appear here.
        QCOMPARE(fixture.contents.log, QStringList{"updateAsset:c1"});

        // The save's announcement reloads the item as the repository holds it now.
        fixture.contents.byId.value = itemIn(projectId, QStringLiteral("Saved"));
        held->complete(itemIn(projectId, QStringLiteral("Saved")));
        save.result();
        QVERIFY(!fixture.viewModel->isSaving());
        QCOMPARE(fixture.viewModel->item()->title, QStringLiteral("Saved"));
        QCOMPARE(idsOf(fixture.viewModel->milestones()), (QStringList{"m1", "m2"}));
        QCOMPARE(idsOf(fixture.viewModel->tasks()), (QStringList{"t1", "t2"}));
    }

    // The repository's error passes through `save` to the caller with its type and message intact.
    // The saving flag is still cleared, so another save can follow, and the item keeps its loaded
    // title.
    void aFailedSaveReachesThePage()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        fixture.contents.saved.failNext(QStringLiteral("Content item no longer exists."));
        QCOMPARE(messageOf<StateError>([&] { await(fixture.viewModel->save(ContentAssetInput{})); }),
                 QStringLiteral("Content item no longer exists."));
        QVERIFY(!fixture.viewModel->isSaving());
        QCOMPARE(fixture.viewModel->item()->title, QStringLiteral("Kyoto"));
    }

    // Apart from the first row, which has no item at all, each row breaks one condition and
    // satisfies the rest. "no step" names the valid milestone "m1", for instance, so that only the
    // empty list can be refused. "m9" is foreign because the fixture's project has just "m1" and
    // "m2".
    void productionTasksAreRefusedBeforeAnythingRuns_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("milestoneId");
        QTest::addColumn<QString>("message");
        const Steps record{ContentProductionTask::record};
        QTest::newRow("not loaded") << false << record << QString() << ContentDetailViewModel::notLoadedMessage;
        QTest::newRow("no step") << true << Steps() << QStringLiteral("m1") << QStringLiteral("Select a task.");
        QTest::newRow("no milestone") << true << record << QString() << ContentDetailViewModel::milestoneRequiredMessage;
        QTest::newRow("a foreign milestone")
            << true << record << QStringLiteral("m9") << ContentDetailViewModel::foreignMilestoneMessage;
    }

    void productionTasksAreRefusedBeforeAnythingRuns()
    {
        QFETCH(bool, loaded);
        QFETCH(Steps, steps);
        QFETCH(QString, milestoneId);
        QFETCH(QString, message);
        DetailUnderTest fixture;
        if (loaded) {
            await(fixture.viewModel->load());
        }
        // The table writes a missing milestone as an empty string, which is turned back into
        // nullopt here.
        const auto request = productionTasks(steps, milestoneId.isEmpty() ? std::nullopt : std::optional(milestoneId));
        try {
            await(fixture.viewModel->createProductionTasks(request));
            QFAIL("the request was not refused");
        } catch (const StateError& error) {
            QCOMPARE(error.message(), message);
        } catch (const ArgumentError& error) {
            QCOMPARE(error.name(), QStringLiteral("taskTypes"));
            QCOMPARE(error.message(), message);
        }
        // A refused request must leave no trace: no task input was passed on, and the busy flag
        // does not block the next attempt.
        QVERIFY(fixture.tasks.inputs.isEmpty());
        QVERIFY(!fixture.viewModel->isMutatingTasks());
    }

    void productionTasksComeInTheirFixedOrder()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // The steps are given as publish, then writeScript, yet the log below has the script task
        // first, so the order of the request does not count.
        await(fixture.viewModel->createProductionTasks(productionTasks(
            {ContentProductionTask::publish, ContentProductionTask::writeScript}, QStringLiteral("m2"))));
        // The first read belongs to the load. Both tasks are then created in one call, and the
        // list is read again to show them.
        QCOMPARE(fixture.tasks.log, (QStringList{"getForContent:c1", "createMany:完成口播稿,发布", "getForContent:c1"}));
        for (const TaskCreateInput& input : fixture.tasks.inputs) {
            QCOMPARE(input.notes, QStringLiteral("Content：Kyoto"));
            QCOMPARE(input.contentId, std::optional(contentId));
            QCOMPARE(input.projectId, std::optional(projectId));
            QCOMPARE(input.milestoneId, std::optional(QStringLiteral("m2")));
            QCOMPARE(input.priority, TaskPriority::high);
            QCOMPARE(input.scheduledDate, Fixture::today);
        }

        // An item without a project needs no milestone, and its tasks have no project.
        DetailUnderTest loose(std::nullopt);
        await(loose.viewModel->load());
        await(loose.viewModel->createProductionTasks(productionTasks({ContentProductionTask::edit})));
        QCOMPARE(loose.tasks.inputs.size(), 1);
        QCOMPARE(loose.tasks.inputs.at(0).title, QStringLiteral("剪辑"));
        QCOMPARE(loose.tasks.inputs.at(0).projectId, std::nullopt);
    }

    // Task operations share one busy flag. One that starts while another runs returns without an
    // error and without reaching the repository, so the caller is not told that it was dropped.
    void oneTaskOperationAtATime()
    {
        DetailUnderTest fixture;
        await(fixture.viewModel->load());
        // Copied out of the list, because each finished operation reads the tasks again and may
        // replace what a reference would point to.
        const TaskItem task = fixture.viewModel->tasks().at(0);
        auto held = fixture.tasks.saved.holdNext();
        Started<void> complete(fixture.viewModel->setTaskCompleted(task, true));
        QVERIFY(fixture.viewModel->isMutatingTasks());
        // This deletion is dropped: the completion above is still waiting for its answer.
        await(fixture.viewModel->deleteTask(task));
        held->complete(task);
        complete.result();
        QVERIFY(!fixture.viewModel->isMutatingTasks());

        await(fixture.viewModel->updateTask(task, titledInput(QStringLiteral("Renamed"))));
        await(fixture.viewModel->deleteTask(task));
        // One read comes from the load, then each of the three operations that ran is followed by
        // its own. "remove:t1" appears once, from the later deletion, which shows that the flag
        // was released.
        QCOMPARE(fixture.tasks.log, (QStringList{"getForContent:c1", "setCompleted:t1:true", "getForContent:c1",
                                                 "update:t1", "getForContent:c1", "remove:t1", "getForContent:c1"}));
    }
};

CORVADI_TEST(ContentDetailViewModelTest)
#include "content_detail_view_model_test.moc"
