/*
 * Manages one handle on a DatabaseWorker, with worker_ doubling as the open or closed state. After
 * close empties it, closedFailure supplies the exception that read and write put into each new
 * job.
 */
#include "core/database/app_database.h"

#include "core/platform/app_paths.h"
#include "core/utils/errors.h"

#include <QDir>

#include <utility>

std::unique_ptr<AppDatabase> AppDatabase::openDefault(const AppPaths& paths, const QString& workerName)
{
    // An empty documents path stays an empty file path, since QDir would otherwise resolve it
    // against the working directory.
    const QString filePath
        = paths.documents.isEmpty() ? QString() : QDir(paths.documents).filePath(QLatin1String(fileName));
    return std::make_unique<AppDatabase>(
        DatabaseLocation{filePath, workerName.isEmpty() ? defaultWorkerName() : workerName, paths.temporary});
}

QString AppDatabase::defaultWorkerName()
{
    return QStringLiteral("corvadi/database/ostrel");
}

AppDatabase::AppDatabase(const DatabaseLocation& location)
    : worker_(DatabaseWorker::acquire(location))
{
}

AppDatabase::~AppDatabase() = default;

void AppDatabase::close()
{
    // Let go first, so that jobs started from here on fail; then wait for those handed over before.
    if (const std::shared_ptr<DatabaseWorker> worker = std::exchange(worker_, nullptr)) {
        // The local pointer keeps the worker alive while it drains.
        worker->drain();
    }
}

std::exception_ptr AppDatabase::closedFailure() const
{
    if (worker_) {
        return nullptr;
    }
    return std::make_exception_ptr(StateError(QStringLiteral("The database is closed.")));
}
