/*
 * Sends one task input through create, createMany, update, setCompleted and remove of the
 * fixture's change service and then reads what the task repository received. The repository's log
 * shows which calls arrived and in what order, its kept inputs show that the fields were passed on
 * as given, and a planted failure shows that an error finds its way back to the caller.
 */
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/tasks/service/task_change_service.h"
#include "support/coroutine_runner.h"
#include "support/database_test_support.h"
#include "support/test_runner.h"

#include <QTest>

// The one road of a task change: every change reaches the task repository unchanged, and so do its
// failures.
class TaskChangeServiceTest : public QObject {
    Q_OBJECT

private slots:
    void taskChangesReachTheTaskRepositoryUnchanged()
    {
        ViewModelFixture fixture;
        fixture.signIn();
        TaskCreateInput input = titledInput(QStringLiteral("Storyboard"), ViewModelFixture::today.addDays(2));
        input.priority = TaskPriority::high;
        input.projectId = QStringLiteral("p1");
        input.milestoneId = QStringLiteral("m1");
        input.contentId = QStringLiteral("c1");
        input.notes = QStringLiteral("Two cameras");

        await(fixture.taskChanges.create(input));
        await(fixture.taskChanges.createMany({input, input}));
        await(fixture.taskChanges.update(QStringLiteral("t1"), input));
        await(fixture.taskChanges.setCompleted(QStringLiteral("t1"), true));
        await(fixture.taskChanges.remove(QStringLiteral("t1")));

        QCOMPARE(fixture.tasks.log, (QStringList{"create:Storyboard", "createMany:Storyboard,Storyboard", "update:t1",
                                                 "setCompleted:t1:true", "remove:t1"}));
        // create and update pass one input each and createMany passes two, so 1 + 2 + 1 = 4;
        // setCompleted and remove carry no input.
        QCOMPARE(fixture.tasks.inputs.size(), 4);
        for (const TaskCreateInput& passed : std::as_const(fixture.tasks.inputs)) {
            QCOMPARE(passed.scheduledDate, input.scheduledDate);
            QCOMPARE(passed.priority, input.priority);
            QCOMPARE(passed.projectId, input.projectId);
            QCOMPARE(passed.milestoneId, input.milestoneId);
            QCOMPARE(passed.contentId, input.contentId);
            QCOMPARE(passed.notes, input.notes);
        }

        // The failure is planted before the call that has to meet it, and its text must come back
        // in a StateError.
        fixture.tasks.removed.failNext(QStringLiteral("Task no longer exists."));
        QCOMPARE(messageOf<StateError>([&] { await(fixture.taskChanges.remove(QStringLiteral("t2"))); }),
                 QStringLiteral("Task no longer exists."));
    }
};

CORVADI_TEST(TaskChangeServiceTest)
#include "task_change_service_test.moc"
