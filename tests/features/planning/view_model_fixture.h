#pragma once

#include "core/view_model/data_changes.h"
#include "fake_planning_repositories.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/tasks/service/task_change_service.h"
#include "support/fake_clock.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <exception>
#include <memory>

// What the planning view models are built from, with fake repositories: a session over an
// in-memory user store, the announcer of changes (which the fake repositories' writes announce
// through too), and a fake clock that starts at 2025-03-03 12:00 UTC, a Monday that is the same
// calendar day in UTC, Shanghai and New York.
struct ViewModelFixture {
    static inline const QString userA = QStringLiteral("0195e4c2-1b0a-7000-8000-00000000000a");
    static inline const QString userB = QStringLiteral("0195e4c2-1b0a-7000-8000-00000000000b");
    static inline const QDate today = QDate(2025, 3, 3);

    ViewModelFixture();

    void signIn(const QString& userId = userA);
    // How many announcements so far named `kind`.
    int announcementsOf(const DataKind& kind) const;
    void signOut();
    // Moves the clock to one second past the next local midnight.
    void passLocalMidnight();

    MemoryUserRepository users;
    UserSession session{users};
    DataChanges changes;
    std::shared_ptr<FakeClock> clock;
    FakeProjectRepository projects{changes};
    FakeMilestoneRepository milestones{changes};
    FakeTaskRepository tasks{changes};
    FakeContentRepository contents{changes};
    TaskChangeService taskChanges{tasks};
    QList<DataKinds> announced;
};

Instant utcInstant(QDate day, QTime time = QTime(0, 0));

// An open task of `day`, created at the given minute of 2025-02-01 UTC.
TaskItem openTask(const QString& id, QDate day, TaskPriority priority = TaskPriority::medium, int createdMinute = 0);
// The same task completed at `completedAt`.
TaskItem completedTask(const QString& id, QDate day, Instant completedAt);

// A task input with only a title and a day.
TaskCreateInput titledInput(const QString& title, QDate day = ViewModelFixture::today);

// The message of a StateError kept as a failure; "<none>" without one.
QString failureMessage(const std::exception_ptr& failure);
