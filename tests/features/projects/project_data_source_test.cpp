/*
 * Runs the project, milestone and task data sources against a real database and compares what they
 * read with the raw rows. The data sources hold no connection: each call gets one from `db.read`
 * or `db.write`, and several calls in one callback share it. Reads, updates and deletes also take
 * or carry a user id, and a row of another user must behave as if it didn't exist. The tests
 * further pin the storage format, the fallbacks for odd stored values, the order of lists and what
 * happens to linked rows on a delete.
 */
#include "core/database/sql_connection.h"
#include "features/planning/planning_fixture.h"
#include "features/projects/service/drift_milestone_data_source.h"
#include "features/projects/service/drift_project_data_source.h"
#include "features/tasks/service/drift_task_data_source.h"
#include "support/test_runner.h"

#include <QTest>

#include <SQLiteCpp/Exception.h>

namespace {

// Shared by the tests, which works because they are constant and are handed their connection on
// each call.
const DriftProjectDataSource projects;
const DriftMilestoneDataSource milestones;

const QString userA = PlanningDatabase::userA;
const QString userB = PlanningDatabase::userB;

Project projectUpdatedAt(const QString& id, const QString& userId, QTime time)
{
    Project project = sampleProject(id, userId);
    // Rows from this helper differ in the time of day alone, so the tests on order depend on
    // nothing else.
    project.updatedAt = utc(QDate(2025, 2, 2), time);
    return project;
}

std::optional<Project> readProject(const PlanningDatabase& db, const QString& id, const QString& userId = userA)
{
    return db.read([id, userId](SqlConnection& sql) { return projects.readByIdForUser(sql, id, userId); });
}

} // namespace

// The project and milestone data sources over a real database: mapping, tolerant reading and
// every statement scoped by its owner.
class ProjectDataSourceTest : public QObject {
    Q_OBJECT

private slots:
    void aProjectKeepsEveryFieldAndItsCalendarDays()
    {
        const PlanningDatabase db;
        const Project project = sampleProject(QStringLiteral("project-1"));
        db.write([&](SqlConnection& sql) { projects.insert(sql, project); });

        // Compared as text of the whole project, so a difference in one field shows up in the
        // failure message.
        QCOMPARE(textOf(readProject(db, project.id).value()), textOf(project));
        // Days as their UTC midnights, tags as a compact JSON array: what other devices read.
        QCOMPARE(db.rows("SELECT status, start_date, target_date, tags_json FROM projects"),
                 QStringList{QStringLiteral("completed|1740787200|1745971200|[\"vlog\",\"旅行\",\"a\\\"b\"]")});
    }

    void storedValuesAreReadTolerantly_data()
    {
        QTest::addColumn<QString>("assignment");
        // The expected result in one string: the tags in brackets, then the progress, then the
        // status.
        QTest::addColumn<QString>("tagsProgressStatus");

        // Changes nothing and so gives the baseline that the other rows differ from in one part.
        QTest::newRow("as written") << "name = name" << "[vlog,旅行,a\"b]|40|completed";
        // Text that can't be parsed, an object and a lone string all read as no tags, without an
        // error. The rest of the project is still read normally.
        QTest::newRow("tags that are not JSON") << "tags_json = 'vlog, travel'" << "[]|40|completed";
        QTest::newRow("tags in an object") << "tags_json = '{\"tags\": [\"vlog\"]}'" << "[]|40|completed";
        QTest::newRow("tags as one string") << "tags_json = '\"vlog\"'" << "[]|40|completed";
        // Only strings directly in the array count. The number, the null, the object and the
        // nested array are skipped, which leaves "vlog" and "travel" in their order.
        QTest::newRow("tags mixed with other values")
            << "tags_json = '[1, \"vlog\", null, {\"a\": \"b\"}, \"travel\", [\"x\"]]'"
            << "[vlog,travel]|40|completed";
        // Progress is clamped to 0 to 100 on reading: 150 becomes 100 and -5 becomes 0.
        QTest::newRow("a progress above 100") << "progress = 150" << "[vlog,旅行,a\"b]|100|completed";
        QTest::newRow("a progress below 0") << "progress = -5" << "[vlog,旅行,a\"b]|0|completed";
        // The match is by exact letter case, so "Completed" is an unknown status and falls back to
        // active. The sample's own status is completed, so the fallback can't be mistaken for the
        // original value.
        QTest::newRow("a status in other letter case") << "status = 'Completed'" << "[vlog,旅行,a\"b]|40|active";
        QTest::newRow("an empty status") << "status = ''" << "[vlog,旅行,a\"b]|40|active";
    }

    void storedValuesAreReadTolerantly()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, tagsProgressStatus);
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) { projects.insert(sql, sampleProject(QStringLiteral("project-1"))); });
        // Written with plain SQL, since an insert through the data source would not produce such
        // values. No condition is needed with a single row.
        db.execute(QStringLiteral("UPDATE projects SET ") + assignment);
        // Taken after the odd value is in place, to compare with the row once it has been read.
        const QStringList stored = db.rows("SELECT * FROM projects");

        const Project project = readProject(db, QStringLiteral("project-1")).value();

        QCOMPARE(QStringList({u'[' + project.tags.join(u',') + u']', QString::number(project.progress),
                              toStorage(project.status)})
                     .join(u'|'),
                 tagsProgressStatus);
        QCOMPARE(db.rows("SELECT * FROM projects"), stored); // reading rewrites nothing
    }

    void readsNeverReachAnotherUsersProjects()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            // Inserted in neither rising nor falling order of time, so the list below can't be
            // right by following the insertion.
            projects.insert(sql, projectUpdatedAt(QStringLiteral("old"), userA, QTime(8, 0)));
            projects.insert(sql, projectUpdatedAt(QStringLiteral("newest"), userA, QTime(10, 0)));
            projects.insert(sql, projectUpdatedAt(QStringLiteral("newer"), userA, QTime(9, 0)));
            // The latest time of the four belongs to the other user. Without the owner condition
            // it would head the first user's list.
            projects.insert(sql, projectUpdatedAt(QStringLiteral("theirs"), userB, QTime(11, 0)));
        });

        const auto [ofA, ofB, theirsForA] = db.read([](SqlConnection& sql) {
            return std::tuple{projects.readForUser(sql, userA), projects.readForUser(sql, userB),
                              projects.readByIdForUser(sql, QStringLiteral("theirs"), userA)};
        });

        // The most recently updated project comes first.
        QCOMPARE(idsOf(ofA), (QStringList{"newest", "newer", "old"}));
        QCOMPARE(idsOf(ofB), QStringList{"theirs"});
        // Knowing the id isn't enough: asked for as the wrong user, the read gives an empty result
        // and no error.
        QVERIFY(!theirsForA);
    }

    void anUpdateWritesTheUsersFieldsOfTheOwnRowOnly()
    {
        const PlanningDatabase db;
        const Project stored = sampleProject(QStringLiteral("project-1"));
        db.write([&](SqlConnection& sql) {
            projects.insert(sql, stored);
            projects.insert(sql, sampleProject(QStringLiteral("theirs"), userB));
        });
        Project edit = sampleProject(QStringLiteral("project-1"));
        edit.name = QStringLiteral("Summer series");
        edit.description = std::nullopt;
        edit.status = ProjectStatus::archived;
        edit.startDate = std::nullopt;
        edit.tags = {};
        edit.updatedAt = utc(QDate(2025, 5, 1));
        // An update must leave progress and creation time alone. Both get values unlike the stored
        // ones, so that writing them would show.
        edit.progress = 90;
        edit.createdAt = utc(QDate(2030, 1, 1));
        // Keeps the first user as its owner but carries the id of the other user's row, so id and
        // user match no stored project together.
        Project foreign = edit;
        foreign.id = QStringLiteral("theirs");
        Project missing = edit;
        missing.id = QStringLiteral("missing");
        const QStringList theirRow = db.rows("SELECT * FROM projects WHERE id = 'theirs'");

        const auto [updated, unchangedAgain, ofOtherUser, ofMissing] = db.write([&](SqlConnection& sql) {
            // The same update runs twice. The second changes no value and still returns true, so
            // the result says whether a row of this user was found and not whether it changed.
            return std::tuple{projects.updateForUser(sql, edit), projects.updateForUser(sql, edit),
                              projects.updateForUser(sql, foreign), projects.updateForUser(sql, missing)};
        });

        QVERIFY(updated);
        QVERIFY(unchangedAgain);
        QVERIFY(!ofOtherUser);
        QVERIFY(!ofMissing);
        Project expected = edit;
        expected.progress = stored.progress; // only the progress service writes it
        expected.createdAt = stored.createdAt;
        // The expected project is the edit with the two protected fields put back to their stored
        // values.
        QCOMPARE(textOf(readProject(db, edit.id).value()), textOf(expected));
        // The whole row is compared, as a false result alone wouldn't prove that nothing was
        // written.
        QCOMPARE(db.rows("SELECT * FROM projects WHERE id = 'theirs'"), theirRow);
    }

    void aDeleteRemovesOnlyTheOwnRowOnce()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            projects.insert(sql, sampleProject(QStringLiteral("project-1")));
            TaskItem task = sampleTask(QStringLiteral("task-1"));
            task.projectId = QStringLiteral("project-1");
            DriftTaskDataSource().insert(sql, task);
        });

        // The three results are the stranger's attempt, the owner's first and the owner's second.
        // Only the middle one finds a row to delete.
        QCOMPARE(strangerThenOwnerTwiceDeletes(db, projects, QStringLiteral("project-1")),
                 (QList<bool>{false, true, false}));
        // The task outlives its project and merely loses the link.
        QCOMPARE(db.rows("SELECT id, project_id FROM tasks"), QStringList{"task-1|NULL"});
    }

    void databaseRefusalsReachTheCaller()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            projects.insert(sql, sampleProject(QStringLiteral("project-1")));
            milestones.insert(sql, sampleMilestone(QStringLiteral("milestone-1"), QStringLiteral("project-1")));
        });

        // A second insert with the same id is refused by the database. It neither replaces the row
        // nor is ignored, and the SQLite exception reaches the caller as it is.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, db.write([](SqlConnection& sql) {
            projects.insert(sql, sampleProject(QStringLiteral("project-1")));
        }));
        // Unlike a task, a milestone is not unlinked: while one still belongs to the project, the
        // database refuses the delete. The milestones have to be removed first.
        QVERIFY_THROWS_EXCEPTION(SQLite::Exception, db.write([](SqlConnection& sql) {
            return projects.deleteForUser(sql, QStringLiteral("project-1"), userA);
        }));
        QCOMPARE(db.rows("SELECT id FROM projects"), QStringList{"project-1"});
    }

    void aMilestoneKeepsEveryFieldAndItsProject()
    {
        const PlanningDatabase db;
        Milestone milestone = sampleMilestone(QStringLiteral("milestone-1"), QStringLiteral("project-1"));
        db.write([&](SqlConnection& sql) {
            projects.insert(sql, sampleProject(QStringLiteral("project-1")));
            // The second project exists so that moving the milestone there would be a valid write.
            // That it stays in the first is then the doing of the update, not of a refused
            // reference.
            projects.insert(sql, sampleProject(QStringLiteral("project-2")));
            milestones.insert(sql, milestone);
        });
        QCOMPARE(textOf(db.read([&](SqlConnection& sql) {
                              return milestones.readByIdForUser(sql, milestone.id, userA);
                          }).value()),
                 textOf(milestone));

        Milestone edit = milestone;
        // An update ignores the project and the creation time, so both are set to other values
        // here and put back in the expected milestone below.
        edit.projectId = QStringLiteral("project-2");
        edit.title = QStringLiteral("Footage");
        edit.description = std::nullopt;
        edit.status = MilestoneStatus::completed;
        edit.targetDate = std::nullopt;
        edit.sortOrder = 0;
        edit.createdAt = utc(QDate(2030, 1, 1));
        edit.updatedAt = utc(QDate(2025, 5, 1));
        Milestone foreign = edit;
        // The same row under another user's id, which must not match.
        foreign.userId = userB;
        const auto [updated, ofOtherUser, read] = db.write([&](SqlConnection& sql) {
            return std::tuple{milestones.updateForUser(sql, edit), milestones.updateForUser(sql, foreign),
                              milestones.readByIdForUser(sql, milestone.id, userA)};
        });

        QVERIFY(updated);
        QVERIFY(!ofOtherUser);
        Milestone expected = edit;
        expected.projectId = milestone.projectId;
        expected.createdAt = milestone.createdAt;
        QCOMPARE(textOf(read.value()), textOf(expected));
    }

    void milestonesOfAProjectComeInSortOrderThenCreationOrder()
    {
        const PlanningDatabase db;
        const auto milestoneOf = [](const char* id, int sortOrder, int createdDay, const QString& projectId,
                                    const QString& userId) {
            Milestone milestone = sampleMilestone(QString::fromLatin1(id), projectId, userId);
            milestone.sortOrder = sortOrder;
            milestone.createdAt = utc(QDate(2025, 2, createdDay));
            return milestone;
        };
        db.write([&](SqlConnection& sql) {
            projects.insert(sql, sampleProject(QStringLiteral("project-1")));
            projects.insert(sql, sampleProject(QStringLiteral("project-2")));
            projects.insert(sql, sampleProject(QStringLiteral("theirs"), userB));
            // Inserted out of order. "first" was created last, on day 20, but leads with sort
            // order 0. The two with sort order 1 are told apart by their creation days, 3 before
            // 9.
            milestones.insert(sql, milestoneOf("second-late", 1, 9, QStringLiteral("project-1"), userA));
            milestones.insert(sql, milestoneOf("first", 0, 20, QStringLiteral("project-1"), userA));
            milestones.insert(sql, milestoneOf("second-early", 1, 3, QStringLiteral("project-1"), userA));
            milestones.insert(sql, milestoneOf("other-project", 0, 1, QStringLiteral("project-2"), userA));
            milestones.insert(sql, milestoneOf("theirs", 0, 1, QStringLiteral("theirs"), userB));
        });

        const auto [ofProject, ofOtherUsersProject] = db.read([](SqlConnection& sql) {
            return std::pair{milestones.readForProject(sql, QStringLiteral("project-1"), userA),
                             milestones.readForProject(sql, QStringLiteral("theirs"), userA)};
        });

        QCOMPARE(idsOf(ofProject), (QStringList{"first", "second-early", "second-late"}));
        QVERIFY(ofOtherUsersProject.isEmpty());
    }

    void deletingAMilestoneUnlinksItsTasks()
    {
        const PlanningDatabase db;
        db.write([](SqlConnection& sql) {
            projects.insert(sql, sampleProject(QStringLiteral("project-1")));
            milestones.insert(sql, sampleMilestone(QStringLiteral("milestone-1"), QStringLiteral("project-1")));
            TaskItem task = sampleTask(QStringLiteral("task-1"));
            task.projectId = QStringLiteral("project-1");
            task.milestoneId = QStringLiteral("milestone-1");
            DriftTaskDataSource().insert(sql, task);
        });

        QCOMPARE(strangerThenOwnerTwiceDeletes(db, milestones, QStringLiteral("milestone-1")),
                 (QList<bool>{false, true, false}));
        // Only the milestone link is cleared. The task stays in its project.
        QCOMPARE(db.rows("SELECT id, project_id, milestone_id FROM tasks"), QStringList{"task-1|project-1|NULL"});
    }
};

CORVADI_TEST(ProjectDataSourceTest)
#include "project_data_source_test.moc"
