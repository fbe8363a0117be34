/*
 * Checks the task data source by writing rows to a fresh PlanningDatabase in each test and reading
 * them back. The helpers below build the items, db.write inserts them, and the tests compare
 * either a whole item as text or the ids of a list in order. Where ownership matters, a row or an
 * edit of user B stands beside those of user A, so a statement without its owner filter would
 * return, change or delete too much. Raw SQL is used where a stored value has to differ from what
 * the data source itself would write.
 */
#include "core/database/sql_connection.h"
#include "features/planning/planning_fixture.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// The calls are handed the connection of the running read or write, so one const object can serve
// all tests.
const DriftTaskDataSource tasks;

const QString userA = PlanningDatabase::userA;
const QString userB = PlanningDatabase::userB;

// createdDay is a day of February 2025 and so must lie between 1 and 28. It is set apart from the
// scheduled day so that a test can let the two orders disagree.
TaskItem taskOn(const QString& id, QDate day, int createdDay, const QString& userId = userA)
{
    TaskItem task = sampleTask(id, userId);
    task.scheduledDate = day;
    task.createdAt = utc(QDate(2025, 2, createdDay));
    return task;
}

// A project, a milestone and a content item of user A, and a content item of user B, to link to.
void insertLinkTargets(SqlConnection& sql)
{
    // The projects go in first because the milestone and the content below refer to project-1 by
    // id.
    DriftProjectDataSource().insert(sql, sampleProject(QStringLiteral("project-1")));
    DriftProjectDataSource().insert(sql, sampleProject(QStringLiteral("project-2")));
    DriftMilestoneDataSource().insert(sql,
                                      sampleMilestone(QStringLiteral("milestone-1"), QStringLiteral("project-1")));
    insertContent(sql, QStringLiteral("content-1"), userA, QStringLiteral("project-1"));
    insertContent(sql, QStringLiteral("content-b"), userB);
}

// Its three links name rows of insertLinkTargets, which therefore has to run before this task is
// inserted.
TaskItem linkedTask(const QString& id)
{
    TaskItem task = sampleTask(id);
    task.projectId = QStringLiteral("project-1");
    task.milestoneId = QStringLiteral("milestone-1");
    task.contentId = QStringLiteral("content-1");
    return task;
}

} // namespace

// The task data source over a real database: mapping, the reads and their orders, the day window
// in every time zone, and every statement scoped by its owner.
class TaskDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void aTaskKeepsEveryFieldAndItsCalendarDay()
    {
        const PlanningDatabase db;
        const TaskItem linked = linkedTask(QStringLiteral("linked"));
        // The counterpart of the linked task: its optional notes and completion time are empty, so
        // the nulls have to survive the round trip too.
        TaskItem open = sampleTask(QStringLiteral("open"));
        open.notes = std::nullopt;
        open.priority = TaskPriority::low;
        open.isCompleted = false;
        open.completedAt = std::nullopt;
        db.write([&](SqlConnection& sql) {
            insertLinkTargets(sql);
            tasks.insert(sql, linked);
            tasks.insert(sql, open);
        });

        const auto [readLinked, readOpen] = db.read([](SqlConnection& sql) {
            return std::pair{tasks.readByIdForUser(sql, QStringLiteral("linked"), userA).value(),
                             tasks.readByIdForUser(sql, QStringLiteral("open"), userA).value()};
        });

        QCOMPARE(textOf(readLinked), textOf(linked));
        QCOMPARE(textOf(readOpen), textOf(open));
        // Ordered by id, linked comes before open. 1740787200 is midnight UTC of 1 March 2025,
        // which is 20148 days of 86400 seconds after 1970-01-01, so the column holds the calendar
        // day and no time of day.
        QCOMPARE(db.rows("SELECT priority, scheduled_date, is_completed FROM tasks ORDER BY id"),
                 (QStringList{"high|1740787200|1", "low|1740787200|0"}));
    }

    void anUnknownStoredPriorityReadsAsMedium()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) { tasks.insert(sql, sampleTask(QStringLiteral("task-1"))); });
        // Written past the data source, as it would store the lower case form. The text differs
        // from the known high only in its capital, so the match is exact and the fallback is
        // medium, not an error.
        db.execute(QStringLiteral("UPDATE tasks SET priority = 'High'"));

        const TaskItem task = db.read([](SqlConnection& sql) {
            return tasks.readByIdForUser(sql, QStringLiteral("task-1"), userA).value();
        });

        QCOMPARE(task.priority, TaskPriority::medium);
    }

    void aDayHoldsExactlyTheTasksOfItsUtcCalendarDay()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            tasks.insert(sql, taskOn(QStringLiteral("leap day"), QDate(2024, 2, 29), 1));
            tasks.insert(sql, taskOn(QStringLiteral("late"), QDate(2024, 3, 1), 3));
            tasks.insert(sql, taskOn(QStringLiteral("early"), QDate(2024, 3, 1), 2));
            tasks.insert(sql, taskOn(QStringLiteral("next day"), QDate(2024, 3, 2), 1));
            tasks.insert(sql, taskOn(QStringLiteral("theirs"), QDate(2024, 3, 1), 1, userB));
        });
        // Rows of older versions or other writers may hold a time of day; they keep their UTC day.
        db.execute(QStringLiteral("UPDATE tasks SET scheduled_date = scheduled_date + 86399 WHERE id = 'late'"));
        // 86399 seconds after midnight is 23:59:59, the last second of the same day. The leap day
        // row now lies one second before 1 March begins, and the next day row lies exactly where 1
        // March ends, so both edges of the window are tested.
        db.execute(QStringLiteral("UPDATE tasks SET scheduled_date = scheduled_date + 86399 WHERE id = 'leap day'"));

        const auto [firstOfMarch, leapDay, ofUserB] = db.read([](SqlConnection& sql) {
            return std::tuple{tasks.readForUserOnDate(sql, userA, QDate(2024, 3, 1)),
                              tasks.readForUserOnDate(sql, userA, QDate(2024, 2, 29)),
                              tasks.readForUserOnDate(sql, userB, QDate(2024, 3, 1))};
        });

        // late was inserted before early, so this is not the order of insertion.
        QCOMPARE(idsOf(firstOfMarch), (QStringList{"early", "late"}));
        QCOMPARE(idsOf(leapDay), QStringList{"leap day"});
        QCOMPARE(idsOf(ofUserB), QStringList{"theirs"});
        // Both rows map to the same date although one is stored at 00:00:00 and the other at
        // 23:59:59.
        QCOMPARE(firstOfMarch.first().scheduledDate, QDate(2024, 3, 1));
        QCOMPARE(firstOfMarch.last().scheduledDate, QDate(2024, 3, 1));
    }

    void listsComeInTheirOrdersAndOnlyForTheirOwner()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            insertLinkTargets(sql);
            TaskItem scheduledLater = taskOn(QStringLiteral("later"), QDate(2025, 3, 9), 1);
            TaskItem sameDaySecond = taskOn(QStringLiteral("same day second"), QDate(2025, 3, 5), 8);
            TaskItem sameDayFirst = taskOn(QStringLiteral("same day first"), QDate(2025, 3, 5), 7);
            TaskItem loose = taskOn(QStringLiteral("loose"), QDate(2025, 3, 1), 4);
            // The later task goes in first although it is scheduled last, and the second of the
            // same day goes in before the first, so insertion order cannot pass for the expected
            // one.
            for (TaskItem* task : {&scheduledLater, &sameDaySecond, &sameDayFirst}) {
                task->projectId = QStringLiteral("project-1");
                tasks.insert(sql, *task);
            }
            loose.contentId = QStringLiteral("content-1");
            tasks.insert(sql, loose);
            TaskItem theirs = taskOn(QStringLiteral("theirs"), QDate(2025, 3, 1), 1, userB);
            theirs.contentId = QStringLiteral("content-b");
            tasks.insert(sql, theirs);
        });

        const auto [all, ofProject, ofContent, ofTheirContent] = db.read([](SqlConnection& sql) {
            return std::tuple{tasks.readForUser(sql, userA),
                              tasks.readForProject(sql, QStringLiteral("project-1"), userA),
                              tasks.readForContent(sql, QStringLiteral("content-1"), userA),
                              tasks.readForContent(sql, QStringLiteral("content-b"), userA)};
        });

        // The whole list follows the creation days 1, 4, 7 and 8 of February.
        QCOMPARE(idsOf(all), (QStringList{"later", "loose", "same day first", "same day second"}));
        // The project list follows the scheduled day and, within 5 March, the creation day: 7
        // comes before 8. The later task is last here although it was created first.
        QCOMPARE(idsOf(ofProject), (QStringList{"same day first", "same day second", "later"}));
        QCOMPARE(idsOf(ofContent), QStringList{"loose"});
        // content-b does have a task, but it belongs to user B, so user A gets an empty list and
        // no error.
        QVERIFY(ofTheirContent.isEmpty());
    }

    void anUpdateRewritesTheLinksAndTextsOfTheOwnRowOnly()
    {
        const PlanningDatabase db;
        const TaskItem stored = linkedTask(QStringLiteral("task-1"));
        db.write([&](SqlConnection& sql) {
            insertLinkTargets(sql);
            tasks.insert(sql, stored);
        });
        TaskItem edit = stored;
        edit.projectId = std::nullopt;
        edit.milestoneId = std::nullopt;
        edit.contentId = std::nullopt;
        edit.title = QStringLiteral("Cut the trailer");
        edit.notes = std::nullopt;
        edit.scheduledDate = QDate(2025, 3, 7);
        edit.priority = TaskPriority::low;
        edit.isCompleted = false;
        edit.completedAt = std::nullopt;
        // A creation time that differs from the stored one, to show that an update does not write
        // it.
        edit.createdAt = utc(QDate(2030, 1, 1));
        edit.updatedAt = utc(QDate(2025, 5, 1));
        TaskItem foreign = edit;
        // Same task id, other owner: only the owner filter can keep this update from matching the
        // row.
        foreign.userId = userB;

        // Braces evaluate their elements from left to right, so the read comes after both updates
        // and sees their result.
        const auto [updated, ofOtherUser, read] = db.write([&](SqlConnection& sql) {
            return std::tuple{tasks.updateForUser(sql, edit), tasks.updateForUser(sql, foreign),
                              tasks.readByIdForUser(sql, edit.id, userA)};
        });

        QVERIFY(updated);
        QVERIFY(!ofOtherUser);
        // Everything of the edit is expected back except the creation time, which stays as first
        // stored.
        TaskItem expected = edit;
        expected.createdAt = stored.createdAt;
        QCOMPARE(textOf(read.value()), textOf(expected));
    }

    void aDeleteRemovesOnlyTheOwnRowOnce()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            tasks.insert(sql, sampleTask(QStringLiteral("task-1")));
            tasks.insert(sql, sampleTask(QStringLiteral("theirs"), userB));
        });

        // User B's attempt matches no row, the owner's first attempt deletes it, and the owner's
        // second finds nothing left, hence false, true, false.
        QCOMPARE(strangerThenOwnerTwiceDeletes(db, tasks, QStringLiteral("task-1")), (QList<bool>{false, true, false}));
        QCOMPARE(db.rows("SELECT id FROM tasks"), QStringList{"theirs"});
    }
};

CORVADI_TEST(TaskDataSourceTest)
#include "task_data_source_test.moc"
