// Opening a file of schema version 1 that holds 10,000 content items and 10,000 tasks: every
// upgrade step to version 16, the legacy publications and origin records, the back-fill, the
// indexes and the foreign-key check, until the first job runs. Median of several fresh files.
#include "database_bench.h"
#include "support/statistics.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int contentItems = 10000;
constexpr int tasks = 10000;
constexpr int files = 5;

// The version-1 fixture of the database tests (its user, project, two items and a task), then
// the bulk rows: a quarter of the items published, a third without a platform.
void writeVersionOneFile(const QString& path)
{
    QFile script(QStringLiteral(":/fixtures/version_01.sql"));
    if (!script.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the version-1 fixture is missing");
    }
    SQLite::Database file(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    file.exec(script.readAll().toStdString());

    SQLite::Transaction transaction(file);
    SQLite::Statement item(file, "INSERT INTO content_items (id, user_id, title, stage, platform, notes, "
                                 "planned_publish_at, published_at, created_at, updated_at) "
                                 "VALUES (?, 'user-1', ?, ?, ?, NULL, ?, ?, ?, ?)");
    for (int number = 0; number < contentItems; ++number) {
        const bool published = number % 4 == 0;
        const std::int64_t created = 1735689600 + std::int64_t(number) * 60;
        item.bind(1, "content-bulk-" + std::to_string(number));
        item.bind(2, "Episode " + std::to_string(number));
        item.bind(3, published ? "published" : "editing");
        number % 3 == 0 ? item.bind(4) : item.bind(4, number % 2 == 0 ? "bilibili" : "xiaohongshu");
        item.bind(5, created + 86400);
        published ? item.bind(6, created + 90000) : item.bind(6);
        item.bind(7, created);
        item.bind(8, created);
        item.exec();
        item.reset();
    }
    SQLite::Statement task(file, "INSERT INTO tasks (id, user_id, project_id, title, notes, scheduled_date, "
                                 "is_completed, completed_at, created_at, updated_at) "
                                 "VALUES (?, 'user-1', 'project-1', ?, NULL, ?, 0, NULL, ?, ?)");
    for (int number = 0; number < tasks; ++number) {
        task.bind(1, "task-bulk-" + std::to_string(number));
        task.bind(2, "Task " + std::to_string(number));
        const std::int64_t created = 1735689600 + std::int64_t(number) * 60;
        task.bind(3, std::int64_t(1740787200) + (number % 60) * 86400);
        task.bind(4, created);
        task.bind(5, created);
        task.exec();
        task.reset();
    }
    transaction.commit();
}

QCoro::Task<> measure()
{
    std::vector<double> milliseconds;
    for (int run = 0; run < files; ++run) {
        const bench::ScratchFolder folder;
        const QString path = folder.filePath(QStringLiteral("version_1.sqlite"));
        writeVersionOneFile(path);

        QElapsedTimer clock;
        clock.start();
        const AppDatabase database(folder.location(QStringLiteral("version_1.sqlite")));
        co_await database.read([](SqlConnection&) {});
        milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
    }

    QTextStream out(stdout);
    out << "### Upgrade of a version-1 file to version 16 (median of " << files << " fresh files)\n\n"
        << "| content items | tasks | open and upgrade (ms) |\n|---|---|---|\n"
        << "| " << contentItems << " | " << tasks << " | " << bench::figure(bench::median(milliseconds)) << " |\n";
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runOnEventLoop(argc, argv, measure);
}
