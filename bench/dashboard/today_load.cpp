// One user with 200 projects of 5 milestones each, 10,000 tasks and 2,000 content items with two
// publications each, dated around today: a full load of the Today view model (the overview through
// the Today repository, then its list models) against a plain SQLiteCpp read of the same rows in
// one job. The pairs alternate over several rounds on one file; the goal is the load within 2
// times the plain read. Also counted: the database jobs of one load, and the time of the
// milestone reads alone. The sync coordinator records changes but its passes push and pull nothing.
#include "core/database/sql_connection.h"
#include "core/platform/clock.h"
#include "database/database_bench.h"
#include "features/content/repository/session_content_repository.h"
#include "features/dashboard/provider/today_view_model.h"
#include "features/dashboard/repository/session_today_repository.h"
#include "features/projects/repository/session_milestone_repository.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/repository/session_task_repository.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "support/statistics.h"
#include "sync/signed_in_bench.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

constexpr int projectCount = 200;
constexpr int milestonesPerProject = 5;
constexpr int taskCount = 10000;
constexpr int contentCount = 2000;
constexpr std::array platforms{ContentPlatform::douyin, ContentPlatform::xiaohongshu};
constexpr int rounds = 15;

const QString userId = SignedInBench::userId;

Instant minutesAfter(const QDateTime& start, int minutes)
{
    return instant::fromDateTime(start.addSecs(minutes * 60LL));
}

QString projectId(int number)
{
    return QStringLiteral("project-%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString milestoneId(int project, int milestone)
{
    return QStringLiteral("milestone-%1-%2").arg(project, 3, 10, QLatin1Char('0')).arg(milestone);
}

// Rows spread over the month before and after `today`, so every group of the page has members.
struct Rows {
    QDate today;
    QDateTime start = QDateTime(today.addDays(-60), QTime(8, 0), Qt::UTC);

    void insertPlanning(SqlConnection& sql) const
    {
        const DriftProjectDataSource projects;
        const DriftMilestoneDataSource milestones;
        for (int number = 0; number < projectCount; ++number) {
            projects.insert(sql, Project{.id = projectId(number),
                                         .userId = userId,
                                         .name = QStringLiteral("Series %1").arg(number),
                                         .description = QStringLiteral("Twelve short videos about the coast"),
                                         .status = number % 4 == 0 ? ProjectStatus::planned : ProjectStatus::active,
                                         .progress = number % 100,
                                         .startDate = today.addDays(-30),
                                         .targetDate = today.addDays(60),
                                         .tags = {QStringLiteral("vlog"), QStringLiteral("旅行")},
                                         .createdAt = minutesAfter(start, number),
                                         .updatedAt = minutesAfter(start, number)});
            for (int order = 0; order < milestonesPerProject; ++order) {
                milestones.insert(sql, Milestone{.id = milestoneId(number, order),
                                                 .userId = userId,
                                                 .projectId = projectId(number),
                                                 .title = QStringLiteral("Stage %1").arg(order + 1),
                                                 .description = QStringLiteral("Script, shoot, cut"),
                                                 .status = MilestoneStatus::inProgress,
                                                 .targetDate = today.addDays((number + order * 7) % 40 - 10),
                                                 .sortOrder = order,
                                                 .createdAt = minutesAfter(start, number),
                                                 .updatedAt = minutesAfter(start, number)});
            }
        }
        const DriftTaskDataSource tasks;
        for (int number = 0; number < taskCount; ++number) {
            const bool completed = number % 4 == 0;
            const int project = number % projectCount;
            tasks.insert(sql, TaskItem{.id = QStringLiteral("task-%1").arg(number, 5, 10, QLatin1Char('0')),
                                       .userId = userId,
                                       .projectId = projectId(project),
                                       .contentId = std::nullopt,
                                       .milestoneId = milestoneId(project, number % milestonesPerProject),
                                       .title = QStringLiteral("Record take %1 of the spring episode").arg(number),
                                       .notes = number % 3 == 0 ? std::optional(QStringLiteral("Two cameras."))
                                                                : std::nullopt,
                                       .scheduledDate = today.addDays(number % 60 - 30),
                                       .priority = number % 7 == 0 ? TaskPriority::high : TaskPriority::medium,
                                       .isCompleted = completed,
                                       .completedAt = completed ? std::optional(minutesAfter(start, 60 * 24 * 60 + number % 600))
                                                                : std::nullopt,
                                       .createdAt = minutesAfter(start, number),
                                       .updatedAt = minutesAfter(start, number)});
        }
    }

    void insertContent(SqlConnection& sql) const
    {
        const DriftContentDataSource contents;
        for (int number = 0; number < contentCount; ++number) {
            const ContentItem item{
                .id = QStringLiteral("content-%1").arg(number, 4, 10, QLatin1Char('0')),
                .userId = userId,
                .projectId = projectId(number % projectCount),
                .title = QStringLiteral("Kyoto at dawn, episode %1").arg(number),
                .subtitle = std::nullopt,
                .description = QStringLiteral("Why we get up at five to see the temples empty"),
                .contentType = ContentType::shortVideo,
                .stage = ContentStage(number % 7),
                .platform = ContentPlatform::douyin,
                .hook = QStringLiteral("Guess where we are"),
                .script = QStringLiteral("We wake up before the city does. ").repeated(12),
                .visualPlan = std::nullopt,
                .coverTitle = std::nullopt,
                .coverSubtitle = std::nullopt,
                .topics = {QStringLiteral("travel"), QStringLiteral("旅行")},
                .plannedRecordDate = today.addDays(number % 30 - 15),
                .plannedPublishAt = today.addDays(number % 20 - 10),
                .publishedAt = std::nullopt,
                .notes = std::nullopt,
                .publications = {},
                .createdAt = minutesAfter(start, number),
                .updatedAt = minutesAfter(start, number),
            };
            contents.insert(sql, item);
            for (const ContentPlatform platform : platforms) {
                contents.insertPublication(
                    sql, PlatformPublication{.id = item.id + u'-' + QString::number(int(platform)),
                                             .userId = userId,
                                             .contentId = item.id,
                                             .platform = platform,
                                             .publicationStatus = PublicationStatus::planned,
                                             .plannedPublishTime = minutesAfter(start, number + 600),
                                             .actualPublishTime = std::nullopt,
                                             .originalUrl = std::nullopt,
                                             .platformPostId = std::nullopt,
                                             .createdAt = item.createdAt,
                                             .updatedAt = item.updatedAt});
            }
        }
    }
};

constexpr std::size_t allRows =
    projectCount * (1 + milestonesPerProject) + taskCount + contentCount * (1 + platforms.size());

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
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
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
    QElapsedTimer timer;
    timer.start();
    for (int number = 0; number < projectCount; ++number) {
        co_await milestones.getForProject(projectId(number));
    }
    co_return double(timer.nsecsElapsed()) / 1e6;
}

QCoro::Task<double> timedOverview(TodayRepository& repository)
{
    QElapsedTimer timer;
    timer.start();
    co_await repository.getOverview();
    co_return double(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::vector<double> plain;
    std::vector<double> load;
    std::vector<double> ratios;
    std::vector<double> overview;
    std::vector<double> milestones;
};

struct UnderTest {
    const AppDatabase& database;
    TodayRepository& repository;
    TodayViewModel& today;
    MilestoneRepository& milestones;
};

QCoro::Task<> measureRound(Figures& figures, UnderTest under, bool plainFirst)
{
    double plain = 0;
    double load = 0;
    if (plainFirst) {
        plain = co_await timedPlainRead(under.database);
        load = co_await timedLoad(under.today);
    } else {
        load = co_await timedLoad(under.today);
        plain = co_await timedPlainRead(under.database);
    }
    figures.plain.push_back(plain);
    figures.load.push_back(load);
    figures.ratios.push_back(load / plain);
    figures.overview.push_back(co_await timedOverview(under.repository));
    figures.milestones.push_back(co_await timedMilestoneReads(under.milestones));
}

QCoro::Task<quint64> jobsOfOneLoad(const AppDatabase& database, TodayViewModel& today)
{
    const quint64 before = database.jobsRun();
    co_await today.refresh();
    co_return database.jobsRun() - before;
}

void print(const Figures& figures, quint64 jobs, TodayViewModel& today)
{
    QTextStream out(stdout);
    out << "### Today view model: full load of " << taskCount << " tasks, " << projectCount << " projects with "
        << milestonesPerProject << " milestones each and " << contentCount << " content items (median of " << rounds
        << " alternating rounds)\n\n"
        << "| read | time (ms) |\n|---|---|\n"
        << "| plain SQLiteCpp read of the same rows, one job | " << bench::figure(bench::median(figures.plain), 2)
        << " |\n"
        << "| `TodayViewModel.refresh` (overview and list models) | " << bench::figure(bench::median(figures.load), 2)
        << " |\n"
        << "| `TodayRepository.getOverview` alone | " << bench::figure(bench::median(figures.overview), 2) << " |\n"
        << "| the milestone reads alone: " << projectCount << " `getForProject` in a row | "
        << bench::figure(bench::median(figures.milestones), 2) << " |\n\n"
        << "The load takes " << bench::figure(bench::median(figures.ratios), 2)
        << " times the plain read's time, median of the rounds' ratios (goal: at most 2); it runs " << jobs
        << " database jobs. Its lists: " << today.overdueTaskModel()->rowCount() << " overdue, "
        << today.todayPendingTaskModel()->rowCount() << " due today, " << today.todayCompletedTaskModel()->rowCount()
        << " done today, " << today.importantTaskModel()->rowCount() << " important soon, "
        << today.milestoneModel()->rowCount() << " milestones soon, " << today.activeProjectModel()->rowCount()
        << " active projects.\n";
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    SignedInBench bench(folder.location(QStringLiteral("today_load.sqlite")));
    co_await bench.signIn();
    auto clock = std::make_shared<SystemClock>();
    const Rows rows{QDate::currentDate()};
    auto insert = [rows](SqlConnection& sql) {
        rows.insertPlanning(sql);
        rows.insertContent(sql);
    };
    co_await bench.database.write(std::move(insert));

    SessionTaskRepository tasks(bench.collaborators());
    SessionProjectRepository projects(bench.collaborators());
    SessionContentRepository contents(bench.collaborators());
    SessionMilestoneRepository milestones(bench.collaborators());
    SessionTodayRepository repository(bench.session, tasks, projects, contents, milestones);
    TodayViewModel today(bench.session, repository, bench.sync->appliedSignal(), clock);

    // The first load, which the view model started itself, ends before this one.
    co_await today.refresh();
    Figures figures;
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so neither always meets a warmer cache.
        co_await measureRound(figures, {bench.database, repository, today, milestones}, round % 2 == 0);
    }
    const quint64 jobs = co_await jobsOfOneLoad(bench.database, today);
    print(figures, jobs, today);
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
