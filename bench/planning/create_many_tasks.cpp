// Creating 500 tasks with one `createMany` call of the task repository, as an import does: the
// link checks, 500 inserts with their outbox entries and one progress recalculation, all in one
// write job. A cloud user, so every task also gets its outbox record; every task belongs to one
// project. Wall time of the whole call on the UI thread, median of 15 rounds on one file.
#include "database/database_bench.h"
#include "features/projects/repository/session_project_repository.h"
#include "features/tasks/repository/session_task_repository.h"
#include "support/statistics.h"
#include "sync/signed_in_bench.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

constexpr int tasksPerCall = 500;
constexpr int rounds = 15;

QList<TaskCreateInput> inputsFor(const QString& projectId)
{
    QList<TaskCreateInput> inputs;
    for (int index = 0; index < tasksPerCall; ++index) {
        inputs.append({.title = QStringLiteral("Clip %1").arg(index),
                       .scheduledDate = QDate(2025, 3, 1).addDays(index % 30),
                       .priority = TaskPriority::medium,
                       .projectId = projectId,
                       .contentId = std::nullopt,
                       .milestoneId = std::nullopt,
                       .notes = QStringLiteral("imported")});
    }
    return inputs;
}

QCoro::Task<> measure()
{
    const bench::ScratchFolder folder;
    SignedInBench bench(folder.location(QStringLiteral("create_many_tasks.sqlite")));
    co_await bench.signIn();
    const PlanningCollaborators collaborators = bench.collaborators();
    SessionProjectRepository projects(collaborators);
    SessionTaskRepository tasks(collaborators);
    const Project project = co_await projects.create({.name = QStringLiteral("Import")});

    std::vector<double> milliseconds;
    for (int round = 0; round < rounds; ++round) {
        const QList<TaskCreateInput> inputs = inputsFor(project.id);
        QElapsedTimer timer;
        timer.start();
        const QList<TaskItem> created = co_await tasks.createMany(inputs);
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (created.size() != tasksPerCall) {
            throw std::runtime_error("createMany returned a different number of tasks");
        }
    }
    co_await bench.sync->syncNow();

    QTextStream out(stdout);
    out << "### Task repository: createMany of " << tasksPerCall << " tasks in one call (median of " << rounds
        << " rounds)\n\n"
        << "| measure | value |\n|---|---|\n"
        << "| whole call (ms) | " << bench::figure(bench::median(milliseconds)) << " |\n"
        << "| per task (µs) | " << bench::figure(bench::median(milliseconds) * 1000.0 / tasksPerCall) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
