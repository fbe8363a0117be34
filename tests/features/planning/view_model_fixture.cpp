/*
 * Drives the session and the fake clock for view model tests and builds the sample tasks they
 * show. The constructor starts the clock and subscribes to the shared change announcer, so every
 * later announcement lands in `announced`, in order, for tests to count.
 */
#include "view_model_fixture.h"

#include "support/coroutine_runner.h"

#include <algorithm>

ViewModelFixture::ViewModelFixture() : clock(std::make_shared<FakeClock>(utcInstant(today, QTime(12, 0))))
{
    QObject::connect(&changes, &DataChanges::changed, [this](const DataKinds& kinds) { announced << kinds; });
}

int ViewModelFixture::announcementsOf(const DataKind& kind) const
{
    // Counts announcements, not kinds: one that names tasks and projects together adds one to the
    // count of each.
    return int(std::count_if(announced.cbegin(), announced.cend(),
                             [&kind](const DataKinds& kinds) { return kinds.contains(kind); }));
}

void ViewModelFixture::signIn(const QString& userId)
{
    await(session.adoptCloudUser(LocalUser{userId, QStringLiteral("Ada"), QStringLiteral("A")}));
}

void ViewModelFixture::signOut()
{
    await(session.clear());
}

void ViewModelFixture::passLocalMidnight()
{
    // Midnight depends on the machine's time zone. From 12:00 UTC the clock moves 43,201 seconds
    // where local time is UTC, but 14,401 in Shanghai, where it is already 20:00.
    const QDateTime now = instant::toUtcDateTime(clock->now()).toLocalTime();
    const QDateTime nextMidnight(now.date().addDays(1), QTime(0, 0, 1), Qt::LocalTime);
    clock->advance(std::chrono::milliseconds(now.msecsTo(nextMidnight)));
}

Instant utcInstant(QDate day, QTime time)
{
    return instant::fromDateTime(QDateTime(day, time, Qt::UTC));
}

TaskItem openTask(const QString& id, QDate day, TaskPriority priority, int createdMinute)
{
    TaskItem task;
    task.id = id;
    task.userId = ViewModelFixture::userA;
    task.title = QStringLiteral("Task ") + id;
    task.scheduledDate = day;
    task.priority = priority;
    // Minute 90 gives 01:30. QTime wraps at midnight, so minutes from 1440 on would start again at
    // 00:00.
    task.createdAt = utcInstant(QDate(2025, 2, 1), QTime(0, 0).addSecs(createdMinute * 60));
    task.updatedAt = task.createdAt;
    return task;
}

TaskItem completedTask(const QString& id, QDate day, Instant completedAt)
{
    TaskItem task = openTask(id, day);
    task.isCompleted = true;
    task.completedAt = completedAt;
    return task;
}

TaskCreateInput titledInput(const QString& title, QDate day)
{
    TaskCreateInput input;
    input.title = title;
    input.scheduledDate = day;
    return input;
}

QString failureMessage(const std::exception_ptr& failure)
{
    if (!failure) {
        return QStringLiteral("<none>");
    }
    // A stored exception can only be read by throwing it again. One that is not a std::exception
    // leaves this function.
    try {
        std::rethrow_exception(failure);
    } catch (const StateError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}
