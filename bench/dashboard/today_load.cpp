// One user with 200 projects of 5 milestones each, 10,000 tasks and 2,000 content items with two
// publications each, dated around today: a full load of the Today view model (the overview through
// the Today repository) against a plain SQLiteCpp read of the same rows in one job. The pairs
// alternate over several rounds on one file; the goal is the load within 2 times the plain read.
// Also counted: the database jobs of one load, and the time of the milestone reads alone. The sync
// coordinator records changes but its passes push and pull nothing.
#include "core/database/sql_connection.h"
#include "core/platform/clock.h"
#include "database/database_bench.h"
#include "features/content/repository/session_content_repository.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/dashboard/repository/session_today_repository.h"
#include "features/projects/repository/session_milestone_repository.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/tasks/repository/session_task_repository.h"
#include "features/tasks/service/task_change_service.h"
#include "support/alternating_rounds.h"
#include "support/seeds/busy_workspace.h"
#include "support/statistics.h"
#include "sync/signed_in_bench.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

using busy_workspace::contentCount;
using busy_workspace::milestonesPerProject;
using busy_workspace::projectCount;
using busy_workspace::publicationsPerContent;
using busy_workspace::taskCount;
constexpr int rounds = 15;

const QString userId = SignedInBench::userId;

// The rows the plain read must find: 200 * (1 + 5) = 1,200 projects and milestones, 10,000 tasks
// and 2,000 * (1 + 2) = 6,000 items and publications, 17,200 together.
constexpr std::size_t allRows =
    projectCount * (1 + milestonesPerProject) + taskCount + contentCount * (1 + publicationsPerContent);

// The baseline: five queries in a single job, their row counts added up. The timer also covers
// handing the job over and getting its result back, as it does for the load it is compared with.
QCoro::Task<double> timedPlainRead(const AppDatabase& database)
{
    QElapsedTimer timer;
    timer.start();
    auto job = [](SqlConnection& sql) {
        return bench::readPlainRows(sql, "SELECT * FROM tasks WHERE user_id = ? ORDER BY created_at ASC", userId)
               + bench::readPlainRows(sql, "SELECT * FROM projects WHERE user_id = ? ORDER BY updated_at DESC", userId)
               + bench::readPlainRows(
                   sql, "SELECT * FROM milestones WHERE user_id = ? ORDER BY project_id, sort_order, created_at", userId)
               + bench::readPlainRows(sql, "SELECT * FROM content_items WHERE user_id = ? ORDER BY updated_at DESC",
                                      userId)
               + bench::readPlainRows(
                   sql, "SELECT * FROM platform_publications WHERE user_id = ? ORDER BY created_at ASC", userId);
    };
    const std::size_t read = co_await database.read(std::move(job));
    // Stops the run if the seeded rows and the constants disagree, since the ratio would then
    // compare different amounts of data.
    if (read != allRows) {
        throw std::runtime_error("the plain read found a different number of rows");
    }
    co_return double(timer.nsecsElapsed()) / 1e6;
}

QCoro::Task<double> timedLoad(TodayViewModel& today)
{
    QElapsedTimer timer;
    timer.start();
    co_await today.refresh();
    // Taken before the checks below, so that they are not counted as part of the load.
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    // A failed refresh shows in `hasError`, so it is asked first; without this a load that ended
    // early could pass as a fast one. The counts must be 10,000 tasks, 200 * 5 = 1,000 milestones
    // and 2,000 content items.
    if (today.hasError() || today.overview().tasks().size() != taskCount
        || today.overview().milestones().size() != projectCount * milestonesPerProject
        || today.overview().contents().size() != contentCount) {
        throw std::runtime_error("the Today view model holds a different overview");
    }
    co_return milliseconds;
}

// Every project's milestones, one read after another, as the overview reads them.
QCoro::Task<double> timedMilestoneReads(MilestoneRepository& milestones)
{
    // One timer spans all 200 reads. Each is awaited before the next starts, so the figure holds
    // the sum of their waits; the milestones returned are dropped.
    QElapsedTimer timer;
    timer.start();
    for (int number = 0; number < projectCount; ++number) {
        co_await milestones.getForProject(busy_workspace::projectId(number));
    }
    co_return double(timer.nsecsElapsed()) / 1e6;
}

// The repository's part of the load without the view model. Set beside `timedLoad`, it shows how
// much time the view model adds on top of reading the overview.
QCoro::Task<double> timedOverview(TodayRepository& repository)
{
    QElapsedTimer timer;
    timer.start();
    co_await repository.getOverview();
    co_return double(timer.nsecsElapsed()) / 1e6;
}

// The times collected over all rounds. `measureRound` adds one pair to `load` and one value to
// each vector, so all series have the same length.
struct Figures {
    // The plain read against the load.
    bench::PairedTimes load;
    // Milliseconds of `getOverview` called directly, one value per round.
    std::vector<double> overview;
    // Milliseconds for the milestones of all projects together, one value per round.
    std::vector<double> milestones;
};

// References to objects that `measure` owns, bundled for one round. They must outlive the round,
// and since `measure` fills the struct by position, the order of the members matters.
struct UnderTest {
    const AppDatabase& database;
    TodayRepository& repository;
    TodayViewModel& today;
    MilestoneRepository& milestones;
};

// `under` is taken by value, so the coroutine keeps its own copy of the references and the lambdas
// can capture it for as long as the pair runs. `figures` is the caller's and is added to in place.
QCoro::Task<> measureRound(Figures& figures, UnderTest under)
{
    co_await bench::timePair(
        figures.load, [&under] { return timedPlainRead(under.database); }, [&under] { return timedLoad(under.today); });
    // The two partial reads follow the pair in every round, so they see the same data and similar
    // conditions, yet stay out of the pair's ratio.
    figures.overview.push_back(co_await timedOverview(under.repository));
    figures.milestones.push_back(co_await timedMilestoneReads(under.milestones));
}

// Takes the difference of the database's running job count around one refresh: 900 before and
// 1,105 after would give 205. Anything else that ran a job during the await would be counted too,
// so no other work should be started alongside.
QCoro::Task<quint64> jobsOfOneLoad(const AppDatabase& database, TodayViewModel& today)
{
    const quint64 before = database.jobsRun();
    co_await today.refresh();
    co_return database.jobsRun() - before;
}

// The group sizes at the end come from what `today` holds after its latest refresh, so this has to
// run after a load. They depend on the current day; the times are medians over the rounds.
void print(const Figures& figures, quint64 jobs, TodayViewModel& today)
{
    QTextStream out(stdout);
    out << "### Today view model: full load of " << taskCount << " tasks, " << projectCount << " projects with "
        << milestonesPerProject << " milestones each and " << contentCount << " content items (median of " << rounds
        << " alternating rounds)\n\n"
        << "| read | time (ms) |\n|---|---|\n"
        << "| plain SQLiteCpp read of the same rows, one job | " << bench::figure(bench::median(figures.load.baseline), 2)
        << " |\n"
        << "| `TodayViewModel.refresh` (the overview) | " << bench::figure(bench::median(figures.load.measured), 2)
        << " |\n"
        << "| `TodayRepository.getOverview` alone | " << bench::figure(bench::median(figures.overview), 2) << " |\n"
        << "| the milestone reads alone: " << projectCount << " `getForProject` in a row | "
        << bench::figure(bench::median(figures.milestones), 2) << " |\n\n"
        << "The load takes " << bench::figure(bench::median(figures.load.ratios), 2)
        << " times the plain read's time, median of the rounds' ratios (goal: at most 2); it runs " << jobs
        << " database jobs. Its groups: " << today.overdueTasks().size() << " overdue, "
        << today.todayPendingTasks().size() << " due today, " << today.todayCompletedTasks().size()
        << " done today, " << today.importantTasksDueSoon().size() << " important soon, "
        << today.milestonesDueSoon().size() << " milestones soon, " << today.activeProjects().size()
        << " active projects.\n";
}

// Signs in, fills the tables, then builds the repositories and the view model, so that the load
// the view model starts by itself already finds the records. The rounds come next, and counting
// the jobs is left to the end.
QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    SignedInBench bench(folder.location(QStringLiteral("today_load.sqlite")));
    co_await bench.signIn();
    auto clock = std::make_shared<SystemClock>();
    // The records are dated from the current day because groups such as overdue and due today are
    // relative to it; with fixed dates they would change as time passes.
    auto insert = [](SqlConnection& sql) { busy_workspace::writeRecords(sql, userId, QDate::currentDate()); };
    co_await bench.database.write(std::move(insert));

    // The repositories come before the objects built from them. Locals are destroyed in reverse
    // order, so the view model goes first and the repositories it works with are still there.
    SessionTaskRepository tasks(bench.collaborators());
    SessionProjectRepository projects(bench.collaborators());
    SessionContentRepository contents(bench.collaborators());
    SessionMilestoneRepository milestones(bench.collaborators());
    SessionTodayRepository repository(bench.session, tasks, projects, contents, milestones);
    TaskChangeService taskChanges(tasks);
    TodayViewModel today(bench.session, repository, taskChanges, bench.changes, clock);

    // The first load, which the view model started itself, ends before this one.
    co_await today.refresh();
    Figures figures;
    for (int round = 0; round < rounds; ++round) {
        // The braces fill `UnderTest` in member order: database, Today repository, view model,
        // milestone repository.
        co_await measureRound(figures, {bench.database, repository, today, milestones});
    }
    // Runs one more refresh after the rounds, so this load is not among the measured times.
    const quint64 jobs = co_await jobsOfOneLoad(bench.database, today);
    print(figures, jobs, today);
}

} // namespace

// `measure` is a coroutine, so it is handed to a helper that runs it on an event loop, where its
// awaits can resume.
int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
