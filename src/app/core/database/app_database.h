#pragma once

#include "core/database/database_job.h"
#include "core/database/database_worker.h"

#include <QString>

#include <memory>

struct AppPaths;

// The application's local SQLite database. All SQL runs on its worker thread (see
// database_worker.h) as jobs: plain functions of a SqlConnection& that run one at a time, in the
// order they were awaited, while the awaiting coroutine waits.
//
//   auto query = [userId](SqlConnection& sql) {
//       return sql.select<TasksTable>("WHERE user_id = ? ORDER BY created_at", userId);
//   };
//   std::vector<TaskRecord> tasks = co_await database.read(std::move(query));
//   auto change = [row, progress, projectId, userId](SqlConnection& sql) {
//       sql.insert(row);
//       progress.recalculateProject(sql, projectId, userId); // joins the same transaction
//   };
//   co_await database.write(std::move(change));
//
// Name the function before the co_await: GCC 12 destroys a lambda with captures twice when it is a
// temporary inside the co_await expression.
//
// `read` runs the function as it is; `write` runs it inside BEGIN IMMEDIATE ... COMMIT and rolls
// everything back when it throws. The coroutine resumes on the thread that awaited (it must run an
// event loop) with the function's value, or with its exception as the very object thrown (same type,
// same message). While a job runs, every other job waits, so a job never sees another coroutine's
// statements half done, and a write job's statements commit or roll back together. A job never
// awaits, never touches a QObject or anything the UI thread may change meanwhile; it captures values
// (never `this` or a reference to an object someone else owns) and gives values back. Bulk work is
// one job, not one job per row.
//
// Construction never blocks: the worker opens the file in the background and jobs awaited before
// it is ready wait for it. If opening fails, every job of this database fails with that same
// exception. After close(), jobs fail at once with StateError("The database is closed.").
class AppDatabase {
public:
    static constexpr auto fileName = "ostrel.sqlite";

    // "ostrel.sqlite" in the documents directory, under the app's worker name (or `workerName`
    // when given: a test's profile of its own), with SQLite's temporary files in `paths.temporary`.
    // The only way the app makes its database.
    static std::unique_ptr<AppDatabase> openDefault(const AppPaths& paths, const QString& workerName = {});
    static QString defaultWorkerName();

    // Joins the worker registered under `location.workerName`, or starts one for the location.
    explicit AppDatabase(const DatabaseLocation& location);
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    template <typename Function>
    [[nodiscard]] DatabaseJob<Function, false> read(Function function) const
    {
        return {worker_, std::move(function), closedFailure()};
    }

    template <typename Function>
    [[nodiscard]] DatabaseJob<Function, true> write(Function function) const
    {
        return {worker_, std::move(function), closedFailure()};
    }

    // Lets go of the worker, then returns once the jobs awaited before the call have finished (see
    // DatabaseWorker::drain): the thread that closes waits only as long as the worker needs for
    // them, so what it tears down next never meets a running job. Later jobs fail; a second close
    // does nothing. The worker and its connection end when no other AppDatabase of the same name
    // holds them. Never from a job.
    void close();
    bool isClosed() const { return !worker_; }
    // The jobs run so far by this database's worker (shared by every AppDatabase of its name);
    // 0 once closed. For benchmarks that count jobs.
    quint64 jobsRun() const { return worker_ ? worker_->jobsRun() : 0; }

private:
    std::exception_ptr closedFailure() const;

    std::shared_ptr<DatabaseWorker> worker_;
};
