// 10,000 task rows written in one write job through the record layer (TasksCompanion and
// SqlConnection::insert), against a plain SQLiteCpp prepared-statement loop writing the same rows
// in a job of its own. The two alternate over several rounds on one file, the table emptied before
// each; the goal is the record layer within 1.5 times the plain loop. Both jobs include their commit.
#include "core/database/tables/projects.h"
#include "core/database/tables/tasks.h"
#include "core/database/tables/users.h"
#include "database_bench.h"
#include "support/alternating_rounds.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// The printed heading spells this number out, so the two change together. The ids below pad the
// row number to four digits, which fits up to 10,000 rows.
constexpr int rows = 10000;
constexpr int rounds = 15;

const QString userId = QStringLiteral("user-1");

// The rows as a data source holds them before writing.
std::vector<TaskRecord> makeTasks()
{
    // A fixed start keeps the rows the same from run to run. They are created 37 seconds apart, so
    // the last one, number 9999, comes 369,963 seconds after the first.
    const Instant start = instant::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC));
    std::vector<TaskRecord> tasks;
    tasks.reserve(rows);
    for (int number = 0; number < rows; ++number) {
        const Instant created = start + std::chrono::seconds(number * 37);
        TaskRecord task;
        task.userId = userId;
        // The last group holds the whole row number, which makes the id unique; the third group
        // repeats after 1,000 rows. Row 1234 gets 0195f1e2-7c3a-7234-8f00-000000001234.
        task.id = QStringLiteral("0195f1e2-7c3a-7%1-8f00-00000000%2")
                      .arg(number % 1000, 3, 10, QLatin1Char('0'))
                      .arg(number, 4, 10, QLatin1Char('0'));
        // The different divisors mix filled and null columns, so both writers handle both. Row 0
        // has a project, notes, high priority and a completion time; row 7 has none of these and
        // is medium.
        task.projectId = number % 2 == 0 ? std::optional(QStringLiteral("project-1")) : std::nullopt;
        task.title = QStringLiteral("Record take %1 of the spring episode").arg(number);
        task.notes = number % 3 == 0 ? std::optional(QStringLiteral("Two cameras, natural light.")) : std::nullopt;
        task.priority = number % 5 == 0 ? QStringLiteral("high") : QStringLiteral("medium");
        task.scheduledDate = QDate(2025, 3, 3).addDays(number % 60);
        task.isCompleted = number % 4 == 0;
        task.completedAt = task.isCompleted ? std::optional(created + std::chrono::hours(2)) : std::nullopt;
        task.createdAt = created;
        task.updatedAt = created;
        tasks.push_back(std::move(task));
    }
    return tasks;
}

void writeThroughRecords(SqlConnection& sql, const std::vector<TaskRecord>& tasks)
{
    for (const TaskRecord& task : tasks) {
        // The six arguments and the seven assignments below make up the same thirteen columns as
        // the plain loop's INSERT. A column added to one writer belongs in the other too, or the
        // comparison is no longer of equal work.
        TasksCompanion row = TasksCompanion::insert(task.id, task.userId, task.title, task.scheduledDate,
                                                    task.createdAt, task.updatedAt);
        row.projectId = task.projectId;
        row.contentId = task.contentId;
        row.milestoneId = task.milestoneId;
        row.notes = task.notes;
        row.priority = task.priority;
        row.isCompleted = task.isCompleted;
        row.completedAt = task.completedAt;
        sql.insert(row);
    }
}

// SQLiteCpp binds 64-bit integers as std::int64_t.
std::int64_t seconds(Instant value)
{
    // Floor rounds down on both sides of 1970: half a second before the epoch gives -1, where a
    // plain cast would give 0.
    return std::chrono::floor<std::chrono::seconds>(value).time_since_epoch().count();
}

std::int64_t seconds(QDate day)
{
    // Midnight UTC of the day, with no time zone involved: 2440588 is the Julian day of
    // 1970-01-01. For 2025-03-03 the Julian day is 2460738, so 20150 days give 1740960000.
    return (day.toJulianDay() - 2440588) * 86400;
}

void writeThroughPlainLoop(SqlConnection& sql, const std::vector<TaskRecord>& tasks)
{
    // Prepared once per job and reused for every row, so the SQL is parsed a single time.
    SQLite::Statement insert(sql.sqlite(),
                             "INSERT INTO tasks (id, user_id, project_id, content_id, milestone_id, title, notes, "
                             "priority, scheduled_date, is_completed, completed_at, created_at, updated_at) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const TaskRecord& task : tasks) {
        insert.bind(1, task.id.toStdString());
        insert.bind(2, task.userId.toStdString());
        // bind with an index alone binds NULL. It can't be left out for an empty value, because
        // reset() keeps the old bindings: row 1, which has no project, would inherit project-1
        // from row 0.
        task.projectId ? insert.bind(3, task.projectId->toStdString()) : insert.bind(3);
        task.contentId ? insert.bind(4, task.contentId->toStdString()) : insert.bind(4);
        task.milestoneId ? insert.bind(5, task.milestoneId->toStdString()) : insert.bind(5);
        insert.bind(6, task.title.toStdString());
        task.notes ? insert.bind(7, task.notes->toStdString()) : insert.bind(7);
        insert.bind(8, task.priority.toStdString());
        insert.bind(9, seconds(task.scheduledDate));
        insert.bind(10, task.isCompleted ? 1 : 0);
        task.completedAt ? insert.bind(11, seconds(*task.completedAt)) : insert.bind(11);
        insert.bind(12, seconds(task.createdAt));
        insert.bind(13, seconds(task.updatedAt));
        insert.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next row depends on this.
        insert.reset();
    }
}

template <typename Write>
QCoro::Task<double> timedWrite(const AppDatabase& database, const std::vector<TaskRecord>& tasks, Write write)
{
    // Emptying the table is a job of its own, finished before the clock starts. Each round writes
    // the same ids again, so rows left from the last round would also stand in the way.
    co_await database.write([](SqlConnection& sql) { sql.execute("DELETE FROM tasks"); });
    QElapsedTimer clock;
    clock.start();
    // The job may hold the tasks by reference because this coroutine stays suspended until the job
    // is done, and the vector belongs to the caller, which waits in turn. The time includes the
    // way to the worker and back.
    co_await database.write([&tasks, write](SqlConnection& sql) { write(sql, tasks); });
    co_return double(clock.nsecsElapsed()) / 1e6;
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    const AppDatabase database(folder.location(QStringLiteral("record_insert.sqlite")));
    // Every task names user-1 and every second one project-1, so these rows are written before the
    // first round. The ids must match those in makeTasks.
    co_await database.write([](SqlConnection& sql) {
        const Instant now = instant::now();
        sql.insert(UsersCompanion::insert(userId, QStringLiteral("Lin"), QStringLiteral("L"), now, now));
        ProjectsCompanion project;
        project.id = QStringLiteral("project-1");
        project.userId = userId;
        project.name = QStringLiteral("Spring series");
        project.createdAt = now;
        project.updatedAt = now;
        sql.insert(project);
    });
    const std::vector<TaskRecord> tasks = makeTasks();

    // The first function fills the baseline times and the second the measured ones; swapping them
    // would turn the ratio around. Both borrow the database and the tasks from this coroutine's
    // frame.
    const bench::PairedTimes times = co_await bench::timePairs(
        rounds, [&] { return timedWrite(database, tasks, writeThroughPlainLoop); },
        [&] { return timedWrite(database, tasks, writeThroughRecords); });

    // Medians are in milliseconds, so times 1000 and divided by the rows gives microseconds per
    // row: a 50 ms job is 5 µs. The ratio printed last is taken within each round first, so it can
    // differ from the quotient of these two medians.
    const double plainMedian = bench::median(times.baseline);
    const double recordsMedian = bench::median(times.measured);
    QTextStream out(stdout);
    out << "### 10,000 task rows in one write job (median of " << rounds << " alternating rounds)\n\n"
        << "| writer | job (ms) | per row (µs) |\n|---|---|---|\n"
        << "| plain SQLiteCpp prepared statement | " << bench::figure(plainMedian) << " | "
        << bench::figure(plainMedian * 1000.0 / rows, 2) << " |\n"
        << "| record layer (TasksCompanion, SqlConnection::insert) | " << bench::figure(recordsMedian) << " | "
        << bench::figure(recordsMedian * 1000.0 / rows, 2) << " |\n\n"
        << "The record layer takes " << bench::figure(bench::median(times.ratios), 2)
        << " times the plain loop's time, median of the rounds' ratios (goal: at most 1.5).\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
