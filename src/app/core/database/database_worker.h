#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

class DatabaseJobBase;
class SqlConnection;

// Where a database lives and how its worker is found.
struct DatabaseLocation {
    QString filePath;           // the SQLite file; its folder is created when missing
    QString workerName;         // the process-wide name under which its worker is registered
    // SQLite's temporary files. SQLite has one such setting per process: the first worker started
    // sets it (when not empty), later ones leave it.
    QString temporaryDirectory;
};

// The one thread that owns a database's SQLite connection. Workers are registered process-wide by
// name: `acquire` returns the worker registered under the location's name (whatever file it was
// started for) or starts and registers a new one, atomically, so the first registration wins and
// a process never holds two connections under one name.
//
// A new worker opens its file at once, on its own thread (creation or upgrade and the foreign-key
// switch, see migrations.h); jobs posted meanwhile wait in its queue. Jobs run one at a time, first
// in, first out; an idle worker polls its queue for 50 µs before it sleeps, so a job that follows
// another is spared the thread wake-up. A failed opening is kept: every job of this worker fails
// with that same exception.
//
// The worker lives while its AppDatabase objects hold it, so its thread never outlives them (nor the
// process's static data, at exit); the last release waits for the thread to run the jobs it was
// given, then stops it and closes the connection on it. It never runs two jobs at once and never
// touches a job after handing it back.
class DatabaseWorker {
public:
    static std::shared_ptr<DatabaseWorker> acquire(const DatabaseLocation& location);

    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    // Thread-safe.
    void post(DatabaseJobBase& job);
    // Returns once every job posted before the call has ended: a barrier job joins the queue and
    // the caller's thread blocks until the worker reaches it, as long as the jobs ahead of it take
    // and no longer (it runs no event loop and waits for no later job). Never call it from a job.
    void drain();
    // How many jobs the worker has run so far (thread-safe), for benchmarks that count them.
    quint64 jobsRun() const { return jobsRun_.load(std::memory_order_relaxed); }

private:
    class Barrier;

    explicit DatabaseWorker(DatabaseLocation location);

    void serve();
    DatabaseJobBase* nextJob();
    void awaitWorkBriefly() const;

    const DatabaseLocation location_;
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::condition_variable barrierReached_;
    DatabaseJobBase* first_ = nullptr;
    DatabaseJobBase* last_ = nullptr;
    bool stopping_ = false;
    std::atomic<bool> hasWork_ = false;
    std::atomic<quint64> jobsRun_ = 0;
    std::thread thread_;
};
