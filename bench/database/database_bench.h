#pragma once

#include "core/database/app_database.h"

class SqlConnection;

#include <QCoro/QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>

#include <functional>

// Shared by the database benchmarks: a throwaway folder for database files, and a main loop that
// runs one measuring coroutine on the UI thread's event loop, as the app does.
namespace bench {

class ScratchFolder {
public:
    // A file in the folder under a worker name of its own.
    DatabaseLocation location(const QString& fileName) const;
    QString filePath(const QString& fileName) const { return directory_.filePath(fileName); }

private:
    QTemporaryDir directory_;
};

// Reads every column of every row that `query` (one `?`, the user id) selects into plain strings with
// SQLiteCpp: the yardstick the repository reads are compared with. Returns the number of rows.
std::size_t readPlainRows(SqlConnection& sql, const char* query, const QString& userId);

// Runs `measure` to its end on a QCoreApplication; 0, or 1 when it threw (the failure is printed).
int runOnEventLoop(int argc, char* argv[], std::function<QCoro::Task<>()> measure);
// The same on a QGuiApplication, for benchmarks that show windows.
int runOnGuiEventLoop(int argc, char* argv[], std::function<QCoro::Task<>()> measure);

} // namespace bench
