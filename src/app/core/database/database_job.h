#pragma once

#include "core/database/sql_connection.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

class DatabaseWorker;
class QObject;

// What the worker sees of a job: run it against the connection (or fail it with the worker's
// opening failure), then hand it back: by default to the thread that awaited it. The queue links
// jobs through `next_`, so queueing allocates nothing.
class DatabaseJobBase {
public:
    // On the worker thread. Never throws: the job keeps its result or failure, and its awaiting
    // coroutine is resumed later on its own thread. The worker touches the job no more afterwards.
    void runOn(SqlConnection* connection, const std::exception_ptr& openingFailure) noexcept;

protected:
    using Execute = void (*)(DatabaseJobBase& job, SqlConnection& connection);
    // On the worker thread, once the job has run; the job's last use there.
    using HandBack = void (*)(DatabaseJobBase& job) noexcept;

    explicit DatabaseJobBase(Execute execute, HandBack handBack = &DatabaseJobBase::resumeAwaiting)
        : execute_(execute), handBack_(handBack)
    {
    }
    ~DatabaseJobBase() = default;
    // Moves only a job that has not started (the compiler may move the awaitable into the
    // coroutine frame before awaiting it).
    DatabaseJobBase(DatabaseJobBase&& other) noexcept
        : failure_(std::move(other.failure_)), execute_(other.execute_), handBack_(other.handBack_)
    {
    }
    DatabaseJobBase& operator=(DatabaseJobBase&&) = delete;

    // Queues the job on `worker`; the coroutine resumes on the calling thread's event loop.
    void start(DatabaseWorker& worker, std::coroutine_handle<> awaiting);
    void rethrowFailure() const
    {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
    }

    std::exception_ptr failure_;

private:
    friend class DatabaseWorker;

    // Resumes the awaiting coroutine from its thread's event loop.
    static void resumeAwaiting(DatabaseJobBase& job) noexcept;

    Execute execute_;
    HandBack handBack_;
    std::coroutine_handle<> awaiting_;
    QObject* resumer_ = nullptr;
    DatabaseJobBase* next_ = nullptr;
};

// The awaitable that AppDatabase::read and ::write return: `co_await` it once, right away. It runs
// `function(SqlConnection&)` on the worker (inside a transaction when `inTransaction`), then resumes
// the awaiting coroutine on the thread that awaited, with the function's value or with its
// exception, rethrown as the same object. The function's captures stay owned by the awaiting
// coroutine, which is suspended while the function runs.
template <typename Function, bool inTransaction>
class [[nodiscard]] DatabaseJob final : public DatabaseJobBase {
public:
    using Result = std::invoke_result_t<Function&, SqlConnection&>;
    static_assert(!std::is_reference_v<Result>, "A job returns a plain value, never a reference into the database.");

    // Without a worker (a closed database) the job fails at once with `failure`.
    DatabaseJob(std::shared_ptr<DatabaseWorker> worker, Function function, std::exception_ptr failure)
        : DatabaseJobBase(&DatabaseJob::execute), worker_(std::move(worker)), function_(std::move(function))
    {
        failure_ = std::move(failure);
    }
    DatabaseJob(DatabaseJob&&) noexcept = default;

    bool await_ready() const noexcept { return !worker_; }
    // Lets go of the worker once the job is queued: a worker runs what it was given before it ends,
    // and only the databases that use it keep it (and its thread) alive, not a coroutine that has
    // not resumed yet.
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        const std::shared_ptr<DatabaseWorker> worker = std::move(worker_);
        start(*worker, awaiting);
    }
    Result await_resume()
    {
        rethrowFailure();
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*result_);
        }
    }

private:
    static void execute(DatabaseJobBase& base, SqlConnection& connection)
    {
        auto& job = static_cast<DatabaseJob&>(base);
        if constexpr (std::is_void_v<Result>) {
            job.call(connection);
        } else {
            job.result_.emplace(job.call(connection));
        }
    }

    Result call(SqlConnection& connection)
    {
        if constexpr (inTransaction) {
            return connection.transaction(function_);
        } else {
            return function_(connection);
        }
    }

    struct NoResult {};
    std::shared_ptr<DatabaseWorker> worker_;
    Function function_;
    std::optional<std::conditional_t<std::is_void_v<Result>, NoResult, Result>> result_;
};
