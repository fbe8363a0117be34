/*
 * Checks the values the project page puts in its rows, deletion questions and task columns, by
 * calling the functions that build them directly. Model values go in, such as a milestone overview
 * or a task with today's date, and the finished texts, tones and flags come out. The tables vary
 * one condition at a time, such as status, due day or width, so a failing row points to the rule
 * that broke. Today is passed in or taken from the fixture, so the results do not depend on the
 * real date.
 */
#include "features/planning/planning_fixture.h"
#include "features/planning/view_model_fixture.h"
#include "features/project_detail/presentation/project_deletion_questions.h"
#include "features/project_detail/presentation/project_milestone_row.h"
#include "features/project_detail/presentation/project_task_row.h"
#include "features/project_detail/presentation/task_group_columns.h"
#include "support/test_runner.h"

#include <QTest>

#include <optional>

// What the project page's rows show, built without a window.
class ProjectDetailRowsTest : public QObject {
    Q_OBJECT

private slots:
    void aMilestoneRow_data()
    {
        QTest::addColumn<MilestoneStatus>("status");
        // Qt Test checks each streamed value against its column's type, so the rows pass a
        // std::optional<QDate> even when a date is set; a bare QDate would not match.
        QTest::addColumn<std::optional<QDate>>("target");
        QTest::addColumn<QString>("statusLabel");
        QTest::addColumn<StatusTone>("tone");
        QTest::addColumn<bool>("canComplete");
        QTest::addColumn<QString>("targetText");
        // Month and day are written without leading zeros: 5 March 2026 becomes 2026.3.5.
        QTest::newRow("not started") << MilestoneStatus::notStarted << std::optional(QDate(2026, 3, 5))
                                     << QStringLiteral("未开始") << StatusTone::Quiet << true
                                     << QStringLiteral("目标 2026.3.5");
        QTest::newRow("in progress, undated") << MilestoneStatus::inProgress << std::optional<QDate>()
                                              << QStringLiteral("进行中") << StatusTone::Data << true
                                              << QStringLiteral("目标 未设置");
        // A completed milestone offers no "标记完成".
        QTest::newRow("completed") << MilestoneStatus::completed << std::optional(QDate(2026, 12, 24))
                                   << QStringLiteral("已完成") << StatusTone::Brand << false
                                   << QStringLiteral("目标 2026.12.24");
    }

    void aMilestoneRow()
    {
        QFETCH(MilestoneStatus, status);
        QFETCH(std::optional<QDate>, target);
        QFETCH(QString, statusLabel);
        QFETCH(StatusTone, tone);
        QFETCH(bool, canComplete);
        QFETCH(QString, targetText);
        Milestone milestone = sampleMilestone(QStringLiteral("m1"), QStringLiteral("p1"));
        milestone.status = status;
        milestone.targetDate = target;
        // The numbers are the progress in percent, the total tasks and the completed tasks, in
        // that order. So 42, 3, 1 gives a bar at 0.42 and the text "42% · 1/3", with the completed
        // count first.
        const ProjectMilestoneRow row = ProjectMilestoneRow::of(MilestoneOverview{milestone, 42, 3, 1});
        QCOMPARE(row.id, QStringLiteral("m1"));
        QCOMPARE(row.title, QStringLiteral("Scripts"));
        QCOMPARE(row.description, QStringLiteral("All six written"));
        QCOMPARE(row.statusLabel, statusLabel);
        QCOMPARE(row.tone, tone);
        QCOMPARE(row.canComplete, canComplete);
        QCOMPARE(row.progress, 0.42);
        QCOMPARE(row.progressText, QStringLiteral("42% · 1/3"));
        QCOMPARE(row.targetText, targetText);
    }

    void aTaskSubtitleTellsAnOverdueOpenTask_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("expected");
        // The fixture's today is 2025.3.3, so an offset of -1 is 2025.3.2. The overdue label takes
        // the place of the priority, while the date stays.
        QTest::newRow("open, yesterday") << -1 << false << QStringLiteral("已逾期 · 2025.3.2");
        // A completed task is not overdue however old its day is, so the priority comes back.
        QTest::newRow("completed, yesterday") << -1 << true << QStringLiteral("高优先级 · 2025.3.2");
        QTest::newRow("open, today") << 0 << false << QStringLiteral("高优先级 · 2025.3.3");
    }

    void aTaskSubtitleTellsAnOverdueOpenTask()
    {
        QFETCH(int, dayOffset);
        QFETCH(bool, completed);
        QFETCH(QString, expected);
        const QDate today = ViewModelFixture::today;
        const QDate day = today.addDays(dayOffset);
        TaskItem task = openTask(QStringLiteral("t"), day, TaskPriority::high);
        if (completed) {
            // Due on the tested day but completed today, so in the "yesterday" row the task was
            // finished late and must still not count as overdue. The priority is set afterwards to
            // match the open task, which leaves completion as the difference that decides the
            // label.
            task = completedTask(QStringLiteral("t"), day, utcInstant(today));
            task.priority = TaskPriority::high;
        }
        const ProjectTaskRow row = ProjectTaskRow::of(task, today);
        QCOMPARE(row.subtitle, expected);
        QCOMPARE(row.overdue, !completed && dayOffset < 0);
        QCOMPARE(row.isCompleted, completed);
        QCOMPARE(row.id, QStringLiteral("t"));
    }

    void theDeletionQuestions()
    {
        // The milestone's title is quoted in its question, while the task's question takes no
        // argument and reads the same for every task.
        const Confirmation milestone = milestoneDeletionQuestion(sampleMilestone(QStringLiteral("m1"), QStringLiteral("p1")));
        QCOMPARE(milestone, Confirmation::deletion(QStringLiteral("删除里程碑？"),
                                                   QStringLiteral("“Scripts”将被删除，关联 Task 会保留在项目中。")));
        QCOMPARE(projectTaskDeletionQuestion(),
                 Confirmation::deletion(QStringLiteral("确定删除这个任务吗？"), QStringLiteral("删除后无法恢复。")));
    }

    // Four groups side by side only while each keeps the width a row needs, else two by two, else
    // one above the other; never three, which would leave one group alone.
    void theTaskGroupsColumns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        const qreal minimum = task_group_columns::minimumGroupWidth;
        // Four groups have three gaps of 16 between them, two groups have one. The widths are
        // built from the minimum itself, so the limits stay exact if that constant changes.
        QTest::newRow("four just fit") << 4 * minimum + 3 * 16 << 4;
        QTest::newRow("one pixel short of four") << 4 * minimum + 3 * 16 - 1 << 2;
        // Three groups would fit here, yet the answer is two.
        QTest::newRow("room for three") << 3 * minimum + 2 * 16 << 2;
        QTest::newRow("two just fit") << 2 * minimum + 16 << 2;
        QTest::newRow("one pixel short of two") << 2 * minimum + 16 - 1 << 1;
        // A width of zero must still give one column, never none. It is written as a qreal because
        // the column's type is qreal and a plain 0 would be an int.
        QTest::newRow("no width yet") << qreal(0) << 1;
    }

    void theTaskGroupsColumns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        // The spacing must be the same 16 the widths above were built with, or "just fit" would no
        // longer sit on the limit.
        QCOMPARE(task_group_columns::columnsFor(width, 16), columns);
    }
};

CORVADI_TEST(ProjectDetailRowsTest)
#include "project_detail_rows_test.moc"
