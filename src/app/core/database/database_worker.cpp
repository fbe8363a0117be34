#include "core/database/database_worker.h"

#include "core/database/database_job.h"
#include "core/database/migrations.h"
#include "core/database/sql_connection.h"
#include "core/utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <chrono>

#include <sqlite3.h>

namespace {

// The process's name registry. Entries are weak: a worker that nobody holds any more is gone, and
// the next `acquire` under its name starts a new one.
struct WorkerRegistry {
    struct Entry {
        std::weak_ptr<DatabaseWorker> worker;
        const DatabaseWorker* address = nullptr;
    };

    std::mutex mutex;
    QHash<QString, Entry> workers;
    bool temporaryDirectoryHandled = false;
};

WorkerRegistry& registry()
{
    static WorkerRegistry instance;
    return instance;
}

// SQLite's temporary directory is one setting for the whole process, safe to change only while no
// connection is in use; so it is set once, before the first worker opens its connection.
void handleTemporaryDirectory(WorkerRegistry& workers, const QString& directory)
{
    if (workers.temporaryDirectoryHandled) {
        return;
    }
    workers.temporaryDirectoryHandled = true;
    if (directory.isEmpty() || !QDir().mkpath(directory)) {
        return;
    }
    sqlite3_temp_directory = sqlite3_mprintf("%s", QFile::encodeName(directory).constData());
}

std::unique_ptr<SqlConnection> openConnection(const QString& filePath)
{
    if (filePath.isEmpty()) {
        throw StateError(QStringLiteral("No documents directory is available for the database."));
    }
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw StateError(QStringLiteral("The database folder %1 cannot be created.").arg(folder));
    }
    auto connection = std::make_unique<SqlConnection>(filePath);
    migrations::prepareSchema(*connection);
    // Write-ahead log with normal syncing: a commit no longer waits for disk flushes (tens of
    // milliseconds each here, paid by every pulled page and every change). An application crash
    // loses nothing; a power cut may lose the last commits but leaves the file consistent.
    connection->execute("PRAGMA journal_mode = WAL");
    connection->execute("PRAGMA synchronous = NORMAL");
    // Savepoint journals in memory: a job that applies its parts in savepoints (the pull, a feed
    // page each) otherwise spills the copies of the pages they touch to a temporary file.
    connection->execute("PRAGMA temp_store = MEMORY");
    return connection;
}

} // namespace

// A job that runs nothing: the worker reaches it once every job queued before it has ended. It
// reports that under the worker's own lock and touches nothing of its own afterwards, so the
// thread that waits for it may end and drop it at once.
class DatabaseWorker::Barrier final : public DatabaseJobBase {
public:
    explicit Barrier(DatabaseWorker& worker) : DatabaseJobBase(&Barrier::execute, &Barrier::report), worker_(worker)
    {
    }

    // Under the worker's lock.
    bool reached() const { return reached_; }

private:
    static void execute(DatabaseJobBase&, SqlConnection&) {}

    static void report(DatabaseJobBase& job) noexcept
    {
        auto& barrier = static_cast<Barrier&>(job);
        DatabaseWorker& worker = barrier.worker_;
        {
            const std::lock_guard lock(worker.mutex_);
            barrier.reached_ = true;
        }
        worker.barrierReached_.notify_all();
    }

    DatabaseWorker& worker_;
    bool reached_ = false;
};

std::shared_ptr<DatabaseWorker> DatabaseWorker::acquire(const DatabaseLocation& location)
{
    WorkerRegistry& workers = registry();
    const std::lock_guard lock(workers.mutex);
    if (const auto registered = workers.workers.value(location.workerName).worker.lock()) {
        return registered;
    }
    handleTemporaryDirectory(workers, location.temporaryDirectory);
    std::shared_ptr<DatabaseWorker> worker(new DatabaseWorker(location));
    workers.workers.insert(location.workerName, {worker, worker.get()});
    return worker;
}

DatabaseWorker::DatabaseWorker(DatabaseLocation location)
    : location_(std::move(location))
{
    thread_ = std::thread([this] { serve(); });
}

DatabaseWorker::~DatabaseWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();

    WorkerRegistry& workers = registry();
    const std::lock_guard lock(workers.mutex);
    const auto registered = workers.workers.constFind(location_.workerName);
    if (registered != workers.workers.cend() && registered->address == this) {
        workers.workers.erase(registered);
    }
}

void DatabaseWorker::post(DatabaseJobBase& job)
{
    {
        const std::lock_guard lock(mutex_);
        job.next_ = nullptr;
        if (last_) {
            last_->next_ = &job;
        } else {
            first_ = &job;
        }
        last_ = &job;
        hasWork_.store(true, std::memory_order_release);
    }
    wakeUp_.notify_one();
}

void DatabaseWorker::drain()
{
    Barrier barrier(*this);
    post(barrier);
    std::unique_lock lock(mutex_);
    barrierReached_.wait(lock, [&barrier] { return barrier.reached(); });
}

// Jobs often come in runs (a coroutine awaits one job after another): polling for a short while
// before sleeping spares most of them the thread wake-up, which costs more than the job itself.
void DatabaseWorker::awaitWorkBriefly() const
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
    while (!hasWork_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
    }
}

DatabaseJobBase* DatabaseWorker::nextJob()
{
    awaitWorkBriefly();
    std::unique_lock lock(mutex_);
    wakeUp_.wait(lock, [this] { return first_ || stopping_; });
    DatabaseJobBase* job = first_;
    if (job) {
        first_ = job->next_;
        if (!first_) {
            last_ = nullptr;
            hasWork_.store(false, std::memory_order_relaxed);
        }
    }
    return job;
}

void DatabaseWorker::serve()
{
    std::unique_ptr<SqlConnection> connection;
    std::exception_ptr openingFailure;
    try {
        connection = openConnection(location_.filePath);
    } catch (...) {
        openingFailure = std::current_exception();
    }
    while (DatabaseJobBase* job = nextJob()) {
        // Counted before it runs: its coroutine may resume and read the count before this thread
        // comes back.
        jobsRun_.fetch_add(1, std::memory_order_relaxed);
        job->runOn(connection.get(), openingFailure);
    }
}
