/*
 * Checks the JSON that projects, milestones and tasks are turned into for the cloud, and what the
 * mappers accept when such JSON comes back. Body tests compare serialized text or key lists, so a
 * changed key order fails as well as a changed value. The strict mapping rows start from a valid
 * resource, alter one key and name the key expected to be refused, while the lenient cases look at
 * the value read. The round trip joins the two directions: record to body, body to answered
 * resource, resource to record.
 */
#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"
#include "features/projects/sync/project_remote_mapper.h"
#include "features/sync/cloud_fixture.h"
#include "features/tasks/sync/task_remote_mapper.h"
#include "support/test_runner.h"

// Qt Test weighs its qfloat16 overload for every QCOMPARE of JSON values, which needs the whole type.
#include <QFloat16>
#include <QTest>

namespace {

// The three valid resources are the base for the mapping rows, each row replacing or dropping one
// key, so the rest must stay acceptable or a row would report another key.
const char* validProject = R"({"id":"p1","name":"Trip","description":null,"status":"active",
    "startDate":null,"targetDate":null,"tags":[],"createdAt":"2025-03-07T08:05:09Z","updatedAt":"2025-03-07T08:05:09Z"})";
const char* validMilestone = R"({"id":"m1","projectId":"p1","title":"Scripts","description":null,"status":"notStarted",
    "targetDate":null,"sortOrder":1,"createdAt":"2025-03-07T08:05:09Z","updatedAt":"2025-03-07T08:05:09Z"})";
const char* validTask = R"({"id":"t1","title":"Hook","notes":null,"priority":"low","scheduledDate":"2025-03-07",
    "projectId":null,"contentId":null,"milestoneId":null,"isCompleted":false,"completedAt":null,
    "createdAt":"2025-03-07T08:05:09Z","updatedAt":"2025-03-07T08:05:09Z"})";

// The key whose value the mapper of `kind` refused; empty when it read the resource.
QString refusedByMapper(const QString& kind, const Json& resource)
{
    // The mapped record is discarded; the refusal alone matters here. A kind other than "project"
    // or "milestone" goes to the task mapper.
    return refusedKey([&] {
        if (kind == u"project") {
            projectFromJson(resource, CloudFixture::userId);
        } else if (kind == u"milestone") {
            milestoneFromJson(resource, CloudFixture::userId);
        } else {
            taskFromJson(resource, CloudFixture::userId);
        }
    });
}

QString jsonText(const Json& value)
{
    return QString::fromUtf8(json::serialize(value));
}

// A task linked to a project, a content item and a milestone, completed at a time with
// microseconds.
TaskItem linkedTask()
{
    TaskItem task = sampleTask(uuid(3));
    task.projectId = uuid(901);
    task.contentId = uuid(902);
    task.milestoneId = uuid(903);
    // The sample task must have a completion time, as it is dereferenced here. The added 431
    // microseconds show up as the .000431 in the expected 17:45:12.000431Z, which a body cut to
    // milliseconds would lose.
    task.completedAt = *task.completedAt + std::chrono::microseconds(431);
    return task;
}

} // namespace

// The wire forms of projects, milestones and tasks: bodies with their key order and value forms,
// and the strict mappers. Runs under several time zones: dates keep their day everywhere.
class PlanningWireTest : public QObject {
    Q_OBJECT

private slots:
    void projectBodies()
    {
        const Project project = sampleProject(uuid(1));
        // The name and tags hold quotation marks and Chinese text.
        QCOMPARE(QString::fromUtf8(json::serialize(projectCreateBody(project))),
                 QStringLiteral(R"({"id":"%1","name":%2,"description":"Six short videos",)"
                                R"("status":"completed","startDate":"2025-03-01","targetDate":"2025-04-30",)"
                                R"("tags":%3})")
                     .arg(uuid(1), jsonText(Json(project.name.toStdString())),
                          jsonText(json::stringArray(project.tags))));
        // The optional fields are emptied to show that a patch sends them as null instead of
        // leaving them out, and that having no tags is sent as an empty array. The patch starts
        // with the version and carries no id.
        Project bare = project;
        bare.description.reset();
        bare.startDate.reset();
        bare.targetDate.reset();
        bare.tags.clear();
        QCOMPARE(QString::fromUtf8(json::serialize(projectPatchBody(bare, 4))),
                 QStringLiteral(R"({"version":4,"name":%1,"description":null,)"
                                R"("status":"completed","startDate":null,"targetDate":null,"tags":[]})")
                     .arg(jsonText(Json(project.name.toStdString()))));
    }

    void milestoneBodies()
    {
        const Milestone milestone = sampleMilestone(uuid(2), uuid(1));
        QCOMPARE(QString::fromUtf8(json::serialize(milestoneCreateBody(milestone))),
                 QStringLiteral(R"({"id":"%1","title":"Scripts","description":"All six written",)"
                                R"("status":"inProgress","targetDate":"2025-03-15","sortOrder":2})")
                     .arg(uuid(2)));
        // Neither milestone body holds the project's id, and the patch leaves out the milestone's
        // own id too.
        QCOMPARE(keysOf(milestonePatchBody(milestone, 1)),
                 QStringLiteral("version,title,description,status,targetDate,sortOrder"));
    }

    void taskBodiesSendInstantsInUtcAndOnlyCloudReferences()
    {
        const TaskItem task = linkedTask();
        QCOMPARE(QString::fromUtf8(json::serialize(taskCreateBody(task))),
                 QStringLiteral(R"({"id":"%1","title":"Record the intro","notes":"two takes","priority":"high",)"
                                R"("scheduledDate":"2025-03-01","projectId":"%2","contentId":"%3","milestoneId":"%4",)"
                                R"("isCompleted":true,"completedAt":"2025-03-01T17:45:12.000431Z"})")
                     .arg(uuid(3), uuid(901), uuid(902), uuid(903)));

        TaskItem local = task;
        // Ids that are not in the expected form are sent as null: this one is no UUID, and the
        // next is the UUID the create body sent, but in upper case.
        local.projectId = QStringLiteral("project-1741334709000000");
        local.contentId = uuid(902).toUpper();
        local.milestoneId.reset();
        local.isCompleted = false;
        local.completedAt.reset();
        const Json patch = taskPatchBody(local, 7);
        QCOMPARE(keysOf(patch), QStringLiteral("version,title,notes,priority,scheduledDate,projectId,contentId,"
                                               "milestoneId,isCompleted,completedAt"));
        QCOMPARE(patch.at("version"), Json(7));
        QVERIFY(patch.at("projectId").is_null());
        QVERIFY(patch.at("contentId").is_null());
        QVERIFY(patch.at("milestoneId").is_null());
        QCOMPARE(patch.at("isCompleted"), Json(false));
        QVERIFY(patch.at("completedAt").is_null());
    }

    void bodiesReadBackAsTheSameRecords()
    {
        Project project = sampleProject(uuid(1));
        // The mapper leaves progress at 0, so a sample with other progress would not compare
        // equal.
        project.progress = 0; // derived locally, never sent
        QCOMPARE(textOf(projectFromJson(answered(projectCreateBody(project), project), CloudFixture::userId)),
                 textOf(project));

        const Milestone milestone = sampleMilestone(uuid(2), uuid(1));
        Json milestoneResource = answered(milestoneCreateBody(milestone), milestone);
        // The create body has no projectId, yet the milestone mapper refuses a resource without
        // one, so it is added by hand.
        milestoneResource["projectId"] = uuid(1).toStdString();
        QCOMPARE(textOf(milestoneFromJson(milestoneResource, CloudFixture::userId)), textOf(milestone));

        const TaskItem task = linkedTask();
        QCOMPARE(textOf(taskFromJson(answered(taskCreateBody(task), task), CloudFixture::userId)), textOf(task));
    }

    void strictMapping_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Json>("resource");
        QTest::addColumn<QString>("refused");
        // The value is JSON text, so a string needs its own quotation marks, and "<missing>"
        // stands for dropping the key. The last argument is the key the mapper must refuse; an
        // empty one means the resource is accepted.
        const auto row = [](const char* name, const char* kind, const char* base, const char* key, const char* value,
                            const char* refused) {
            QTest::newRow(name) << QString::fromLatin1(kind) << withKey(base, key, value)
                                << QString::fromLatin1(refused);
        };
        row("project: unknown status", "project", validProject, "status", R"("paused")", "status");
        row("project: status in capitals", "project", validProject, "status", R"("Active")", "status");
        row("project: no name", "project", validProject, "name", "<missing>", "name");
        row("project: number as description", "project", validProject, "description", "3", "description");
        // Dates are treated in different ways: unreadable text is refused, while an empty string
        // or a number is read as no date.
        row("project: unparseable date", "project", validProject, "startDate", R"("next week")", "startDate");
        row("project: empty date is none", "project", validProject, "startDate", R"("")", "");
        row("project: date as a number is none", "project", validProject, "startDate", "20250307", "");
        row("project: tags as a string", "project", validProject, "tags", R"("travel")", "");
        row("project: unparseable creation time", "project", validProject, "createdAt", R"("today")", "createdAt");
        row("project: no update time", "project", validProject, "updatedAt", "<missing>", "updatedAt");
        row("milestone: unknown status", "milestone", validMilestone, "status", R"("done")", "status");
        row("milestone: no project", "milestone", validMilestone, "projectId", "<missing>", "projectId");
        // Null is accepted, and a missing sort order reads as 0 in the lenient cases, but a value
        // of another type is refused. That includes 1.0, which is whole but not written as an
        // integer.
        row("milestone: null sort order", "milestone", validMilestone, "sortOrder", "null", "");
        row("milestone: fractional sort order", "milestone", validMilestone, "sortOrder", "1.0", "sortOrder");
        row("milestone: sort order as text", "milestone", validMilestone, "sortOrder", R"("1")", "sortOrder");
        row("milestone: largest sort order", "milestone", validMilestone, "sortOrder", "2147483647", "");
        // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give a plausible 1; the range has
        // to be checked before narrowing. The -2147483649 in the next row is one below the
        // smallest 32-bit value.
        row("milestone: sort order beyond 32 bits", "milestone", validMilestone, "sortOrder", "4294967297", "sortOrder");
        row("milestone: sort order below 32 bits", "milestone", validMilestone, "sortOrder", "-2147483649", "sortOrder");
        row("task: unknown priority", "task", validTask, "priority", R"("urgent")", "priority");
        row("task: null priority", "task", validTask, "priority", "null", "");
        row("task: priority as a number", "task", validTask, "priority", "2", "priority");
        row("task: no title", "task", validTask, "title", "<missing>", "title");
        row("task: link as a number", "task", validTask, "projectId", "7", "projectId");
        // Accepted here, but the text does not count as true: the lenient cases show that it reads
        // as not completed.
        row("task: completion as text", "task", validTask, "isCompleted", R"("true")", "");
        // Unlike a project's start date, a completion time given as a number is refused.
        row("task: completion time as a number", "task", validTask, "completedAt", "1741334709", "completedAt");
        row("task: unparseable completion time", "task", validTask, "completedAt", R"("soon")", "completedAt");
        row("task: no id", "task", validTask, "id", "<missing>", "id");
    }

    void strictMapping()
    {
        QFETCH(QString, kind);
        QFETCH(Json, resource);
        QFETCH(QString, refused);
        QCOMPARE(refusedByMapper(kind, resource), refused);
    }

    void resourcesThatAreNotObjectsAreRefused()
    {
        // With no object there is no key to blame, so the resource kind takes the key's place.
        QCOMPARE(refusedByMapper(QStringLiteral("project"), Json::array()), QStringLiteral("project"));
        QCOMPARE(refusedByMapper(QStringLiteral("task"), Json("t1")), QStringLiteral("task"));
    }

    void lenientValuesOfTheMappers()
    {
        const TaskItem task = taskFromJson(withKey(validTask, "scheduledDate", "<missing>"), CloudFixture::userId);
        // A task without a scheduled date is not refused; it gets the first day of the Unix epoch,
        // so this day can mean that no date was received.
        QCOMPARE(task.scheduledDate, QDate(1970, 1, 1));
        QCOMPARE(taskFromJson(withKey(validTask, "priority", "null"), CloudFixture::userId).priority,
                 TaskPriority::medium);
        QVERIFY(!taskFromJson(withKey(validTask, "isCompleted", R"("true")"), CloudFixture::userId).isCompleted);
        // Links are kept as received, local-only ids included.
        QCOMPARE(taskFromJson(withKey(validTask, "contentId", R"("content-17")"), CloudFixture::userId).contentId,
                 std::optional<QString>(QStringLiteral("content-17")));

        const Project project =
            projectFromJson(withKey(validProject, "tags", R"([3, "a", null, "b"])"), CloudFixture::userId);
        // Of the four entries, the number and the null are dropped and the two strings keep their
        // order.
        QCOMPARE(project.tags, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // The owner comes from the argument, as the resource has no user key.
        QCOMPARE(project.userId, CloudFixture::userId);
        QCOMPARE(project.progress, 0);
        QCOMPARE(milestoneFromJson(withKey(validMilestone, "sortOrder", "<missing>"), CloudFixture::userId).sortOrder,
                 0);
    }

    void datesKeepTheirDayInEveryZone_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QDate>("day");
        QTest::newRow("bare date") << "2025-03-07" << QDate(2025, 3, 7);
        QTest::newRow("zone-less late evening") << "2025-03-07T23:30:00" << QDate(2025, 3, 7);
        // 20:00 at -05:00 is 01:00 UTC on 8 March, so a time with an offset is dated by its UTC
        // day. Text without an offset keeps the day as written, whatever the local zone.
        QTest::newRow("evening at -05:00 is the next UTC day") << "2025-03-07T20:00:00-05:00" << QDate(2025, 3, 8);
        QTest::newRow("UTC midnight") << "2025-03-07T00:00:00.000Z" << QDate(2025, 3, 7);
    }

    void datesKeepTheirDayInEveryZone()
    {
        QFETCH(QString, written);
        QFETCH(QDate, day);
        Json resource = jsonOf(validProject);
        resource["targetDate"] = written.toStdString();
        QCOMPARE(projectFromJson(resource, CloudFixture::userId).targetDate, std::optional(day));
    }
};

CORVADI_TEST(PlanningWireTest)
#include "planning_wire_test.moc"
