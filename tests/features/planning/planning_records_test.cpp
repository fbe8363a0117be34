/*
 * Pins down how planning enumerations are stored and read, how priorities are labelled and how a
 * project's tasks are counted. Two readers are compared throughout: fromStorage falls back to a
 * default value for a string it does not know, while parseStorage returns an empty optional. The
 * helper templates turn both results into strings, and readingsOf picks the template instance from
 * an enumeration name, so that one data table can cover several enumeration types.
 */
#include "features/content/model/content_enums.h"
#include "features/projects/model/milestone.h"
#include "features/projects/model/project.h"
#include "features/tasks/model/project_card_stats.h"
#include "features/tasks/model/task_item.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// The storage strings of every value in declaration order, each of which must read back as its
// own value.
template <typename Enum>
QStringList storageStrings()
{
    QStringList strings;
    for (const auto& [value, name] : StorageNames<Enum>::names) {
        strings << toStorage(value);
        // Both readers must return the value that was written. A failure adds an extra entry after
        // the string, so the list differs from the expected one and the marker shows which value
        // broke.
        if (fromStorage<Enum>(toStorage(value)) != value || parseStorage<Enum>(toStorage(value)) != value) {
            strings << QStringLiteral("<does not read back>");
        }
    }
    return strings;
}

// What a stored string reads as, by its storage string; "<unknown>" where strict reading refuses it.
template <typename Enum>
QPair<QString, QString> readings(const QString& stored)
{
    const auto strict = parseStorage<Enum>(stored);
    // The first half is the tolerant reading and the second the strict one: for TaskPriority,
    // "urgent" gives {"medium", "<unknown>"}.
    return {toStorage(fromStorage<Enum>(stored)), strict ? toStorage(*strict) : QStringLiteral("<unknown>")};
}

// Test data carries names, not types, so the type is chosen here at run time. Names without a
// branch of their own are read as PublicationStatus, so a further enumeration needs its branch
// above the last return.
QPair<QString, QString> readingsOf(const QString& enumeration, const QString& stored)
{
    if (enumeration == u"ProjectStatus") {
        return readings<ProjectStatus>(stored);
    }
    if (enumeration == u"MilestoneStatus") {
        return readings<MilestoneStatus>(stored);
    }
    if (enumeration == u"TaskPriority") {
        return readings<TaskPriority>(stored);
    }
    if (enumeration == u"ContentType") {
        return readings<ContentType>(stored);
    }
    if (enumeration == u"ContentStage") {
        return readings<ContentStage>(stored);
    }
    if (enumeration == u"ContentPlatform") {
        return readings<ContentPlatform>(stored);
    }
    return readings<PublicationStatus>(stored);
}

TaskItem taskOf(const QString& id, std::optional<QString> projectId, bool isCompleted)
{
    TaskItem task;
    task.id = id;
    task.projectId = std::move(projectId);
    task.isCompleted = isCompleted;
    return task;
}

} // namespace

class PlanningRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void enumerationsAreStoredUnderTheirFixedStrings()
    {
        // The order of the strings matters as well as their spelling, since names is walked in
        // sequence. The parentheses around each list keep its commas from splitting the macro's
        // arguments.
        QCOMPARE(storageStrings<ProjectStatus>(), (QStringList{"planned", "active", "completed", "archived"}));
        QCOMPARE(storageStrings<MilestoneStatus>(), (QStringList{"notStarted", "inProgress", "completed"}));
        QCOMPARE(storageStrings<TaskPriority>(), (QStringList{"low", "medium", "high"}));
        QCOMPARE(storageStrings<ContentType>(), (QStringList{"short_video", "long_video", "image_text"}));
        QCOMPARE(storageStrings<ContentStage>(), (QStringList{"idea", "awaiting_recording", "recorded", "editing",
                                                              "awaiting_publish", "published", "abandoned"}));
        QCOMPARE(storageStrings<ContentPlatform>(),
                 (QStringList{"douyin", "xiaohongshu", "wechat_channels", "bilibili"}));
        QCOMPARE(storageStrings<PublicationStatus>(), (QStringList{"planned", "published", "cancelled"}));
    }

    void unknownStoredStringsReadAsTheFallback_data()
    {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("tolerant");

        // Letter case counts: "Archived" is not "archived", so the tolerant reading is "active"
        // and not the archived status. The fallback need not be the first value; project status
        // and priority fall back to their second.
        QTest::newRow("project status in other letter case") << "ProjectStatus" << "Archived" << "active";
        QTest::newRow("empty project status") << "ProjectStatus" << "" << "active";
        QTest::newRow("unknown milestone status") << "MilestoneStatus" << "done" << "notStarted";
        QTest::newRow("milestone status in snake case") << "MilestoneStatus" << "in_progress" << "notStarted";
        QTest::newRow("priority in upper case") << "TaskPriority" << "HIGH" << "medium";
        QTest::newRow("unknown priority") << "TaskPriority" << "urgent" << "medium";
        QTest::newRow("content type by its value name") << "ContentType" << "longVideo" << "short_video";
        QTest::newRow("unknown stage") << "ContentStage" << "launched" << "idea";
        QTest::newRow("platform by its value name") << "ContentPlatform" << "wechatChannels" << "douyin";
        QTest::newRow("unknown publication status") << "PublicationStatus" << "draft" << "planned";
    }

    void unknownStoredStringsReadAsTheFallback()
    {
        QFETCH(QString, enumeration);
        QFETCH(QString, stored);
        QFETCH(QString, tolerant);

        // The strict half is the same in each row because none of the stored strings is a known
        // one.
        QCOMPARE(readingsOf(enumeration, stored), qMakePair(tolerant, QStringLiteral("<unknown>")));
    }

    void prioritiesHaveChineseLabels()
    {
        QCOMPARE(labelOf(TaskPriority::low), QStringLiteral("低"));
        QCOMPARE(labelOf(TaskPriority::medium), QStringLiteral("中"));
        QCOMPARE(labelOf(TaskPriority::high), QStringLiteral("高"));
    }

    void projectTaskStatsCountOneProjectsTasks_data()
    {
        QTest::addColumn<QList<TaskItem>>("tasks");
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("completed");

        // Two tasks belong to project-1, one of them completed; one completed task belongs to
        // project-2 and one to no project. Counting completed tasks across the whole list would
        // give 3 instead of 1 for project-1.
        const QList<TaskItem> mixed{
            taskOf(QStringLiteral("open"), QStringLiteral("project-1"), false),
            taskOf(QStringLiteral("done"), QStringLiteral("project-1"), true),
            taskOf(QStringLiteral("elsewhere done"), QStringLiteral("project-2"), true),
            taskOf(QStringLiteral("loose done"), std::nullopt, true),
        };
        QTest::newRow("own tasks only") << mixed << "project-1" << 2 << 1;
        QTest::newRow("another project's completed task") << mixed << "project-2" << 1 << 1;
        QTest::newRow("a project without tasks") << mixed << "project-3" << 0 << 0;
        // An unset project id must not be taken for an empty one, or this row would count the
        // loose task as 1 of 1.
        QTest::newRow("tasks without a project match no id") << mixed << "" << 0 << 0;
        QTest::newRow("an empty list") << QList<TaskItem>{} << "project-1" << 0 << 0;
    }

    void projectTaskStatsCountOneProjectsTasks()
    {
        QFETCH(QList<TaskItem>, tasks);
        QFETCH(QString, projectId);
        QFETCH(int, total);
        QFETCH(int, completed);

        QCOMPARE(projectTaskStats(tasks, projectId), (ProjectCardStats{total, completed}));
    }
};

CORVADI_TEST(PlanningRecordsTest)
#include "planning_records_test.moc"
