/*
 * Runs the real QML tasks page in a window and drives it with clicks, keys and controller calls.
 * Each test builds its own PageUnderTest, which seeds the week, loads the page and records in
 * loaded whether that worked, so loaded is checked before anything else. Results are read from two
 * sides: the named QML items show what the user sees, and the scripted task repository's log shows
 * which changes got through. What appears after a load or a transition is polled with the QTRY
 * macros, and each test ends by checking that QML reported no warnings.
 */
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"
#include "tasks_page_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// The page in a window of the given width, over the fixture's controller.
struct PageUnderTest {
    explicit PageUnderTest(int width = 900)
    {
        // Seeded before the page is loaded, so the page starts with the week's tasks already in
        // the view models.
        seedWeek(fixture);
        // Set before load, because the window declares pageController as a required property and
        // cannot be created without it.
        harness.engine().setInitialProperties(
            {{"pageController", QVariant::fromValue(fixture.controller.get())}, {"width", width}});
        loaded = harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                required property TasksPageController pageController
                height: 800
                TasksPage { anchors.fill: parent; controller: pageController }
            })") && harness.show();
    }

    QQuickItem* item(const char* name) const { return harness.find<QQuickItem>(QString::fromLatin1(name)); }
    // A missing item counts as not shown, so this also works for parts that the page has not
    // created.
    bool shows(const char* name) const { return item(name) && item(name)->isVisible(); }
    // Shown and inside the window.
    bool showsInView(const char* name) const
    {
        if (!shows(name)) {
            return false;
        }
        // Judges by the top edge alone: in a window 800 high, an item whose top is at 0 or 799 is
        // in view, and one at 800 or -1 is not, even if part of it can be seen.
        const QPointF top = item(name)->mapToScene({0, 0});
        return top.y() >= 0 && top.y() < harness.window()->height();
    }
    // Menus and dialogs of Qt Quick Controls are not QQuickItems, so item() could not find them
    // and they are looked up as plain objects.
    QObject* popup(const char* name) const { return harness.find<QObject>(QString::fromLatin1(name)); }

    // Declared before the harness, so it is destroyed after it: the QML page is gone before the
    // controller that it is bound to.
    TasksPageFixture fixture;
    QmlHarness harness;
    bool loaded = false;
};

} // namespace

class TasksPageTest : public QObject {
    Q_OBJECT

private slots:
    void createButtonFollowsTheBreakpoint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("floating");
        // The limit is 720: one pixel less gives the floating button, and 720 itself already gives
        // the one in the header.
        QTest::newRow("719") << 719 << true;
        QTest::newRow("720") << 720 << false;
        QTest::newRow("1300") << 1300 << false;
    }

    void createButtonFollowsTheBreakpoint()
    {
        QFETCH(int, width);
        QFETCH(bool, floating);
        PageUnderTest page(width);
        QVERIFY(page.loaded);
        QCOMPARE(page.shows("floatingNewTask"), floating);
        QCOMPARE(page.shows("newTaskButton"), !floating);
        QTRY_VERIFY(page.shows("taskRow_a"));
        QVERIFY(page.shows("taskRow_b"));
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    void rowsShowTheirTagsAndTheEmptyStateShowsPerFilter()
    {
        PageUnderTest page;
        QVERIFY(page.loaded);
        QTRY_VERIFY(page.shows("taskRow_a"));
        QVERIFY(!page.shows("emptyState"));

        page.fixture.controller->chooseFilter(int(TaskFilter::date));
        QTRY_VERIFY(page.shows("dateNavigator"));
        QTRY_VERIFY(page.item("nextDay")->isEnabled());
        // Steps from 3 to 4 March. The seeded task "later" is planned for that day, yet the empty
        // state is expected: the date filter reads its day through tasks.forDate, and seedWeek
        // fills tasks.all.
        page.fixture.tasksViewModel->showNextDate();
        QTRY_VERIFY(page.shows("emptyState"));
        QTRY_COMPARE(page.item("emptyTitle")->property("text").toString(), QStringLiteral("3月4日没有任务"));
        QCOMPARE(page.item("selectedDayLabel")->property("text").toString(), QStringLiteral("2025年3月4日"));
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    // The rows of the list change in place, so the view would keep its place in the list before.
    void aFilterChangeShowsTheNewListFromItsTop()
    {
        PageUnderTest page;
        QVERIFY(page.loaded);
        const QDate today = ViewModelFixture::today;
        // Adds 200 tasks to each of the two lists compared here, so that both are long enough to
        // scroll.
        for (int day = 1; day <= 200; ++day) {
            page.fixture.tasks.all.value
                << openTask(QStringLiteral("later%1").arg(day), today.addDays(day))
                << completedTask(QStringLiteral("done%1").arg(day), today.addDays(day), utcInstant(today));
        }
        page.fixture.reloadAll();
        page.fixture.controller->chooseFilter(int(TaskFilter::future));
        QTRY_VERIFY(page.shows("taskRow_later1"));
        // Scrolls to the end of the future list, so that a position carried over to the next list
        // would show.
        QMetaObject::invokeMethod(page.item("taskList"), "positionViewAtEnd");
        QTRY_VERIFY(page.showsInView("taskRow_later200"));

        page.fixture.controller->chooseFilter(int(TaskFilter::completed));
        // The completed list puts earlier days first, so the seeded "done" of today is its first
        // row, ahead of done1 to done200. If the position were kept, this row would be far above
        // the window.
        QTRY_VERIFY(page.showsInView("taskRow_done"));
        QVERIFY(page.showsInView("taskFilter"));
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    void aLoadFailureShowsTheRetryCard()
    {
        PageUnderTest page;
        QVERIFY(page.loaded);
        // Fails a single load. The stored value stays as it was, so the load started by the retry
        // button succeeds and brings the same rows back.
        page.fixture.tasks.all.failNext(QStringLiteral("database is locked"));
        await(page.fixture.tasksViewModel->refresh());
        QTRY_VERIFY(page.shows("errorCard"));
        QVERIFY(!page.shows("taskRow_a"));
        click(page.item("retryButton"));
        QTRY_VERIFY(page.shows("taskRow_a"));
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    // While a change runs, the page's controls that start one are off (the tasks' ticks, menus and
    // the create button), and on again after it.
    void aRunningChangeTurnsTheControlsOff_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("createButton");
        QTest::newRow("header button") << 900 << "newTaskButton";
        QTest::newRow("floating button") << 600 << "floatingNewTask";
    }

    void aRunningChangeTurnsTheControlsOff()
    {
        QFETCH(int, width);
        QFETCH(QString, createButton);
        PageUnderTest page(width);
        QVERIFY(page.loaded);
        QTRY_VERIFY(page.shows("taskRow_a"));
        const QList<QByteArray> controls{createButton.toLatin1(), "taskCheck_a", "taskMenu_a", "taskMenu_b"};
        // Holds the repository's answer to the next change, which keeps the change started by the
        // click on b's tick running while the controls are checked.
        auto held = page.fixture.tasks.saved.holdNext();
        click(page.item("taskCheck_b"));
        for (const QByteArray& name : controls) {
            QTRY_VERIFY2(!page.item(name.constData())->isEnabled(), name.constData());
        }
        // The last row is b, since the high priority of a puts it first. The repository's list
        // still has b open, so its row and menu are there again to be checked after the change.
        held->complete(page.fixture.controller->rows().last().task);
        for (const QByteArray& name : controls) {
            QTRY_VERIFY2(page.item(name.constData())->isEnabled(), name.constData());
        }
        // A single entry shows that the click on b was the one change that reached the repository.
        QCOMPARE(page.fixture.tasks.log, QStringList{QStringLiteral("setCompleted:b:true")});
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    void deleteDialogCancelledDeletesNothing()
    {
        PageUnderTest page;
        QVERIFY(page.loaded);
        QTRY_VERIFY(page.shows("taskRow_a"));
        click(page.item("taskMenu_a"));
        QObject* menu = page.popup("rowMenu");
        // A popup's opened property turns true once its enter transition has ended, so waiting for
        // it keeps the next click from landing on a menu that is still moving.
        QTRY_VERIFY(menu->property("opened").toBool());
        click(page.item("deleteTask"));
        QObject* dialog = page.popup("deleteTaskDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(page.item("confirmMessage")->property("text").toString(),
                 QStringLiteral("“剪辑第二期”将从本地工作台中删除。"));
        QTest::keyClick(page.harness.window(), Qt::Key_Escape);
        // A popup stays visible during its exit transition, so the end of the dialog is waited
        // for.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(page.fixture.tasks.log.isEmpty());
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    void editorChecksTheTitleAndCreatesWithEnter()
    {
        PageUnderTest page;
        QVERIFY(page.loaded);
        QTRY_VERIFY(page.shows("taskRow_a"));
        click(page.item("newTaskButton"));
        QObject* dialog = page.popup("taskEditor");
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto* title = page.item("taskTitleField");
        QTRY_VERIFY(title->hasActiveFocus());
        // Enter with an empty title must leave the dialog open with an error at the field, and
        // must create nothing: the log compared below holds just the later creation.
        QTest::keyClick(page.harness.window(), Qt::Key_Return);
        QCOMPARE(title->property("errorText").toString(), QStringLiteral("请输入任务名称"));
        QVERIFY(dialog->property("visible").toBool());

        // Typed with two spaces on each side. The repository receives "create:film", so the title
        // is trimmed on its way there.
        for (const char key : QByteArrayLiteral("  film  ")) {
            QTest::keyClick(page.harness.window(), key);
        }
        QTest::keyClick(page.harness.window(), Qt::Key_Return);
        QTRY_COMPARE(page.fixture.tasks.log, QStringList{QStringLiteral("create:film")});
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }

    void editorShowsTheTasksLinksAndAWholeLongTitle()
    {
        PageUnderTest page;
        QVERIFY(page.loaded);
        QTRY_VERIFY(page.shows("taskRow_a"));
        // With 130 characters the title would come back shorter if the field cut long titles.
        const QString longTitle = QString(130, QChar(u'长'));
        // A copy of row a, so the long title exists in the editor's task alone and the repository
        // keeps the old one.
        TaskItem task = page.fixture.controller->rows().first().task;
        task.title = longTitle;
        // Started without waiting, because the coroutine is still running while the dialog is
        // open; awaiting it here would block the test before it could press a key.
        Started<void> editing(page.fixture.controller->showTaskEditor(task));
        QObject* dialog = page.popup("taskEditor");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(page.item("taskTitleField")->property("text").toString(), longTitle);
        QCOMPARE(page.item("taskProjectChoiceText")->property("text").toString(), QStringLiteral("短视频系列"));
        QCOMPARE(page.item("taskContentChoiceText")->property("text").toString(), QStringLiteral("开箱视频"));
        QTRY_VERIFY(page.shows("taskMilestoneChoice"));
        QCOMPARE(page.item("taskMilestoneChoiceText")->property("text").toString(), QStringLiteral("第一季"));

        // Choosing "不属于项目" hides the milestone choice and drops the content of that project.
        auto* project = page.item("taskProjectChoice");
        project->forceActiveFocus();
        // The project choice stands at p1, and one step up reaches the entry for no project.
        QTest::keyClick(page.harness.window(), Qt::Key_Up);
        QCOMPARE(page.item("taskProjectChoiceText")->property("text").toString(), QStringLiteral("不属于项目"));
        QTRY_VERIFY(!page.shows("taskMilestoneChoice"));
        QCOMPARE(page.item("taskContentChoiceText")->property("text").toString(), QStringLiteral("不关联内容"));

        QTest::keyClick(page.harness.window(), Qt::Key_Escape);
        // Escape closes the dialog, which lets the editor's coroutine end. The empty log then
        // shows that the choices changed above were dropped and not saved.
        editing.result();
        QVERIFY(page.fixture.tasks.log.isEmpty());
        QVERIFY_NO_QML_WARNINGS(page.harness);
    }
};

CORVADI_TEST(TasksPageTest)
#include "tasks_page_test.moc"
