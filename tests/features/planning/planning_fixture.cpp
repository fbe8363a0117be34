/*
 * Builds the seeded database, the sample records and the one-line text forms that the planning
 * tests compare. Records are turned into text by a family of overloads, one for each kind of
 * field, and joined with bars in a fixed order. Expected strings in the tests depend on that order
 * and on the exact spelling of missing values, dates and flags, so a change here shows up in those
 * tests. The samples use fixed UTC times, which keeps results independent of the clock and the
 * local time zone.
 */
#include "planning_fixture.h"

#include "core/database/sql_connection.h"
#include "core/database/tables/content_items.h"

#include <type_traits>

namespace {

QString text(const QString& value)
{
    return value;
}

QString text(int value)
{
    return QString::number(value);
}

QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(QDate value)
{
    return value.toString(Qt::ISODate);
}

QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("<none>"));
}

QString text(const std::optional<QDate>& value)
{
    return value ? value->toString(Qt::ISODate) : QStringLiteral("<none>");
}

// Shows milliseconds and the UTC mark, as in 2025-03-03T11:06:40.000Z, so a shift by a time zone
// or a lost fraction is visible.
QString text(Instant value)
{
    return instant::toUtcDateTime(value).toString(Qt::ISODateWithMs);
}

QString text(const std::optional<Instant>& value)
{
    return value ? text(*value) : QStringLiteral("<none>");
}

// The brackets make an empty list show as [] and not as an empty string.
QString text(const QStringList& values)
{
    return u'[' + values.join(u',') + u']';
}

template <typename Enum>
    requires std::is_enum_v<Enum>
QString text(Enum value)
{
    // Enums appear in their stored spelling, so expected strings can be compared with the column
    // values.
    return toStorage(value);
}

template <typename... Values>
QString joined(const Values&... values)
{
    // Expands in argument order. A new overload of text must stand above this template: functions
    // in an unnamed namespace are not found by argument-dependent lookup, so one declared later
    // would not be considered.
    return QStringList{text(values)...}.join(u'|');
}

} // namespace

// The folder member is declared before the database, so it exists when open() is called on it, and
// it is destroyed after the database.
PlanningDatabase::PlanningDatabase() : database_(folder_.open())
{
    write([](SqlConnection& sql) {
        insertUser(sql, userA);
        insertUser(sql, userB);
    });
}

void PlanningDatabase::execute(const QString& sql) const
{
    // The statement is copied into the job and passed on as UTF-8, which keeps literals such as 旅行
    // intact.
    write([sql](SqlConnection& connection) { connection.execute(sql.toStdString()); });
}

QStringList PlanningDatabase::rows(std::string_view query) const
{
    // Only the view is captured, not the text. That is enough because the read has finished before
    // this returns.
    return read([query](SqlConnection& sql) { return rowsAsText(sql, query); });
}

Instant utc(QDate day, QTime time)
{
    // Reads the day and time as UTC whatever zone the machine is in.
    return instant::fromDateTime(QDateTime(day, time, Qt::UTC));
}

Project sampleProject(const QString& id, const QString& userId)
{
    // Designated initialisers must follow the order in which the struct declares its members. The
    // name and tags hold quotes and Chinese characters on purpose of round trips: a slip in
    // escaping or encoding would change them.
    return Project{
        .id = id,
        .userId = userId,
        .name = QStringLiteral("春季系列 \"Spring\""),
        .description = QStringLiteral("Six short videos"),
        .status = ProjectStatus::completed,
        .progress = 40,
        .startDate = QDate(2025, 3, 1),
        .targetDate = QDate(2025, 4, 30),
        .tags = {QStringLiteral("vlog"), QStringLiteral("旅行"), QStringLiteral("a\"b")},
        .createdAt = utc(QDate(2025, 2, 1), QTime(8, 0)),
        .updatedAt = utc(QDate(2025, 2, 2), QTime(9, 30)),
    };
}

Milestone sampleMilestone(const QString& id, const QString& projectId, const QString& userId)
{
    // The creation and update times differ, so mixing up the two columns is noticed.
    return Milestone{
        .id = id,
        .userId = userId,
        .projectId = projectId,
        .title = QStringLiteral("Scripts"),
        .description = QStringLiteral("All six written"),
        .status = MilestoneStatus::inProgress,
        .targetDate = QDate(2025, 3, 15),
        .sortOrder = 2,
        .createdAt = utc(QDate(2025, 2, 1), QTime(8, 0)),
        .updatedAt = utc(QDate(2025, 2, 2), QTime(9, 30)),
    };
}

TaskItem sampleTask(const QString& id, const QString& userId)
{
    // The three links stay empty, since an id here would have to name a row the caller has
    // inserted; tests that need links set them. The completion time has odd seconds, 17:45:12, so
    // rounding to the minute would show.
    return TaskItem{
        .id = id,
        .userId = userId,
        .projectId = std::nullopt,
        .contentId = std::nullopt,
        .milestoneId = std::nullopt,
        .title = QStringLiteral("Record the intro"),
        .notes = QStringLiteral("two takes"),
        .scheduledDate = QDate(2025, 3, 1),
        .priority = TaskPriority::high,
        .isCompleted = true,
        .completedAt = utc(QDate(2025, 3, 1), QTime(17, 45, 12)),
        .createdAt = utc(QDate(2025, 2, 1), QTime(8, 0)),
        .updatedAt = utc(QDate(2025, 2, 2), QTime(9, 30)),
    };
}

void insertContent(SqlConnection& sql, const QString& id, const QString& userId,
                   const std::optional<QString>& projectId)
{
    // Both times are midnight on 1 February, so rows made here cannot be told apart by age. The
    // title is derived from the id: "content-1" gives "Episode content-1".
    ContentItemsCompanion row;
    row.id = id;
    row.userId = userId;
    row.projectId = projectId;
    row.title = QStringLiteral("Episode ") + id;
    row.platform = QStringLiteral("bilibili");
    row.createdAt = utc(QDate(2025, 2, 1));
    row.updatedAt = utc(QDate(2025, 2, 1));
    sql.insert(row);
}

QString textOf(const Project& project)
{
    return joined(project.id, project.userId, project.name, project.description, project.status, project.progress,
                  project.startDate, project.targetDate, project.tags, project.createdAt, project.updatedAt);
}

QString textOf(const Milestone& milestone)
{
    return joined(milestone.id, milestone.userId, milestone.projectId, milestone.title, milestone.description,
                  milestone.status, milestone.targetDate, milestone.sortOrder, milestone.createdAt,
                  milestone.updatedAt);
}

QString textOf(const TaskItem& task)
{
    return joined(task.id, task.userId, task.projectId, task.contentId, task.milestoneId, task.title, task.notes,
                  task.scheduledDate, task.priority, task.isCompleted, task.completedAt, task.createdAt,
                  task.updatedAt);
}

QString textOf(const ContentItem& item)
{
    // Publications are only counted, in a labelled field at the end; a test that cares about their
    // contents has to look at them itself.
    return joined(item.id, item.userId, item.projectId, item.title, item.subtitle, item.description, item.contentType,
                  item.stage, item.platform, item.hook, item.script, item.visualPlan, item.coverTitle,
                  item.coverSubtitle, item.topics, item.plannedRecordDate, item.plannedPublishAt, item.publishedAt,
                  item.notes, item.createdAt, item.updatedAt)
           + QStringLiteral("|publications=") + QString::number(item.publications.size());
}
