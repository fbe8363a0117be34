// One user with 200 projects and 10,000 tasks: a full reload of the tasks view model and a reload
// of the projects view model, each through its repository's read job and into its list model,
// against a plain SQLiteCpp read of the same rows in a job of its own. The tasks view model shows
// the completed filter, its longest list here (2,500 tasks). The pairs alternate over several
// rounds on one file; the goal is each reload within 2 times the plain read. The sync coordinator
// records changes but its passes push and pull nothing; the repositories ask the outbox for ids
// pending deletion, as they always do.
#include "core/database/sql_connection.h"
#include "core/platform/clock.h"
#include "core/view_model/data_changes.h"
#include "database/database_bench.h"
#include "features/auth/provider/user_session.h"
#include "features/auth/repository/local_user_repository.h"
#include "features/projects/provider/projects_view_model.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/sync/service/content_sync_coordinator.h"
#include "features/tasks/provider/tasks_view_model.h"
#include "features/tasks/repository/session_task_repository.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "features/tasks/service/task_change_service.h"
#include "support/alternating_rounds.h"
#include "support/statistics.h"
#include "sync/quiet_sync.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fills one scratch database, then times two pairs over it: a bare SQL read against the tasks
// reload, and the same for projects. The plain read and the reload both go through the same
// database object, so each pair covers the same rows. The user must be adopted and the rows
// written before the first round, because both sides select by that user. Each round adds one pair
// of times for tasks and one for projects. The view models' row counts are checked before
// printing, so a reload that lost rows ends in an exception instead of a figure.
constexpr int projectCount = 200;
constexpr int taskCount = 10000;
constexpr int rounds = 15;

// Shared by the adopted session user, the inserted rows and the value bound in the plain queries.
// If these differed, the plain read would find no rows and its count check would throw.
const QString userId = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");

// Gives each row number its own minute, so sorting by these times has no ties. at(0) is 08:00 UTC
// on 1 January 2025 and at(90) is 09:30. The LL suffix makes the multiplication 64-bit.
Instant at(int minutes)
{
    return instant::fromDateTime(QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(minutes * 60LL));
}

// Pads to three digits, so 7 gives project-007. Projects and the tasks that refer to them both
// build their ids here, which keeps the references matching.
QString projectId(int number)
{
    return QStringLiteral("project-%1").arg(number, 3, 10, QLatin1Char('0'));
}

void insertRows(SqlConnection& sql)
{
    const DriftProjectDataSource projects;
    const DriftTaskDataSource tasks;
    // Projects go in first, so the project that a task names already exists when the task is
    // inserted.
    for (int number = 0; number < projectCount; ++number) {
        projects.insert(sql, Project{.id = projectId(number),
                                     .userId = userId,
                                     .name = QStringLiteral("Series %1").arg(number),
                                     .description = QStringLiteral("Twelve short videos about the coast"),
                                     .status = ProjectStatus::active,
                                     .progress = 0,
                                     .startDate = QDate(2025, 1, 1),
                                     .targetDate = QDate(2025, 6, 30),
                                     .tags = {QStringLiteral("vlog"), QStringLiteral("旅行")},
                                     .createdAt = at(number),
                                     .updatedAt = at(number)});
    }
    // The remainders spread the values without randomness, so every run stores the same rows. Task
    // 4, for example, belongs to project-004, has no notes, is scheduled for 7 March 2025 and is
    // completed at 09:04, an hour after its creation. Each project gets 50 tasks.
    for (int number = 0; number < taskCount; ++number) {
        // Every fourth task is completed, 2,500 of 10,000. The final check in measure expects
        // taskCount / 4 listed rows, so the two must change together.
        const bool completed = number % 4 == 0;
        tasks.insert(sql, TaskItem{.id = QStringLiteral("task-%1").arg(number, 5, 10, QLatin1Char('0')),
                                   .userId = userId,
                                   .projectId = projectId(number % projectCount),
                                   .contentId = std::nullopt,
                                   .milestoneId = std::nullopt,
                                   .title = QStringLiteral("Record take %1 of the spring episode").arg(number),
                                   .notes = number % 3 == 0 ? std::optional(QStringLiteral("Two cameras, natural light."))
                                                            : std::nullopt,
                                   .scheduledDate = QDate(2025, 3, 3).addDays(number % 60),
                                   .priority = number % 5 == 0 ? TaskPriority::high : TaskPriority::medium,
                                   .isCompleted = completed,
                                   .completedAt = completed ? std::optional(at(number + 60)) : std::nullopt,
                                   .createdAt = at(number),
                                   .updatedAt = at(number)});
    }
}

// Every column of every row the view model holds, read into plain values with SQLiteCpp.
struct PlainRow {
    std::vector<std::string> texts;
    // There is no mark for a missing value: SQLite reads a NULL as 0 here.
    std::vector<std::int64_t> numbers;
};

// The query must select its text columns first and its number columns after them, and take the
// user id as its only parameter. The two counts tell where the split lies. With 8 and 5, columns 0
// to 7 become texts and 8 to 12 become numbers.
std::vector<PlainRow> readPlain(SqlConnection& sql, const char* query, int textColumns, int numberColumns)
{
    SQLite::Statement select(sql.sqlite(), query);
    // Parameters count from 1, while the columns below count from 0. SQLiteCpp copies the bound
    // string, so the temporary may go away before the first step.
    select.bind(1, userId.toStdString());
    std::vector<PlainRow> rows;
    while (select.executeStep()) {
        PlainRow row;
        row.texts.reserve(std::size_t(textColumns));
        row.numbers.reserve(std::size_t(numberColumns));
        for (int column = 0; column < textColumns; ++column) {
            row.texts.push_back(select.getColumn(column).getString());
        }
        for (int column = 0; column < numberColumns; ++column) {
            row.numbers.push_back(select.getColumn(textColumns + column).getInt64());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The time runs from before the job is handed to the database until its result is back here, so it
// includes any wait for the job, as the reload's time does.
QCoro::Task<double> timedPlainRead(const AppDatabase& database, const char* query, int textColumns,
                                   int numberColumns, std::size_t expected)
{
    QElapsedTimer timer;
    timer.start();
    // Only the row count leaves the job. The rows themselves are freed inside it, so building and
    // freeing them both fall within the measured time.
    auto job = [query, textColumns, numberColumns](SqlConnection& sql) {
        return readPlain(sql, query, textColumns, numberColumns).size();
    };
    const std::size_t read = co_await database.read(std::move(job));
    // Taken before the count check, which therefore adds nothing to the figure.
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    if (read != expected) {
        throw std::runtime_error("the plain read found a different number of rows");
    }
    co_return milliseconds;
}

// Works for any view model whose refresh can be awaited. The view model is held by reference and
// must live until the coroutine ends, which measure ensures by awaiting each run.
template <typename ViewModel>
QCoro::Task<double> timedReload(ViewModel& viewModel)
{
    QElapsedTimer timer;
    timer.start();
    co_await viewModel.refresh();
    co_return double(timer.nsecsElapsed()) / 1e6;
}

// Eight text columns, id to priority, then five numbers. A change to this list must be matched in
// the counts passed by plainTaskRead.
constexpr const char* plainTasks =
    "SELECT id, user_id, project_id, content_id, milestone_id, title, notes, priority, scheduled_date, "
    "is_completed, completed_at, created_at, updated_at FROM tasks WHERE user_id = ? ORDER BY created_at ASC";
// Six text columns, id to tags_json, then five numbers, as plainProjectRead passes them.
constexpr const char* plainProjects =
    "SELECT id, user_id, name, description, status, tags_json, progress, start_date, target_date, created_at, "
    "updated_at FROM projects WHERE user_id = ? ORDER BY updated_at DESC";

// The median of the ratios can differ from the ratio of the medians. With plain reads of 10, 20
// and 40 ms and reloads of 30, 20 and 40 ms, the ratios are 3, 1 and 1, so it reports 1, where the
// medians would give 1.5.
void print(QTextStream& out, const QString& title, const QString& reload, const bench::PairedTimes& figures)
{
    out << "### " << title << " (median of " << rounds << " alternating rounds)\n\n"
        << "| read | time (ms) |\n|---|---|\n"
        << "| plain SQLiteCpp read of the same rows | " << bench::figure(bench::median(figures.baseline), 2) << " |\n"
        << "| " << reload << " | " << bench::figure(bench::median(figures.measured), 2) << " |\n\n"
        << "The reload takes " << bench::figure(bench::median(figures.ratios), 2)
        << " times the plain read's time, median of the rounds' ratios (goal: at most 2).\n\n";
}

QCoro::Task<> measure()
{
    // Declared before the database so that it is destroyed after it, when the file is no longer in
    // use by this object.
    const bench::ScratchFolder folder;
    AppDatabase database(folder.location(QStringLiteral("view_model_reload.sqlite")));
    auto clock = std::make_shared<SystemClock>();
    LocalUserRepository users(database, *clock);
    UserSession session(users);
    co_await session.adoptCloudUser(LocalUser{userId, QStringLiteral("Ada"), QStringLiteral("A")});
    // All 10,200 rows are written in one job through the data sources, before any view model
    // exists, so no timed reload includes the setup.
    co_await database.write(insertRows);

    const std::unique_ptr<ContentSyncCoordinator> sync = quietSyncCoordinator(database, session);
    DataChanges changes;
    const PlanningCollaborators collaborators{session, database, *sync, changes, *clock};
    SessionTaskRepository taskRepository(collaborators);
    SessionProjectRepository projectRepository(collaborators);
    TaskChangeService taskChanges(taskRepository);
    TasksViewModel tasks(session, taskRepository, taskChanges, changes, clock);
    ProjectsViewModel projects(session, projectRepository, changes);
    // Set before the first round, so every timed refresh fills the list with the completed tasks.
    tasks.setFilter(TaskFilter::completed);

    bench::PairedTimes taskFigures;
    bench::PairedTimes projectFigures;
    // Each call starts a new coroutine, so one TimedRun serves all rounds. The captured locals
    // outlive them because the rounds are awaited in this function.
    const bench::TimedRun plainTaskRead = [&database] { return timedPlainRead(database, plainTasks, 8, 5, taskCount); };
    const bench::TimedRun taskReload = [&tasks] { return timedReload(tasks); };
    const bench::TimedRun plainProjectRead = [&database] {
        return timedPlainRead(database, plainProjects, 6, 5, projectCount);
    };
    const bench::TimedRun projectReload = [&projects] { return timedReload(projects); };
    for (int round = 0; round < rounds; ++round) {
        co_await bench::timePair(taskFigures, plainTaskRead, taskReload);
        co_await bench::timePair(projectFigures, plainProjectRead, projectReload);
    }
    // The view model keeps all 10,000 tasks while its list model holds only the 2,500 that pass
    // the filter, so both sizes are checked.
    if (tasks.tasks().size() != taskCount || tasks.visibleTaskModel()->rowCount() != taskCount / 4
        || projects.projectModel()->rowCount() != projectCount) {
        throw std::runtime_error("a view model holds a different number of rows");
    }

    QTextStream out(stdout);
    print(out, QStringLiteral("Tasks view model: full reload of 10,000 tasks, 2,500 of them listed"),
          QStringLiteral("`TasksViewModel.refresh` (task repository `getAll`)"), taskFigures);
    print(out, QStringLiteral("Projects view model: reload of 200 projects"),
          QStringLiteral("`ProjectsViewModel.refresh` (project repository `getAll`)"), projectFigures);
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
