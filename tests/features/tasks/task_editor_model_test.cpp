/*
 * Drives the task editor model and its host without a window, with a fake clock and a milestone
 * loader that the test controls. Selecting a project or content can make the model call the
 * loader; MilestoneLoads queues that call until the test answers or fails it, so a test decides
 * which load finishes first and whether the editor is still open by then. The model may take in an
 * answer only when the event loop runs, which is why checks after an answer use the QTRY macros.
 * The host tests follow a submitted draft from the model to the caller that awaits edit.
 */
#include "core/utils/completer.h"
#include "core/utils/errors.h"
#include "core/view_model/choice.h"
#include "features/planning/planning_fixture.h"
#include "features/tasks/presentation/task_editor_host.h"
#include "features/tasks/presentation/task_editor_model.h"
#include "support/coroutine_runner.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QScopeGuard>
#include <QTest>

#include <deque>

namespace {

// The day the fake clock starts on, and so the date a new task is given.
const QDate today(2025, 3, 3);

ContentItem contentOf(const QString& id, const std::optional<QString>& projectId)
{
    ContentItem item;
    item.id = id;
    item.title = QStringLiteral("内容 ") + id;
    item.projectId = projectId;
    return item;
}

// The caller's milestone loader: every call waits until the test answers it, in call order.
struct MilestoneLoads {
    // The answer is shared between the queue and the copies taken out of it: that copy keeps the
    // completer alive while it is completed, after its queue entry is gone.
    struct Call {
        QString projectId;
        std::shared_ptr<Completer<QList<Milestone>>> answer;
    };

    // No load outlives the test: those still unanswered fail, and their callers are seen to resume.
    ~MilestoneLoads()
    {
        while (!calls.empty()) {
            fail();
        }
        // Waiting here runs the event loop while the counters still exist, since the loaders that
        // resume write to them.
        QTRY_COMPARE(answered, made);
    }

    // The returned function points at this object, which must therefore stay in place and outlive
    // the loads. A QCoro task runs at once up to its first wait, so the call is already queued and
    // counted when the loader returns to its caller.
    TaskEditorModel::MilestoneLoader loader()
    {
        return [this](QString projectId) -> QCoro::Task<QList<Milestone>> {
            ++made;
            calls.push_back({projectId, std::make_shared<Completer<QList<Milestone>>>()});
            // Counts once the editor has resumed from the answer.
            const auto count = qScopeGuard([this] { ++answered; });
            // After the wait the coroutine uses only its own frame and the guard's copy of this,
            // so it can finish even if the lambda was destroyed in the meantime. The guard runs on
            // an exception as well, so a failed load also counts as answered.
            co_return co_await calls.back().answer->wait();
        };
    }

    // Answers the oldest unanswered call with milestones of that project.
    void answer(const QStringList& milestoneIds)
    {
        // Needs a waiting call, as front() of an empty deque is undefined. The call leaves the
        // queue before it is completed, so a load that starts in response finds the queue up to
        // date.
        Call call = calls.front();
        calls.pop_front();
        QList<Milestone> milestones;
        for (const QString& id : milestoneIds) {
            milestones.append(sampleMilestone(id, call.projectId));
        }
        call.answer->complete(milestones);
    }

    // Also needs a waiting call. The error is thrown out of the loader's wait and so reaches
    // whoever awaits the load.
    void fail()
    {
        Call call = calls.front();
        calls.pop_front();
        call.answer->fail(StateError(QStringLiteral("offline")));
    }

    // Holds only the calls that are still unanswered, oldest first. made and answered count over
    // the whole test, so they are equal once no load is pending.
    std::deque<Call> calls;
    int made = 0;
    int answered = 0;
};

// Declared before the editor in the tests: locals are destroyed in reverse order, so the editor
// goes first and the loads it left behind are settled afterwards. The contents cover the three
// cases the link rules tell apart: c1 belongs to p1, c2 to p2 and c0 to no project.
struct EditorFixture {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(utc(today, QTime(12, 0)));
    MilestoneLoads loads;
    QList<Project> projects{sampleProject(QStringLiteral("p1")), sampleProject(QStringLiteral("p2"))};
    QList<ContentItem> contents{contentOf(QStringLiteral("c1"), QStringLiteral("p1")),
                                contentOf(QStringLiteral("c2"), QStringLiteral("p2")),
                                contentOf(QStringLiteral("c0"), std::nullopt)};

    TaskEditorModel::Options options(std::optional<TaskItem> task = std::nullopt)
    {
        // Filled by position: the last two values are the initial project and the project lock,
        // which tests set by name when they need them. The loader points into this fixture.
        return {contents, loads.loader(), projects, std::move(task), std::nullopt, false};
    }

    // A task of p1, milestone m1, content c1.
    static TaskItem linkedTask()
    {
        TaskItem task = sampleTask(QStringLiteral("t1"));
        task.title = QStringLiteral("剪辑第二期");
        task.notes = QStringLiteral("粗剪");
        task.scheduledDate = QDate(2026, 3, 5);
        task.priority = TaskPriority::high;
        task.projectId = QStringLiteral("p1");
        task.milestoneId = QStringLiteral("m1");
        task.contentId = QStringLiteral("c1");
        return task;
    }
};

QStringList milestoneIds(const TaskEditorModel& editor)
{
    QStringList ids;
    for (const Milestone& milestone : editor.milestones()) {
        ids.append(milestone.id);
    }
    return ids;
}

} // namespace

class TaskEditorModelTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheTaskOrTheDefaults()
    {
        EditorFixture fixture;
        TaskEditorModel created(fixture.options(), fixture.clock);
        QCOMPARE(created.dialogTitle(), QStringLiteral("新建任务"));
        QCOMPARE(created.primaryText(), QStringLiteral("创建"));
        QCOMPARE(created.initialTitle(), QString());
        // Without a task the date comes from the fake clock, not from the day the test happens to
        // run.
        QCOMPARE(created.scheduledDate(), today);
        QCOMPARE(created.dateLabel(), QStringLiteral("今天"));
        QCOMPARE(created.priority(), TaskPriority::medium);
        QCOMPARE(created.projectSelection(), QString());

        TaskEditorModel edited(fixture.options(EditorFixture::linkedTask()), fixture.clock);
        QCOMPARE(edited.dialogTitle(), QStringLiteral("编辑任务"));
        QCOMPARE(edited.primaryText(), QStringLiteral("保存"));
        QCOMPARE(edited.initialTitle(), QStringLiteral("剪辑第二期"));
        QCOMPARE(edited.initialNotes(), QStringLiteral("粗剪"));
        QCOMPARE(edited.dateLabel(), QStringLiteral("2026年3月5日"));
        QCOMPARE(edited.priority(), TaskPriority::high);
        QCOMPARE(edited.projectSelection(), QStringLiteral("p1"));
        QCOMPARE(edited.milestoneSelection(), QStringLiteral("m1"));
        QCOMPARE(edited.contentSelection(), QStringLiteral("c1"));
        // Two projects and the leading entry for no project make 3.
        QCOMPARE(edited.projectChoices().size(), 3);
        QCOMPARE(edited.projectChoices().first().value<Choice>().label,
                 QStringLiteral("不属于项目"));
        QCOMPARE(edited.contentChoices().first().value<Choice>().label,
                 QStringLiteral("不关联内容"));
    }

    // Qt Test pairs this with the test of the same name without _data and runs that test once for
    // each row.
    void initialProjectAppliesWhenTheTaskHasNone_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("taskProject");
        QTest::addColumn<QString>("selected");
        QTest::newRow("new task") << false << "" << "p2";
        QTest::newRow("edited task without a project") << true << "" << "p2";
        QTest::newRow("edited task with a project") << true << "p1" << "p1";
    }

    void initialProjectAppliesWhenTheTaskHasNone()
    {
        QFETCH(bool, editing);
        QFETCH(QString, taskProject);
        QFETCH(QString, selected);
        EditorFixture fixture;
        TaskEditorModel::Options options = fixture.options();
        if (editing) {
            TaskItem task = sampleTask(QStringLiteral("t1"));
            // The column holds a plain string, so an empty one stands for a task without a
            // project.
            task.projectId = taskProject.isEmpty() ? std::nullopt : std::optional(taskProject);
            // Without a milestone the edited rows differ in their project alone.
            task.milestoneId.reset();
            options.task = task;
        }
        // Set in every row, so the last row shows that the task's own p1 wins over the initial p2,
        // and that the lock is reported either way.
        options.initialProjectId = QStringLiteral("p2");
        options.lockProject = true;
        TaskEditorModel editor(options, fixture.clock);
        QCOMPARE(editor.projectSelection(), selected);
        QVERIFY(editor.projectLocked());
    }

    // An empty error marks a row whose submit must succeed; the draft columns are only looked at
    // in those rows.
    void submitChecksTheTitleAndTrims_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("draftTitle");
        QTest::addColumn<QString>("draftNotes");
        QTest::newRow("blank title") << "   " << "备注" << "请输入任务名称" << "" << "";
        QTest::newRow("empty title") << "" << "" << "请输入任务名称" << "" << "";
        QTest::newRow("blanks around") << "  剪辑  " << "  粗剪 " << "" << "剪辑" << "粗剪";
        QTest::newRow("no notes") << "剪辑" << "   " << "" << "剪辑" << "";
    }

    void submitChecksTheTitleAndTrims()
    {
        QFETCH(QString, title);
        QFETCH(QString, notes);
        QFETCH(QString, error);
        QFETCH(QString, draftTitle);
        QFETCH(QString, draftNotes);
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        // A fresh editor shows no title error, although its title is still empty; the check
        // happens on submit.
        QCOMPARE(editor.titleError(), QString());
        QCOMPARE(editor.submit(title, notes), error.isEmpty());
        QCOMPARE(editor.titleError(), error);
        if (error.isEmpty()) {
            // By position: title, notes, date, priority, project, milestone, content. The last
            // three are null, not empty strings, when nothing is chosen.
            const TaskEditorDraft expected{draftTitle,   draftNotes,   today, TaskPriority::medium,
                                           std::nullopt, std::nullopt, std::nullopt};
            QCOMPARE(editor.draft(), std::optional(expected));
        } else {
            // A refused submit leaves no draft, so the notes typed beside a blank title are not
            // handed on either.
            QVERIFY(!editor.draft());
        }
    }

    void draftCarriesTheChoices()
    {
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        // No project is chosen directly: c2 belongs to p2, so selecting it moves the project to p2
        // and starts the load answered on the next line. That is where the p2 of the expected
        // draft comes from.
        editor.selectContent(QStringLiteral("c2"));
        fixture.loads.answer({QStringLiteral("m2")});
        QTRY_VERIFY(!editor.loadingMilestones());
        // The milestone is picked only after the load has ended, when m2 is in the list.
        editor.selectMilestone(QStringLiteral("m2"));
        editor.pickDate(QStringLiteral("2026-03-05"));
        editor.choosePriority(int(TaskPriority::low));
        QVERIFY(editor.submit(QStringLiteral("剪辑"), QString()));
        const TaskEditorDraft expected{QStringLiteral("剪辑"),   QString(),
                                       QDate(2026, 3, 5),        TaskPriority::low,
                                       QStringLiteral("p2"),     QStringLiteral("m2"),
                                       QStringLiteral("c2")};
        QCOMPARE(editor.draft(), std::optional(expected));
        QCOMPARE(editor.dateLabel(), QStringLiteral("2026年3月5日"));
    }

    void editingLoadsTheProjectsMilestonesOnce_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("milestone");
        QTest::newRow("still there") << QStringList{QStringLiteral("m0"), QStringLiteral("m1")} << "m1";
        QTest::newRow("gone") << QStringList{QStringLiteral("m0")} << "";
    }

    void editingLoadsTheProjectsMilestonesOnce()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QString, milestone);
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(EditorFixture::linkedTask()), fixture.clock);
        // The second start must not ask the loader again, hence the single call below.
        editor.start();
        editor.start();
        QCOMPARE(fixture.loads.calls.size(), std::size_t(1));
        QCOMPARE(fixture.loads.calls.front().projectId, QStringLiteral("p1"));
        QVERIFY(editor.loadingMilestones());
        // While the list is still on its way the task's own milestone stays selected; only the
        // answer decides whether it is kept.
        QCOMPARE(editor.milestoneSelection(), QStringLiteral("m1"));

        fixture.loads.answer(loaded);
        QTRY_VERIFY(!editor.loadingMilestones());
        QCOMPARE(milestoneIds(editor), loaded);
        // With m0 and m1 loaded, m1 stays. With m0 alone, m1 no longer exists in the project and
        // the selection becomes empty.
        QCOMPARE(editor.milestoneSelection(), milestone);
        // The choices have one entry more than the loaded milestones, so two milestones give three
        // choices.
        QCOMPARE(editor.milestoneChoices().size(), loaded.size() + 1);
    }

    void aNewTaskWithoutProjectLoadsNothing()
    {
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        editor.start();
        QVERIFY(fixture.loads.calls.empty());
        QVERIFY(!editor.loadingMilestones());
    }

    void onlyTheSelectedProjectsLoadFillsTheList()
    {
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        editor.selectProject(QStringLiteral("p1"));
        editor.selectProject(QStringLiteral("p2"));
        QCOMPARE(fixture.loads.calls.size(), std::size_t(2));

        // p1 answers last but is no longer selected.
        auto p1 = fixture.loads.calls.front();
        // Taking p1's call out of the queue by hand leaves p2's at the front, so the answer on the
        // next line goes to p2 and the two loads finish in reverse order.
        fixture.loads.calls.pop_front();
        fixture.loads.answer({QStringLiteral("m2")});
        QTRY_VERIFY(!editor.loadingMilestones());
        p1.answer->complete({sampleMilestone(QStringLiteral("m1"), QStringLiteral("p1"))});
        // Waits until the late answer has really been delivered; without this the checks below
        // could pass simply because nothing had arrived yet.
        QTRY_COMPARE(fixture.loads.answered, 2);
        QCOMPARE(milestoneIds(editor), QStringList{QStringLiteral("m2")});
        QVERIFY(!editor.loadingMilestones());
    }

    void aFailedLoadKeepsTheListAndEndsLoading()
    {
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        editor.selectProject(QStringLiteral("p1"));
        fixture.loads.answer({QStringLiteral("m1")});
        QTRY_VERIFY(!editor.loadingMilestones());

        // Choosing the same project again starts a second load, and the list of the first one is
        // still there for the failure to leave alone.
        editor.selectProject(QStringLiteral("p1"));
        QVERIFY(editor.loadingMilestones());
        fixture.loads.fail();
        QTRY_VERIFY(!editor.loadingMilestones());
        QCOMPARE(milestoneIds(editor), QStringList{QStringLiteral("m1")});
    }

    void aClosedEditorStoresNoLateLoad()
    {
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        editor.selectProject(QStringLiteral("p1"));
        editor.close();
        fixture.loads.answer({QStringLiteral("m1")});
        // The load itself still runs to its end after close(); only its result is not stored.
        QTRY_COMPARE(fixture.loads.answered, 1);
        QVERIFY(editor.milestones().isEmpty());
    }

    void anEditorGoneDuringALoadIsLeftAlone()
    {
        EditorFixture fixture;
        // Held by a plain pointer so that the test can end the editor's life while its load is
        // still waiting.
        auto* editor = new TaskEditorModel(fixture.options(), fixture.clock);
        editor->selectProject(QStringLiteral("p1"));
        delete editor;
        fixture.loads.answer({QStringLiteral("m1")});
        // Reaching this count means that the load was resumed and ended with the editor already
        // deleted.
        QTRY_COMPARE(fixture.loads.answered, 1);
    }

    // The rule behind the rows: the content stays only if its project equals the chosen one, where
    // having no project counts as a value too. So c0 goes when p1 is chosen, and c1 goes when no
    // project is.
    void choosingAProjectKeepsTheLinksConsistent_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("keptContent");
        QTest::newRow("content of another project is dropped") << "c1" << "p2" << "";
        QTest::newRow("content of that project stays") << "c1" << "p1" << "c1";
        QTest::newRow("content without project leaves a project") << "c0" << "p1" << "";
        QTest::newRow("content without project, no project") << "c0" << "" << "c0";
        QTest::newRow("content of a project, no project") << "c1" << "" << "";
    }

    void choosingAProjectKeepsTheLinksConsistent()
    {
        QFETCH(QString, content);
        QFETCH(QString, project);
        QFETCH(QString, keptContent);
        EditorFixture fixture;
        TaskItem task = EditorFixture::linkedTask();
        // The task keeps p1 and m1 while the content varies, so in the c0 rows the task and its
        // content disagree at the start.
        task.contentId = content;
        TaskEditorModel editor(fixture.options(task), fixture.clock);
        editor.selectProject(project);
        QCOMPARE(editor.projectSelection(), project);
        // Reset even when the same project is chosen again.
        QCOMPARE(editor.milestoneSelection(), QString());
        QCOMPARE(editor.contentSelection(), keptContent);
        if (project.isEmpty()) {
            // start() is never called here, so a queued load could only come from selectProject,
            // and an empty project must not cause one.
            QVERIFY(fixture.loads.calls.empty());
            QVERIFY(editor.milestones().isEmpty());
        } else {
            QCOMPARE(fixture.loads.calls.back().projectId, project);
        }
    }

    // Content pulls the project along with it. Clearing the content changes nothing else, while
    // content without a project, or an id that is not in the list, clears both the project and the
    // milestone.
    void choosingContentMovesTheProject_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("milestone");
        QTest::addColumn<bool>("loads");
        QTest::newRow("content of another project") << "c2" << "p2" << "m1" << true;
        QTest::newRow("content without project") << "c0" << "" << "" << false;
        QTest::newRow("no content") << "" << "p1" << "m1" << false;
        QTest::newRow("unknown content") << "gone" << "" << "" << false;
    }

    void choosingContentMovesTheProject()
    {
        QFETCH(QString, content);
        QFETCH(QString, project);
        QFETCH(QString, milestone);
        QFETCH(bool, loads);
        EditorFixture fixture;
        TaskEditorModel::Options options = fixture.options(EditorFixture::linkedTask());
        // The lock does not stop content from moving the project: the first row goes from p1 to p2
        // with the lock set.
        options.lockProject = true;
        TaskEditorModel editor(options, fixture.clock);
        editor.selectContent(content);
        QCOMPARE(editor.contentSelection(), content);
        QCOMPARE(editor.projectSelection(), project);
        // In the c2 row m1 is still selected at this point, unlike after selectProject, which
        // clears the milestone at once.
        QCOMPARE(editor.milestoneSelection(), milestone);
        QCOMPARE(fixture.loads.calls.size(), std::size_t(loads ? 1 : 0));
        if (loads) {
            // m1 belongs to p1, so the answer for p2 drops it.
            fixture.loads.answer({QStringLiteral("m2")});
            QTRY_VERIFY(!editor.loadingMilestones());
            QCOMPARE(editor.milestoneSelection(), QString());
        }
    }

    void dateLabelFollowsTheClock()
    {
        EditorFixture fixture;
        TaskEditorModel editor(fixture.options(), fixture.clock);
        // Text that cannot be read as a date leaves the chosen date as it was.
        editor.pickDate(QStringLiteral("not a date"));
        QCOMPARE(editor.dateLabel(), QStringLiteral("今天"));
        // The clock moves from noon on 3 March to noon on 4 March. The chosen date stays the same,
        // so its label changes from the word for today to the full date.
        fixture.clock->advance(std::chrono::hours(24));
        QCOMPARE(editor.dateLabel(), QStringLiteral("2025年3月3日"));
    }

    void hostAnswersWithTheDraftOrNone()
    {
        EditorFixture fixture;
        TaskEditorHost host(fixture.clock);
        // The host has an editor even before the first edit.
        QVERIFY(host.editor());

        Started<std::optional<TaskEditorDraft>> confirmed(host.edit(fixture.options()));
        // submit has to come before finish(true), since it is what makes the draft that the host
        // answers with.
        QVERIFY(host.editor()->submit(QStringLiteral("剪辑"), QString()));
        host.finish(true);
        QCOMPARE(confirmed.result().value().title, QStringLiteral("剪辑"));

        Started<std::optional<TaskEditorDraft>> dismissed(host.edit(fixture.options()));
        host.finish(false);
        QVERIFY(!dismissed.result());

        // Opening again answers an open dialog with none.
        Started<std::optional<TaskEditorDraft>> replaced(host.edit(fixture.options()));
        Started<std::optional<TaskEditorDraft>> current(host.edit(fixture.options()));
        QVERIFY(!replaced.result());
        // Replacing the first dialog must not answer the second one; that one waits for its own
        // finish.
        QVERIFY(!current.done());
        host.finish(false);
        QVERIFY(!current.result());
    }

    void hostGoneAnswersNone()
    {
        EditorFixture fixture;
        auto host = std::make_unique<TaskEditorHost>(fixture.clock);
        Started<std::optional<TaskEditorDraft>> waiting(host->edit(fixture.options()));
        // Destroying the host must still answer the waiting caller, who would otherwise never
        // resume.
        host.reset();
        QVERIFY(!waiting.result());
    }
};

CORVADI_TEST(TaskEditorModelTest)
#include "task_editor_model_test.moc"
