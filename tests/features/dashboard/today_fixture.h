#pragma once

#include "../planning/view_model_fixture.h"
#include "features/dashboard/repository/session_today_repository.h"

#include <QDate>
#include <QString>

#include <optional>

// The Today repository over the scripted planning and content repositories of the view-model
// fixture, with its session and fake clock.
struct TodayFixture : ViewModelFixture {
    // Moves the clock to noon UTC of `day`, which is that calendar day in every zone the tests run
    // under (UTC, Asia/Shanghai, America/New_York, Europe/Berlin).
    void moveTo(QDate day);
    // Scripts the milestone reads of the coming calls, one list per call in this order.
    void answerMilestones(const QList<QList<Milestone>>& perProject);

    SessionTodayRepository repository{session, tasks, projects, contents, milestones};
};

Project projectNamed(const QString& id, ProjectStatus status = ProjectStatus::active, int updatedMinute = 0);
Milestone milestoneOf(const QString& id, const QString& projectId, std::optional<QDate> targetDate = std::nullopt,
                      MilestoneStatus status = MilestoneStatus::notStarted);
ContentItem contentItem(const QString& id, ContentStage stage, std::optional<QDate> plannedRecordDate,
                        std::optional<QDate> plannedPublishAt = std::nullopt);
