/*
 * Names database locations for the benchmarks, reads a query's rows as plain strings, and drives a
 * measuring coroutine on a Qt event loop. Both public run functions pass their application class
 * to one template, which starts the coroutine inside the loop and turns a std::exception into exit
 * code 1. The worker counter is shared by all folders.
 */
#include "database_bench.h"

#include "core/database/sql_connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

namespace bench {

DatabaseLocation ScratchFolder::location(const QString& fileName) const
{
    static int workers = 0;
    return {filePath(fileName), QStringLiteral("bench/%1").arg(++workers), filePath(QStringLiteral("tmp"))};
}

std::size_t readPlainRows(SqlConnection& sql, const char* query, const QString& userId)
{
    SQLite::Statement select(sql.sqlite(), query);
    select.bind(1, userId.toStdString());
    std::vector<std::vector<std::string>> rows;
    while (select.executeStep()) {
        std::vector<std::string> row;
        row.reserve(std::size_t(select.getColumnCount()));
        for (int column = 0; column < select.getColumnCount(); ++column) {
            row.push_back(select.getColumn(column).getString());
        }
        rows.push_back(std::move(row));
    }
    return rows.size();
}

namespace {

template <typename Application>
int runOn(int argc, char* argv[], std::function<QCoro::Task<>()> measure)
{
    Application application(argc, argv);
    // exit() has no effect before exec() runs, so the start is queued; a coroutine that finished
    // earlier would leave the loop running.
    QTimer::singleShot(0, &application, [measure = std::move(measure)] {
        // Captures nothing: the function is a by-value parameter, so the coroutine's frame keeps
        // its own copy once the timer drops the outer lambda.
        [](std::function<QCoro::Task<>()> run) -> QCoro::Task<> {
            int code = 0;
            try {
                co_await run();
            } catch (const std::exception& failure) {
                QTextStream(stderr) << "benchmark failed: " << failure.what() << '\n';
                code = 1;
            }
            QCoreApplication::exit(code);
        }(measure);
    });
    return QCoreApplication::exec();
}

} // namespace

int runOnEventLoop(int argc, char* argv[], std::function<QCoro::Task<>()> measure)
{
    return runOn<QCoreApplication>(argc, argv, std::move(measure));
}

int runOnGuiEventLoop(int argc, char* argv[], std::function<QCoro::Task<>()> measure)
{
    return runOn<QGuiApplication>(argc, argv, std::move(measure));
}

} // namespace bench
