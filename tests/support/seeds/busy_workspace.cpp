/*
 * Fills a database with a large workspace computed from row numbers, so the same user and day give
 * the same rows on every run. The write entry point stores the user and hands the local date to
 * writeRecords, which builds one Rows value and inserts planning, content and inbox rows in turn.
 * Rows refer to one another by ids recomputed from their numbers, without lookups, so the id
 * formats and the remainders that pick a parent have to stay in step. Remainders also spread
 * statuses and dates.
 */
#include "support/seeds/busy_workspace.h"

#include "features/auth/service/local_user_data_source.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/service/drift_task_data_source.h"

#include <QDateTime>

#include <array>
#include <chrono>

namespace busy_workspace {

namespace {

// The array's size comes from the header's constant. Raising that constant without adding a
// platform here still compiles, and the extra slots hold the enum's zero value.
constexpr std::array<ContentPlatform, publicationsPerContent> platforms{ContentPlatform::douyin,
                                                                       ContentPlatform::xiaohongshu};

// The LL suffix makes the multiplication 64-bit before it reaches addSecs.
Instant minutesAfter(const QDateTime& start, int minutes)
{
    return instant::fromDateTime(start.addSecs(minutes * 60LL));
}

// Project 7 with milestone 3 gives milestone-007-3. Tasks rebuild this id to name their milestone,
// so it has to come from the same two numbers there.
QString milestoneId(int project, int milestone)
{
    return QStringLiteral("milestone-%1-%2").arg(project, 3, 10, QLatin1Char('0')).arg(milestone);
}

// Built from a user id and a day alone; start then follows from today, which therefore has to be
// declared before it. For a today of 31 March 2025, start is 30 January at 08:00 UTC. Creation
// times count minutes from there, one per row number.
struct Rows {
    QString userId;
    QDate today;
    QDateTime start = QDateTime(today.addDays(-60), QTime(8, 0), Qt::UTC);

    // Parents go in before the rows that name them: each project, then its milestones, and the
    // tasks once all of those exist. Progress is written straight from the number and is not
    // worked out from the tasks.
    void insertPlanning(SqlConnection& sql) const
    {
        const DriftProjectDataSource projects;
        const DriftMilestoneDataSource milestones;
        for (int number = 0; number < projectCount; ++number) {
            projects.insert(sql, Project{.id = projectId(number),
                                         .userId = userId,
                                         .name = QStringLiteral("Series %1").arg(number),
                                         .description = QStringLiteral("Twelve short videos about the coast"),
                                         .status = number % 4 == 0 ? ProjectStatus::planned : ProjectStatus::active,
                                         .progress = number % 100,
                                         .startDate = today.addDays(-30),
                                         .targetDate = today.addDays(60),
                                         .tags = {QStringLiteral("vlog"), QStringLiteral("旅行")},
                                         .createdAt = minutesAfter(start, number),
                                         .updatedAt = minutesAfter(start, number)});
            for (int order = 0; order < milestonesPerProject; ++order) {
                // Target dates run from 10 days before today to 29 after. Project 39 puts stage 1
                // at 39 - 10 = 29 days ahead, and stage 2 at 46 % 40 - 10 = -4, four days ago.
                milestones.insert(sql, Milestone{.id = milestoneId(number, order),
                                                 .userId = userId,
                                                 .projectId = projectId(number),
                                                 .title = QStringLiteral("Stage %1").arg(order + 1),
                                                 .description = QStringLiteral("Script, shoot, cut"),
                                                 .status = MilestoneStatus::inProgress,
                                                 .targetDate = today.addDays((number + order * 7) % 40 - 10),
                                                 .sortOrder = order,
                                                 .createdAt = minutesAfter(start, number),
                                                 .updatedAt = minutesAfter(start, number)});
            }
        }
        const DriftTaskDataSource tasks;
        for (int number = 0; number < taskCount; ++number) {
            // The project count divides by both 4 and 5, so the 50 tasks of one project share
            // these remainders: they are all completed or all open, and sit on one milestone.
            // Tasks 7, 207 and 407 all belong to project 7, stay open and use milestone 2.
            // Changing a count changes this pattern.
            const bool completed = number % 4 == 0;
            const int project = number % projectCount;
            // Scheduled days run from -30 to 29 around today. The completion offset of 60 * 24 *
            // 60 minutes cancels the 60 days in start, so completed tasks were finished today,
            // from 08:00 UTC on and within ten hours.
            tasks.insert(sql, TaskItem{.id = QStringLiteral("task-%1").arg(number, 5, 10, QLatin1Char('0')),
                                       .userId = userId,
                                       .projectId = projectId(project),
                                       .contentId = std::nullopt,
                                       .milestoneId = milestoneId(project, number % milestonesPerProject),
                                       .title = QStringLiteral("Record take %1 of the spring episode").arg(number),
                                       .notes = number % 3 == 0 ? std::optional(QStringLiteral("Two cameras."))
                                                                : std::nullopt,
                                       .scheduledDate = today.addDays(number % 60 - 30),
                                       .priority = number % 7 == 0 ? TaskPriority::high : TaskPriority::medium,
                                       .isCompleted = completed,
                                       .completedAt = completed ? std::optional(minutesAfter(start, 60 * 24 * 60 + number % 600))
                                                                : std::nullopt,
                                       .createdAt = minutesAfter(start, number),
                                       .updatedAt = minutesAfter(start, number)});
        }
    }

    // Each project gets ten items, since 2,000 numbers wrap around 200 projects.
    void insertContent(SqlConnection& sql) const
    {
        const DriftContentDataSource contents;
        for (int number = 0; number < contentCount; ++number) {
            // The differing remainders keep stage and dates from moving in step. Item 37 gets
            // stage value 2, a recording day 7 - 15 = -8 and a publishing day 17 - 10 = 7. The
            // repeated sentence makes a script of 396 characters.
            const ContentItem item{
                .id = QStringLiteral("content-%1").arg(number, 4, 10, QLatin1Char('0')),
                .userId = userId,
                .projectId = projectId(number % projectCount),
                .title = QStringLiteral("Kyoto at dawn, episode %1").arg(number),
                .subtitle = std::nullopt,
                .description = QStringLiteral("Why we get up at five to see the temples empty"),
                .contentType = ContentType::shortVideo,
                .stage = ContentStage(number % 7),
                .platform = ContentPlatform::douyin,
                .hook = QStringLiteral("Guess where we are"),
                .script = QStringLiteral("We wake up before the city does. ").repeated(12),
                .visualPlan = std::nullopt,
                .coverTitle = std::nullopt,
                .coverSubtitle = std::nullopt,
                .topics = {QStringLiteral("travel"), QStringLiteral("旅行")},
                .plannedRecordDate = today.addDays(number % 30 - 15),
                .plannedPublishAt = today.addDays(number % 20 - 10),
                .publishedAt = std::nullopt,
                .notes = std::nullopt,
                .publications = {},
                .createdAt = minutesAfter(start, number),
                .updatedAt = minutesAfter(start, number),
            };
            contents.insert(sql, item);
            for (const ContentPlatform platform : platforms) {
                // The id is the content id plus the platform's enum value, so it is unique as long
                // as a platform appears once in the array. The planned time falls ten hours after
                // the item's creation.
                contents.insertPublication(
                    sql, PlatformPublication{.id = item.id + u'-' + QString::number(int(platform)),
                                             .userId = userId,
                                             .contentId = item.id,
                                             .platform = platform,
                                             .publicationStatus = PublicationStatus::planned,
                                             .plannedPublishTime = minutesAfter(start, number + 600),
                                             .actualPublishTime = std::nullopt,
                                             .originalUrl = std::nullopt,
                                             .platformPostId = std::nullopt,
                                             .createdAt = item.createdAt,
                                             .updatedAt = item.updatedAt});
            }
        }
    }

    // Types repeat every 3 rows and statuses every 4, so any 12 consecutive rows cover all 12
    // pairs. The casts go by enum value, so renumbering either enum changes which rows get which.
    void insertInbox(SqlConnection& sql) const
    {
        const DriftInboxLocalDataSource inbox;
        for (int number = 0; number < inboxCount; ++number) {
            inbox.insert(sql, InboxItem{.id = QStringLiteral("inbox-%1").arg(number, 4, 10, QLatin1Char('0')),
                                        .userId = userId,
                                        .type = InboxType(number % 3),
                                        .title = QStringLiteral("清晨市集的第 %1 个故事：摊主、常客和第一锅豆浆").arg(number),
                                        .summary = QStringLiteral("A stall that opens at four, and who comes first."),
                                        .sourceLabel = number % 5 == 0 ? std::optional(QStringLiteral("播客笔记"))
                                                                       : std::nullopt,
                                        .tags = {QStringLiteral("市集"), QStringLiteral("tag%1").arg(number % 50)},
                                        .status = InboxStatus(number % 4),
                                        .createdAt = minutesAfter(start, number),
                                        .updatedAt = minutesAfter(start, number)});
        }
    }
};

} // namespace

// Padding to three digits keeps text order equal to number order for the 200 projects: 7 gives
// project-007.
QString projectId(int number)
{
    return QStringLiteral("project-%1").arg(number, 3, 10, QLatin1Char('0'));
}

// The id differs from the creator week's user, so the two fixtures describe separate users.
LocalUser user()
{
    return {QStringLiteral("0195e4c2-1b0a-7000-8000-0000000000c2"), QStringLiteral("周一帆"), QStringLiteral("周")};
}

void writeRecords(SqlConnection& sql, const QString& userId, QDate today)
{
    // Start is left to its initializer. Projects have to be written first, because content items
    // name them too.
    const Rows rows{userId, today};
    rows.insertPlanning(sql);
    rows.insertContent(sql);
    rows.insertInbox(sql);
}

void write(SqlConnection& sql, Instant now)
{
    LocalUserDataSource().upsertCloudUser(sql, user(), now - std::chrono::days(40));
    // The day is taken in local time, since the planned dates are calendar days: at 23:30 UTC on 1
    // March, a machine at UTC+8 seeds around 2 March.
    writeRecords(sql, user().id, instant::toUtcDateTime(now).toLocalTime().date());
}

} // namespace busy_workspace
