/*
 * Fills a test database with a project, its milestones and tasks, lets the progress service read
 * or recalculate them and compares the resulting snapshot and the stored rows. A snapshot is
 * flattened to one line of text, so a single comparison covers the progress, the totals and each
 * milestone. Recalculation may update the project's progress column, while reading must leave the
 * project as it was. Each test or data row has its own database, filled before the service is
 * called.
 */
#include "core/database/sql_connection.h"
#include "core/utils/errors.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/planning/service/drift_project_progress_service.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "planning_fixture.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

using TaskCounts = QPair<int, int>; // tasks, of which completed

const QString userA = PlanningDatabase::userA;
const QString projectId = QStringLiteral("project-1");

// Shared by the tests of this file and not reset, so task ids stay distinct across calls of
// insertTasks, which may run several times for one database.
int nextTask = 0;

void insertTasks(SqlConnection& sql, TaskCounts counts, const QString& project,
                 const std::optional<QString>& milestoneId)
{
    for (int index = 0; index < counts.first; ++index) {
        TaskItem task = sampleTask(QStringLiteral("task-%1").arg(++nextTask));
        task.projectId = project;
        task.milestoneId = milestoneId;
        // The first counts.second tasks are completed: {3, 1} gives one completed task followed by
        // two open ones. The second number must not exceed the first for the totals to come out as
        // given.
        task.isCompleted = index < counts.second;
        DriftTaskDataSource().insert(sql, task);
    }
}

// A project stored at `storedProgress` with one milestone per entry of `milestoneTasks` and
// `looseTasks` without a milestone. Every milestone is marked completed, which progress ignores.
void insertProject(SqlConnection& sql, int storedProgress, const QList<TaskCounts>& milestoneTasks,
                   TaskCounts looseTasks)
{
    Project project = sampleProject(projectId);
    project.progress = storedProgress;
    // Rows go in from parent to child, so the project and milestone a task points to exist before
    // the task does.
    DriftProjectDataSource().insert(sql, project);
    for (qsizetype index = 0; index < milestoneTasks.size(); ++index) {
        Milestone milestone = sampleMilestone(QStringLiteral("milestone-%1").arg(index), projectId);
        milestone.status = MilestoneStatus::completed;
        DriftMilestoneDataSource().insert(sql, milestone);
        insertTasks(sql, milestoneTasks[index], projectId, milestone.id);
    }
    insertTasks(sql, looseTasks, projectId, std::nullopt);
}

QString textOf(const ProjectProgressSnapshot& snapshot)
{
    QStringList milestones;
    for (const auto& [id, result] : snapshot.milestoneResults) {
        milestones << QStringLiteral("%1=%2(%3/%4)")
                          .arg(id)
                          .arg(result.progress)
                          .arg(result.completedTasks)
                          .arg(result.totalTasks);
    }
    return QStringLiteral("progress %1, %2 milestones, %3 of %4 tasks done [%5]")
        .arg(snapshot.progress)
        .arg(snapshot.hasMilestones ? QStringLiteral("with") : QStringLiteral("no"))
        .arg(snapshot.completedTasks)
        .arg(snapshot.totalTasks)
        .arg(milestones.join(QStringLiteral(", ")));
}

qint64 totalChanges(SqlConnection& sql)
{
    // SQLite's total_changes() counts the rows changed since the connection was opened, so one
    // reading means little; the difference between two on the same connection is the number of
    // rows written in between.
    return sql.selectRows("SELECT total_changes() AS changes").front().get<qint64>(u"changes");
}

} // namespace

class ProjectProgressServiceTest : public QObject {
    Q_OBJECT

private slots:
    void progressFollowsTheFirstMatchingRule_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<TaskCounts>>("milestoneTasks");
        QTest::addColumn<TaskCounts>("looseTasks");
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<int>("storedAfter");

        QTest::newRow("nothing to count keeps the stored value")
            << 100 << QList<TaskCounts>{} << TaskCounts{0, 0} << "progress 100, no milestones, 0 of 0 tasks done []"
            << 100;
        // The two sides differ on purpose: the snapshot is limited to 100, but the column keeps
        // 150 because without tasks or milestones no new value is stored.
        QTest::newRow("a stored value out of range is kept, and reported within 0 to 100")
            << 150 << QList<TaskCounts>{} << TaskCounts{0, 0} << "progress 100, no milestones, 0 of 0 tasks done []"
            << 150;
        // Fractions are cut, not rounded to the nearest: 100 / 3 gives 33 here, and 200 / 3 gives
        // 66 in the next row, not 67.
        QTest::newRow("no milestones: 1 of 3 tasks rounds down")
            << 0 << QList<TaskCounts>{} << TaskCounts{3, 1} << "progress 33, no milestones, 1 of 3 tasks done []"
            << 33;
        QTest::newRow("no milestones: 2 of 3 tasks rounds down")
            << 0 << QList<TaskCounts>{} << TaskCounts{3, 2} << "progress 66, no milestones, 2 of 3 tasks done []"
            << 66;
        QTest::newRow("no milestones: every task done")
            << 10 << QList<TaskCounts>{} << TaskCounts{3, 3} << "progress 100, no milestones, 3 of 3 tasks done []"
            << 100;
        // (100 + 0 + 50) / 3 = 50. Weighing by tasks would give 3 of 5, or 60, and skipping the
        // milestone without tasks would give 75.
        QTest::newRow("milestones weigh the same, one without tasks counting 0")
            << 0 << QList<TaskCounts>{{1, 1}, {0, 0}, {4, 2}} << TaskCounts{0, 0}
            << "progress 50, with milestones, 3 of 5 tasks done "
               "[milestone-0=100(1/1), milestone-1=0(0/0), milestone-2=50(2/4)]"
            << 50;
        // Rounding happens twice: each milestone is cut to 33 and 66 first, then 99 / 2 is cut to
        // 49. A single division over the tasks, 3 of 6, would give 50.
        QTest::newRow("the average of 33 and 66 rounds down")
            << 0 << QList<TaskCounts>{{3, 1}, {3, 2}} << TaskCounts{0, 0}
            << "progress 49, with milestones, 3 of 6 tasks done [milestone-0=33(1/3), milestone-1=66(2/3)]" << 49;
        // The five completed loose tasks raise the totals to 6 of 7, but progress stays at the
        // milestone's 50 instead of 85.
        QTest::newRow("tasks without a milestone count in the totals only")
            << 0 << QList<TaskCounts>{{2, 1}} << TaskCounts{5, 5}
            << "progress 50, with milestones, 6 of 7 tasks done [milestone-0=50(1/2)]" << 50;
        QTest::newRow("a milestone marked completed with open tasks counts 0")
            << 80 << QList<TaskCounts>{{2, 0}} << TaskCounts{0, 0}
            << "progress 0, with milestones, 0 of 2 tasks done [milestone-0=0(0/2)]" << 0;
    }

    void progressFollowsTheFirstMatchingRule()
    {
        QFETCH(int, stored);
        QFETCH(QList<TaskCounts>, milestoneTasks);
        QFETCH(TaskCounts, looseTasks);
        QFETCH(QString, snapshot);
        QFETCH(int, storedAfter);
        const PlanningDatabase db;
        db.write([&](SqlConnection& sql) { insertProject(sql, stored, milestoneTasks, looseTasks); });

        const ProjectProgressSnapshot result = db.write([](SqlConnection& sql) {
            return DriftProjectProgressService().recalculateProject(sql, projectId, userA);
        });

        QCOMPARE(textOf(result), snapshot);
        QCOMPARE(db.rows("SELECT progress FROM projects"), QStringList{QString::number(storedAfter)});
    }

    void onlyTheProjectsOwnTasksCount()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            insertProject(sql, 0, {{2, 1}}, {0, 0});
            DriftProjectDataSource().insert(sql, sampleProject(QStringLiteral("project-2")));
            // These tasks carry the id of a milestone in the other project. If they were matched
            // by milestone alone, milestone-0 would have 3 of 4 tasks done and progress 75.
            insertTasks(sql, {2, 2}, QStringLiteral("project-2"), QStringLiteral("milestone-0"));
        });

        const ProjectProgressSnapshot result = db.write([](SqlConnection& sql) {
            return DriftProjectProgressService().recalculateProject(sql, projectId, userA);
        });

        QCOMPARE(textOf(result), QStringLiteral("progress 50, with milestones, 1 of 2 tasks done [milestone-0=50(1/2)]"));
    }

    void aRecalculationWritesOnlyAChangedProgress()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) { insertProject(sql, 0, {}, {3, 1}); });
        // Leaves out progress and includes updated_at, so the comparison shows that a
        // recalculation does not mark the project as edited.
        const QString untouched = QStringLiteral(
            "SELECT id, user_id, name, description, status, start_date, target_date, tags_json, created_at, "
            "updated_at FROM projects");
        const QStringList before = db.rows(untouched.toStdString());

        const auto writes = db.write([](SqlConnection& sql) {
            DriftProjectProgressService service;
            QList<qint64> changes;
            // The first pass moves progress from 0 to 33 and changes one row; the second computes
            // 33 again and must change none. Both run on the same connection, which the change
            // count depends on.
            for (int pass = 0; pass < 2; ++pass) {
                const qint64 start = totalChanges(sql);
                service.recalculateProject(sql, projectId, userA);
                changes << totalChanges(sql) - start;
            }
            return changes;
        });

        QCOMPARE(writes, (QList<qint64>{1, 0}));
        QCOMPARE(db.rows("SELECT progress FROM projects"), QStringList{"33"});
        QCOMPARE(db.rows(untouched.toStdString()), before);
        // A recalculated progress leaves no sync record, in line with its absence from the project
        // bodies sent to the cloud.
        QCOMPARE(db.rows("SELECT COUNT(*) FROM sync_records"), QStringList{"0"});
    }

    void readingReportsTheStoredProgressWithCurrentMilestones()
    {
        const PlanningDatabase db;
        // The stored 20 disagrees with the data, since the one milestone is fully done and a
        // recalculation would give 100. Reading must report 20 while counting milestones and tasks
        // afresh.
        db.write([](SqlConnection& sql) { insertProject(sql, 20, {{2, 2}}, {1, 0}); });
        const QStringList before = db.rows("SELECT * FROM projects");

        const auto [snapshot, changes] = db.read([](SqlConnection& sql) {
            const qint64 start = totalChanges(sql);
            const ProjectProgressSnapshot read = DriftProjectProgressService().readProjectProgress(sql, projectId, userA);
            return std::pair{read, totalChanges(sql) - start};
        });

        QCOMPARE(textOf(snapshot), QStringLiteral("progress 20, with milestones, 2 of 3 tasks done [milestone-0=100(2/2)]"));
        QCOMPARE(snapshot.milestoneResult(QStringLiteral("milestone-0")), (MilestoneProgressResult{100, 2, 2}));
        QCOMPARE(changes, 0);
        QCOMPARE(db.rows("SELECT * FROM projects"), before);
    }

    void aProjectTheUserDoesNotOwnFailsBeforeAnything_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("recalculate");

        QTest::newRow("recalculating a missing project") << "missing" << userA << true;
        QTest::newRow("recalculating another user's project") << projectId << PlanningDatabase::userB << true;
        QTest::newRow("reading another user's project") << projectId << PlanningDatabase::userB << false;
        QTest::newRow("reading a missing project") << "missing" << userA << false;
    }

    void aProjectTheUserDoesNotOwnFailsBeforeAnything()
    {
        QFETCH(QString, id);
        QFETCH(QString, userId);
        QFETCH(bool, recalculate);
        const PlanningDatabase db;
        // Two completed tasks with a stored progress of 0: a recalculation that got through would
        // store 100, so the 0 checked at the end shows that the failure came first.
        db.write([](SqlConnection& sql) { insertProject(sql, 0, {}, {2, 2}); });

        const QString message = messageOf<StateError>([&] {
            db.write([&](SqlConnection& sql) {
                DriftProjectProgressService service;
                return recalculate ? service.recalculateProject(sql, id, userId)
                                   : service.readProjectProgress(sql, id, userId);
            });
        });

        // A missing project and one owned by another user give the same message, so the caller
        // cannot tell them apart.
        QCOMPARE(message, QStringLiteral("Project does not exist for this user."));
        QCOMPARE(db.rows("SELECT progress FROM projects"), QStringList{"0"});
    }
};

CORVADI_TEST(ProjectProgressServiceTest)
#include "project_progress_service_test.moc"
