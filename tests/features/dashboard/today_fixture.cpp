/*
 * Moves the fixture's clock, scripts its milestone answers and builds small records owned by its
 * userA, with ids worked into the names and titles so that expected texts are easy to write.
 */
#include "today_fixture.h"

#include <QDateTime>
#include <QTime>

void TodayFixture::moveTo(QDate day)
{
    const QDateTime now = instant::toUtcDateTime(clock->now());
    // The clock moves by a distance, which is signed: from 15:00 to noon the next day is 21 hours,
    // and an earlier day gives a negative value.
    clock->advance(std::chrono::milliseconds(now.msecsTo(QDateTime(day, QTime(12, 0), Qt::UTC))));
}

void TodayFixture::answerMilestones(const QList<QList<Milestone>>& perProject)
{
    // Each answer is completed before its read happens, so call this ahead of the load.
    for (const QList<Milestone>& answer : perProject) {
        milestones.forProject.holdNext()->complete(answer);
    }
}

Project projectNamed(const QString& id, ProjectStatus status, int updatedMinute)
{
    Project project;
    project.id = id;
    project.userId = ViewModelFixture::userA;
    project.name = QStringLiteral("Project ") + id;
    project.status = status;
    project.createdAt = utcInstant(QDate(2025, 1, 1));
    // Minutes after midnight: 90 gives 01:30. QTime wraps, so 1440 is 00:00 of the same day again.
    project.updatedAt = utcInstant(QDate(2025, 1, 1), QTime(0, 0).addSecs(updatedMinute * 60));
    return project;
}

Milestone milestoneOf(const QString& id, const QString& projectId, std::optional<QDate> targetDate,
                      MilestoneStatus status)
{
    Milestone milestone;
    milestone.id = id;
    milestone.userId = ViewModelFixture::userA;
    milestone.projectId = projectId;
    milestone.title = QStringLiteral("Milestone ") + id;
    milestone.status = status;
    milestone.targetDate = targetDate;
    return milestone;
}

ContentItem contentItem(const QString& id, ContentStage stage, std::optional<QDate> plannedRecordDate,
                        std::optional<QDate> plannedPublishAt)
{
    ContentItem item;
    item.id = id;
    item.userId = ViewModelFixture::userA;
    item.title = QStringLiteral("Content ") + id;
    item.stage = stage;
    item.plannedRecordDate = plannedRecordDate;
    item.plannedPublishAt = plannedPublishAt;
    return item;
}
