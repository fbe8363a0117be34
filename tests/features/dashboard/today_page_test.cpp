/*
 * Checks the Today page from the outside: a test opens a SignedInWindow, waits for the page's view
 * model to finish a load that holds tasks, and then compares visible QML items, found by object
 * name, with fixed expectations or with the controller's own state. Keys, drags and clicks go to
 * the shown window, so the whole way from input to controller to screen is covered. open() has to
 * succeed before loaded() or todayController() is called, because both reach through the router's
 * shell to the page on top of the Today branch. Each test ends by requiring that the QML engine
 * gave no warnings.
 */
#include "core/router/app_router.h"
#include "core/router/route_entry.h"
#include "core/router/route_stack.h"
#include "core/router/shell_branch.h"
#include "core/router/shell_navigation.h"
#include "features/dashboard/presentation/today_page_controller.h"
#include "signed_in_window.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// Valid only while the Today page is on top of its branch: the cast yields null for a controller
// of another type.
TodayPageController& todayController(SignedInWindow& window)
{
    return *qobject_cast<TodayPageController*>(window.router().shell()->branch(ShellBranch::Today).top()->controller());
}

// The page has shown the creator-week day once its load is through.
bool loaded(SignedInWindow& window)
{
    // Not loading is not enough by itself, as it also holds for an idle page whose overview is
    // still empty. The wait therefore asks for at least one task too, which means it can only
    // succeed with seeded data that has tasks.
    const TodayViewModel& today = *todayController(window).viewModel();
    return QTest::qWaitFor([&today] { return !today.isLoading() && !today.overview().tasks().isEmpty(); });
}

QString textOf(SignedInWindow& window, const QString& objectName)
{
    // The marker keeps a missing label apart from an empty one. It also lets QTRY_COMPARE go on
    // polling until the label appears, and shows up in the failure output if it never does.
    QQuickItem* item = window.visibleItem(objectName);
    return item ? item->property("text").toString() : QStringLiteral("<hidden>");
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table for the test
// of the same name.
class TodayPageTest : public QObject {
    Q_OBJECT

private slots:
    // Below 720 the add button floats; from 720 it stands in the header. Project cards take one,
    // two or three columns of the page's width.
    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("headerButton");
        QTest::addColumn<int>("columns");
        // 719 and 720 pin the button's switch to a single pixel. Both expect one column, so the
        // column count does not change together with the button.
        QTest::newRow("600") << 600 << false << 1;
        QTest::newRow("719") << 719 << false << 1;
        QTest::newRow("720") << 720 << true << 1;
        QTest::newRow("900") << 900 << true << 2;
        QTest::newRow("1300") << 1300 << true << 3;
    }

    void layoutFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, headerButton);
        QFETCH(int, columns);

        SignedInWindow window;
        QVERIFY(window.open(width));
        QVERIFY2(loaded(window), qPrintable(window.harness().warnings().join(u'\n')));
        // The two checks together demand exactly one add button: at 719 the header button must be
        // absent and the floating one visible, at 720 the reverse.
        QCOMPARE(window.visibleItem(QStringLiteral("todayNewTaskButton")) != nullptr, headerButton);
        QCOMPARE(window.visibleItem(QStringLiteral("todayNewTaskFab")) != nullptr, !headerButton);
        QQuickItem* grid = window.visibleItem(QStringLiteral("todayProjects"));
        QVERIFY(grid);
        QCOMPARE(grid->property("columns").toInt(), columns);
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    void showsTheSeededDay()
    {
        SignedInWindow window;
        QVERIFY(window.open(1300));
        QVERIFY2(loaded(window), qPrintable(window.harness().warnings().join(u'\n')));
        // textOf looks the label up again on each try, so a label that is made or filled shortly
        // after the load still passes.
        QTRY_COMPARE(textOf(window, QStringLiteral("todayOverdueCountLabel")), QStringLiteral("2"));
        QTRY_COMPARE(textOf(window, QStringLiteral("todayPendingCountLabel")), QStringLiteral("4"));
        QTRY_COMPARE(textOf(window, QStringLiteral("todayCompletedCountLabel")), QStringLiteral("1"));
        QTRY_COMPARE(textOf(window, QStringLiteral("todayRecordingCountLabel")), QStringLiteral("2"));
        QTRY_COMPARE(textOf(window, QStringLiteral("todayPublishingCountLabel")), QStringLiteral("1"));
        TodayPageController& controller = todayController(window);
        const QList<TodayContentRow>& recording = controller.recordingModel()->items();
        // Found by title and not by index, so the order of the two recording rows stays free to
        // change.
        const auto firstEpisode = std::find_if(recording.cbegin(), recording.cend(), [](const TodayContentRow& row) {
            return row.title == QStringLiteral("城市漫游第一集：外滩的清晨");
        });
        QVERIFY(firstEpisode != recording.cend());
        QCOMPARE(firstEpisode->platforms, QStringLiteral("抖音、小红书"));
        QCOMPARE(controller.upcomingModel()->items().constFirst().detail, QStringLiteral("后天 · 春日城市漫游 Vlog"));
        // Four parts joined by " · ". The long last part is expected in full, so any shortening
        // for display has to happen in the view and not in the model.
        QCOMPARE(controller.pendingTaskModel()->items().at(1).detail,
                 QStringLiteral("中 · 降噪耳机横评 · 场景对比测试 · "
                                "降噪耳机横评：五款旗舰在地铁、办公室和健身房三个场景下的真实表现对比（附详细数据与选购建议）"));
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    // F5 and Ctrl+R sync (the cloud is out of reach, so the pass fails) and still reload.
    void keysRefresh_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5);
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R);
    }

    void keysRefresh()
    {
        QFETCH(QKeySequence, keys);
        SignedInWindow window;
        QVERIFY(window.open(1300));
        QVERIFY2(loaded(window), qPrintable(window.harness().warnings().join(u'\n')));
        TodayPageController& controller = todayController(window);
        QSignalSpy changes(&controller, &TodayPageController::changed);
        QTest::keySequence(window.harness().window(), keys);
        // Checked without waiting: the key press itself has to raise the flag. The polling check
        // after it then waits for the failed sync and the reload to end.
        QVERIFY(controller.isRefreshing());
        QTRY_VERIFY(!controller.isRefreshing());
        // A failed sync must leave the page's groups on screen.
        QVERIFY(window.visibleItem(QStringLiteral("todayGroups")));
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    // Dragging the content down past the top and letting go refreshes.
    void pullingRefreshes()
    {
        SignedInWindow window;
        QVERIFY(window.open(900));
        QVERIFY2(loaded(window), qPrintable(window.harness().warnings().join(u'\n')));
        TodayPageController& controller = todayController(window);
        QQuickWindow* shown = window.harness().window();
        // Waits for a task row, so that the drag starts on content that has been laid out.
        QTRY_VERIFY(window.visibleItem(QStringLiteral("todayTaskCheck")));
        QPoint at(450, 200);
        QTest::mousePress(shown, Qt::LeftButton, {}, at);
        // Twenty moves of 10 pixels take the pointer from y 200 to y 400, a gradual drag instead
        // of one jump.
        for (int step = 0; step < 20; ++step) {
            at.ry() += 10;
            QTest::mouseMove(shown, at);
        }
        // Looked for before the release, because the indicator has to show while the button is
        // still held down.
        QVERIFY(window.visibleItem(QStringLiteral("todayScrollerPullToRefresh")));
        QTest::mouseRelease(shown, Qt::LeftButton, {}, at);
        // Letting go has to start the refresh at once; only its end is polled for.
        QVERIFY(controller.isRefreshing());
        QTRY_VERIFY(!controller.isRefreshing());
        QTRY_VERIFY(!window.visibleItem(QStringLiteral("todayScrollerPullToRefresh")));
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    // "删除" in a row's menu asks the controller's question in the page's dialog; while it asks,
    // the page is busy and every task control is off. Escape keeps the task; "删除" deletes it.
    void deletingAsksInThePageDialog()
    {
        SignedInWindow window;
        QVERIFY(window.open(1300));
        QVERIFY2(loaded(window), qPrintable(window.harness().warnings().join(u'\n')));
        TodayPageController& controller = todayController(window);
        // Reads the controls afresh on each call, since rows may be rebuilt by a reload. An empty
        // list contains neither true nor false, which is why the test first waits for at least one
        // control.
        const auto controlsOn = [&window] {
            QList<bool> enabled;
            for (QQuickItem* check : window.harness().visibleItems(QStringLiteral("todayTaskCheck"))) {
                enabled << check->isEnabled();
            }
            return enabled;
        };
        // The rows are made when the window next lays out.
        QTRY_VERIFY(!controlsOn().isEmpty());
        QVERIFY(!controlsOn().contains(false));

        // Cancelling comes first because it leaves the day unchanged. In the other order the
        // Escape pass would find one overdue task where it expects 2.
        for (bool confirm : {false, true}) {
            click(window.visibleItem(QStringLiteral("todayTaskMenuButton")));
            QTRY_VERIFY(window.visibleItem(QStringLiteral("todayTaskDelete")));
            click(window.visibleItem(QStringLiteral("todayTaskDelete")));
            QTRY_VERIFY(window.visibleItem(QStringLiteral("confirmMessage")));
            // Compared while the question is open, so the dialog must show the controller's own
            // message.
            QCOMPARE(textOf(window, QStringLiteral("confirmMessage")), controller.confirmation()->question().message);
            QVERIFY(controller.isBusy());
            QVERIFY(!controlsOn().contains(true));
            if (confirm) {
                click(window.visibleItem(QStringLiteral("dialogPrimary")));
            } else {
                QTest::keyClick(window.harness().window(), Qt::Key_Escape);
            }
            QTRY_VERIFY(!window.visibleItem(QStringLiteral("confirmMessage")));
            // The count is read only after the controller is idle again. Without this wait the
            // Escape pass could see its "2" before the answer had been dealt with.
            QTRY_VERIFY(!controller.isBusy());
            // Confirming takes the count from 2 to 1, so the row whose menu was opened has to be
            // an overdue one.
            QTRY_COMPARE(textOf(window, QStringLiteral("todayOverdueCountLabel")),
                         confirm ? QStringLiteral("1") : QStringLiteral("2"));
            QTRY_VERIFY(!controlsOn().contains(false));
        }
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
CORVADI_TEST(TodayPageTest)
#include "today_page_test.moc"
