#pragma once

#include "core/database/app_database.h"
#include "features/content/model/content_item.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/task_item.h"
#include "support/database_test_support.h"

#include <QDate>
#include <QString>

#include <memory>

// A fresh database holding two users, for the planning tests: rows of one user must never show up
// in the other's reads or writes.
class PlanningDatabase {
public:
    static inline const QString userA = QStringLiteral("user-a");
    static inline const QString userB = QStringLiteral("user-b");

    PlanningDatabase();

    const AppDatabase& database() const { return *database_; }

    // Runs one job to completion; `write` inside a transaction.
    template <typename Function>
    auto read(Function function) const
    {
        return readNow(*database_, std::move(function));
    }
    template <typename Function>
    auto write(Function function) const
    {
        return writeNow(*database_, std::move(function));
    }

    // Raw SQL on the file, for rows the data sources would never write.
    void execute(const QString& sql) const;
    QStringList rows(std::string_view query) const;

private:
    TestDatabaseFolder folder_;
    std::unique_ptr<AppDatabase> database_;
};

Instant utc(QDate day, QTime time = QTime(0, 0));

// Values with every field set, so a lost column shows.
Project sampleProject(const QString& id, const QString& userId = PlanningDatabase::userA);
Milestone sampleMilestone(const QString& id, const QString& projectId,
                          const QString& userId = PlanningDatabase::userA);
TaskItem sampleTask(const QString& id, const QString& userId = PlanningDatabase::userA);
// A content item row with only its required columns, for links.
void insertContent(SqlConnection& sql, const QString& id, const QString& userId,
                   const std::optional<QString>& projectId = std::nullopt);

// Every field as one line, so a comparison shows which one differs.
QString textOf(const Project& project);
QString textOf(const Milestone& milestone);
QString textOf(const TaskItem& task);
QString textOf(const ContentItem& item);

// Deletes `id` as user B, then twice as user A, in one job: the three results.
template <typename DataSource>
QList<bool> strangerThenOwnerTwiceDeletes(const PlanningDatabase& db, const DataSource& source, const QString& id)
{
    return db.write([&](SqlConnection& sql) {
        return QList<bool>{source.deleteForUser(sql, id, PlanningDatabase::userB),
                           source.deleteForUser(sql, id, PlanningDatabase::userA),
                           source.deleteForUser(sql, id, PlanningDatabase::userA)};
    });
}

template <typename Record>
QStringList idsOf(const QList<Record>& records)
{
    QStringList ids;
    for (const Record& record : records) {
        ids << record.id;
    }
    return ids;
}
