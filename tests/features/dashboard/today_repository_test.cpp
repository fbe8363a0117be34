/*
 * Checks how TodayRepository::getOverview() builds one overview: it starts the task, project and
 * content reads together, then reads the milestones project by project, and fails if the user is
 * gone or has changed on the way. The fixture's sources answer with a preset value unless the next
 * call is held or told to fail, and they count their calls. Values, holds and failures therefore
 * have to be set before getOverview() is called. Holding an answer is what lets a test look at, or
 * interfere with, a load that is half done.
 */
#include "../planning/planning_fixture.h"
#include "support/coroutine_runner.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"
#include "today_fixture.h"

#include <QTest>

namespace {

// What ends a load early, and when.
enum class Interruption {
    nobodySignedIn,
    listReadFails,
    milestoneReadFails,
    signOutDuringListReads,
    otherUserDuringListReads,
    signOutDuringMilestoneRead,
    otherUserDuringMilestoneRead,
};

} // namespace

class TodayRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void theOverviewHoldsEveryListWithTheMilestonesInProjectOrder()
    {
        TodayFixture fixture;
        fixture.signIn();
        fixture.tasks.all.value = {openTask(QStringLiteral("t1"), TodayFixture::today)};
        // p2 stands before p1 on purpose: a result sorted by id would fail, so the test can tell
        // source order from sorted order.
        fixture.projects.all.value = {projectNamed(QStringLiteral("p2")), projectNamed(QStringLiteral("p1"))};
        fixture.contents.all.value = {contentItem(QStringLiteral("c1"), ContentStage::idea, TodayFixture::today)};
        // One inner list per milestone read, in the order of the projects above: the first answers
        // p2, the second p1.
        fixture.answerMilestones({{milestoneOf(QStringLiteral("m2a"), QStringLiteral("p2")),
                                   milestoneOf(QStringLiteral("m2b"), QStringLiteral("p2"))},
                                  {milestoneOf(QStringLiteral("m1"), QStringLiteral("p1"))}});

        const TodayOverview overview = await(fixture.repository.getOverview());

        QCOMPARE(idsOf(overview.tasks()), QStringList{"t1"});
        QCOMPARE(idsOf(overview.projects()), (QStringList{"p2", "p1"}));
        QCOMPARE(idsOf(overview.contents()), QStringList{"c1"});
        // The answers are joined as they come, p2's two and then p1's one, without sorting across
        // projects.
        QCOMPARE(idsOf(overview.milestones()), (QStringList{"m2a", "m2b", "m1"}));
        QCOMPARE(fixture.milestones.requestedProjects, (QStringList{"p2", "p1"}));
    }

    void theListsAreReadTogetherAndTheMilestonesOneAfterAnother()
    {
        TodayFixture fixture;
        fixture.signIn();
        fixture.projects.all.value = {projectNamed(QStringLiteral("p1")), projectNamed(QStringLiteral("p2"))};
        // Both holds are placed before the load starts, since they catch the next call and not one
        // already made.
        const auto tasks = fixture.tasks.all.holdNext();
        const auto firstMilestones = fixture.milestones.forProject.holdNext();

        Started<TodayOverview> load(fixture.repository.getOverview());
        // With the task read still unanswered, the other two lists have been asked for as well.
        // Reads made one after another would leave a count at 0 here. The milestones wait until
        // all three lists are in.
        QCOMPARE(fixture.tasks.all.calls, 1);
        QCOMPARE(fixture.projects.all.calls, 1);
        QCOMPARE(fixture.contents.all.calls, 1);
        QCOMPARE(fixture.milestones.forProject.calls, 0);

        tasks->complete({});
        // p1's milestones are held, so a count of 1 means p2 has not been asked yet; reads made
        // together would give 2.
        QTRY_COMPARE(fixture.milestones.forProject.calls, 1);
        QCOMPARE(fixture.milestones.forProject.calls, 1);
        firstMilestones->complete({});
        QCOMPARE(load.result().milestones().size(), 0);
        // Looked at after result(), when the load is through and p2 has had its turn.
        QCOMPARE(fixture.milestones.requestedProjects, (QStringList{"p1", "p2"}));
    }

    void aUserWithoutProjectsGetsNoMilestoneRead()
    {
        TodayFixture fixture;
        fixture.signIn();
        // The project list is left empty. The load still has to succeed, as a failure would be
        // thrown out of await.
        const TodayOverview overview = await(fixture.repository.getOverview());
        QVERIFY(overview.milestones().isEmpty());
        QCOMPARE(fixture.milestones.forProject.calls, 0);
    }

    void anInterruptedLoadFailsWithoutAnOverview_data()
    {
        QTest::addColumn<Interruption>("interruption");
        QTest::addColumn<QString>("failure");
        // How far the load gets: 0 stops before any milestone read, 1 means the first read failed
        // and p2 was never asked, 2 means both projects were read before the user check.
        QTest::addColumn<int>("milestoneReads");
        // Taken from the classes that raise them, so each row also tells a missing user from a
        // changed one.
        const QString noUser = UserSession::noCurrentUserMessage;
        const QString otherUser = TodayRepository::userChangedMessage;
        QTest::newRow("nobody signed in") << Interruption::nobodySignedIn << noUser << 0;
        QTest::newRow("a list read fails") << Interruption::listReadFails << "Content read failed." << 0;
        QTest::newRow("a milestone read fails") << Interruption::milestoneReadFails << "Milestone read failed." << 1;
        QTest::newRow("signed out during the list reads") << Interruption::signOutDuringListReads << noUser << 0;
        QTest::newRow("another user during the list reads") << Interruption::otherUserDuringListReads << otherUser << 0;
        // The milestones of all projects are one request, so the check follows all of them.
        QTest::newRow("signed out during a milestone read")
            << Interruption::signOutDuringMilestoneRead << noUser << 2;
        QTest::newRow("another user during a milestone read")
            << Interruption::otherUserDuringMilestoneRead << otherUser << 2;
    }

    void anInterruptedLoadFailsWithoutAnOverview()
    {
        QFETCH(Interruption, interruption);
        QFETCH(QString, failure);
        QFETCH(int, milestoneReads);
        TodayFixture fixture;
        // Two projects are needed to tell a load that stops at the first milestone read from one
        // that finishes them.
        fixture.projects.all.value = {projectNamed(QStringLiteral("p1")), projectNamed(QStringLiteral("p2"))};
        if (interruption != Interruption::nobodySignedIn) {
            fixture.signIn();
        }
        // Both stay null unless the case below holds a read, and the null checks further down rely
        // on that.
        std::shared_ptr<Completer<QList<TaskItem>>> heldTasks;
        std::shared_ptr<Completer<QList<Milestone>>> heldMilestones;
        switch (interruption) {
        case Interruption::listReadFails:
            fixture.contents.all.failNext(QStringLiteral("Content read failed."));
            break;
        case Interruption::milestoneReadFails:
            fixture.milestones.forProject.failNext(QStringLiteral("Milestone read failed."));
            break;
        case Interruption::signOutDuringListReads:
        case Interruption::otherUserDuringListReads:
            heldTasks = fixture.tasks.all.holdNext();
            break;
        case Interruption::signOutDuringMilestoneRead:
        case Interruption::otherUserDuringMilestoneRead:
            heldMilestones = fixture.milestones.forProject.holdNext();
            break;
        case Interruption::nobodySignedIn:
            break;
        }

        Started<TodayOverview> load(fixture.repository.getOverview());
        // The user may change only once the first milestone read is under way. Without the wait
        // the change could fall into the list reads, and the load would stop with 0 milestone
        // reads instead of 2.
        if (heldMilestones) {
            QTRY_COMPARE(fixture.milestones.forProject.calls, 1);
        }
        const bool signsOut = interruption == Interruption::signOutDuringListReads
                              || interruption == Interruption::signOutDuringMilestoneRead;
        const bool switchesUser = interruption == Interruption::otherUserDuringListReads
                                  || interruption == Interruption::otherUserDuringMilestoneRead;
        // The session changes before the held answer is released, so the answer arrives under a
        // different user from the one who asked.
        if (signsOut) {
            fixture.signOut();
        } else if (switchesUser) {
            fixture.signIn(TodayFixture::userB);
        }
        if (heldTasks) {
            heldTasks->complete({});
        }
        if (heldMilestones) {
            // A real milestone is delivered, and the load must still fail rather than return it.
            heldMilestones->complete({milestoneOf(QStringLiteral("m1"), QStringLiteral("p1"))});
        }

        // The failure surfaces from result() and not where the load was started, so only this call
        // is wrapped.
        QCOMPARE(messageOf<StateError>([&] { load.result(); }), failure);
        QCOMPARE(fixture.milestones.forProject.calls, milestoneReads);
    }
};

CORVADI_TEST(TodayRepositoryTest)
#include "today_repository_test.moc"
