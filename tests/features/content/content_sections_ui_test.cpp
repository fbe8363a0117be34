/*
 * Drives the task section and the publication editors through real QML: each test loads a window
 * over the scripted objects, operates it by mouse or keyboard, and checks what is shown and what
 * reached the task log, the editors or the URL opener. The objects are declared before the
 * harness, so the harness is destroyed first and its bindings don't outlive what they read.
 * Results that arrive later are awaited with the QTRY macros before the next step relies on them.
 * Each test ends by requiring that QML gave no warnings.
 */
#include "content_sections_fixture.h"
#include "core/platform/plugin_registry.h"
#include "core/view_model/action_outcome.h"
#include "core/view_model/page_controller.h"
#include "features/projects/planning_pages.h"
#include "features/tasks/model/task_data_kind.h"
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using planning_pages::visibleItem;
using planning_pages::visibleItems;

namespace {

using Objects = ContentSectionsObjects;

// The two sections on their own in a window, with a web link and a file link below them, and the
// page's confirm dialog.
bool load(QmlHarness& harness, Objects& objects, int width = 900)
{
    // The window declares these properties as required, so they must be set before the load or its
    // creation fails. They point at members of `objects`, which has to outlive the window.
    harness.engine().setInitialProperties({{QStringLiteral("workflow"), QVariant::fromValue(&objects.workflow)},
                                           {QStringLiteral("editors"), QVariant::fromValue(&objects.publications)},
                                           {QStringLiteral("actions"), QVariant::fromValue(&objects.actions)},
                                           {QStringLiteral("confirmation"), QVariant::fromValue(&objects.confirmation)}});
    // The sections' properties are bound through the id, as in `window.workflow`: a bare
    // `workflow` there would name the section's own property and bind it to itself. `%1` takes the
    // width; 900 leaves the sections 868 after the margins, 600 leaves them 568.
    const QString document = QStringLiteral(
        "import QtQuick\n"
        "import Corvadi\n"
        "Window {\n"
        "    id: window\n"
        "    required property QtObject workflow\n"
        "    required property QtObject editors\n"
        "    required property QtObject actions\n"
        "    required property ConfirmationHost confirmation\n"
        "    width: %1; height: 2000\n"
        "    color: Theme.colors.background\n"
        "    Column {\n"
        "        x: 16; y: 16; width: parent.width - 32; spacing: 32\n"
        "        ContentTaskSection { width: parent.width; workflow: window.workflow; busy: window.actions.busy }\n"
        "        PlatformPublicationEditors { width: parent.width; editors: window.editors }\n"
        "        OriginalLinkText { objectName: \"webLink\"; width: parent.width; text: \"https://www.bilibili.com/video/BV1\" }\n"
        "        OriginalLinkText { objectName: \"fileLink\"; width: parent.width; text: \"file:///etc/passwd\" }\n"
        "    }\n"
        "    AppConfirmDialog { host: window.confirmation }\n"
        "}\n");
    return harness.load(document.arg(width).toUtf8()) && harness.show();
}

// Finds a visible item below one row or editor, since the same object names occur in each of them.
// A missing root, a missing item and a hidden item all give null, so a check that something is
// absent means little unless the root is known to exist.
QQuickItem* inside(QQuickItem* root, const QString& objectName)
{
    QQuickItem* found = root ? descendantItem(root, objectName) : nullptr;
    return found && found->isVisible() ? found : nullptr;
}

// A missing item gives a text of its own, so a comparison fails with a readable message instead of
// dereferencing null.
QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// The confirm dialog has a `dialogTitle` too, so the title's text tells which dialog is up. With
// no dialog open the text is "<missing>" and the answer is false.
bool productionDialogShown(QmlHarness& harness)
{
    return textOf(visibleItem(harness, QStringLiteral("dialogTitle"))) == QStringLiteral("创建制作任务");
}

} // namespace

// The content item page's task section and publication editors, hosted on their own.
class ContentSectionsUiTest : public QObject {
    Q_OBJECT

private slots:
    void theTaskRowsShowTheLinkedTasks()
    {
        Objects objects;
        QmlHarness harness;
        QVERIFY(load(harness, objects));
        QQuickItem* open = visibleItem(harness, QStringLiteral("content-task-t1"));
        QQuickItem* done = visibleItem(harness, QStringLiteral("content-task-t2"));
        QVERIFY(open && done);
        QVERIFY(!visibleItem(harness, QStringLiteral("contentTasksEmpty")));
        // The detail joins the task's day, the fixture's today, and its high priority.
        QCOMPARE(textOf(inside(open, QStringLiteral("contentTaskDetail"))), QStringLiteral("2025-03-03 · 高优先级"));
        QVERIFY(!inside(open, QStringLiteral("contentTaskTitle"))->property("font").value<QFont>().strikeOut());
        QVERIFY(inside(done, QStringLiteral("contentTaskTitle"))->property("font").value<QFont>().strikeOut());

        // Unticked, the completed task loses its strike once the tasks are read again.
        TaskItem reopened = objects.tasks.forContent.value.at(1);
        // The reread is answered from the scripted list, so the reopened task is put there before
        // the click. Its completion time goes with the flag, so that the two agree.
        reopened.isCompleted = false;
        reopened.completedAt.reset();
        objects.tasks.forContent.value[1] = reopened;
        click(inside(done, QStringLiteral("contentTaskCheck")));
        QTRY_COMPARE(objects.taskWrites(), QStringList{"setCompleted:t2:false"});
        // The row is looked up anew on each try, because the reread may replace the row that
        // `done` points to.
        QTRY_VERIFY(!inside(visibleItem(harness, QStringLiteral("content-task-t2")), QStringLiteral("contentTaskTitle"))
                         ->property("font").value<QFont>().strikeOut());
        // One tick gives one announcement; 2 would mean that the same change was told twice.
        QCOMPARE(objects.announcementsOf(taskDataKind), 1);

        // Without tasks the section says so.
        objects.tasks.forContent.value.clear();
        // The list was emptied without any announcement, so the section learns of it through this
        // load.
        await(objects.viewModel.load());
        QTRY_VERIFY(visibleItem(harness, QStringLiteral("contentTasksEmpty")));
        QVERIFY(!visibleItem(harness, QStringLiteral("content-task-t1")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void creatingProductionTasksInTheDialog()
    {
        Objects objects;
        QmlHarness harness;
        QVERIFY(load(harness, objects));
        click(visibleItem(harness, QStringLiteral("create-production-tasks")));
        QTRY_VERIFY(productionDialogShown(harness));
        QCOMPARE(visibleItems(harness, QStringLiteral("productionStepCheck")).size(), 4);
        // The date starts at the fixture's today, and the milestone field below is there because
        // the item's project has milestones.
        QCOMPARE(textOf(visibleItem(harness, QStringLiteral("productionTaskDateText"))), QStringLiteral("2025-03-03"));
        QVERIFY(visibleItem(harness, QStringLiteral("production-task-milestone")));

        // Two steps unticked: the button counts the rest.
        click(visibleItems(harness, QStringLiteral("productionStepCheck")).at(0));
        // Steps 0 and 2 of the four are now off, which leaves 4 - 2 = 2 on. Steps 1 and 3 are the
        // "录制" and "发布" that `createMany` logs further down.
        click(visibleItems(harness, QStringLiteral("productionStepCheck")).at(2));
        QTRY_COMPARE(textOf(visibleItem(harness, QStringLiteral("dialogPrimary"))), QStringLiteral("创建 2 个任务"));

        // Without a milestone the dialog stays open with its message.
        click(visibleItem(harness, QStringLiteral("dialogPrimary")));
        QTRY_COMPARE(textOf(visibleItem(harness, QStringLiteral("productionMilestoneError"))),
                     QStringLiteral("当前项目使用里程碑管理进度，请先选择任务所属里程碑。"));
        // The milestone is checked before anything is written, so the refused attempt leaves no
        // entry in the log.
        QVERIFY(objects.taskWrites().isEmpty());
        // The milestone is chosen on the editor directly, without its picker; the message going
        // away shows that the dialog follows the editor.
        objects.workflow.productionTasks()->editor()->chooseMilestone(QStringLiteral("m1"));
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("productionMilestoneError")));

        // A spy counts only signals emitted after its construction. Made here, it leaves out the
        // refused attempt and is in place before the click that succeeds.
        QSignalSpy finished(&objects.actions, &PageController::actionFinished);
        click(visibleItem(harness, QStringLiteral("dialogPrimary")));
        QTRY_VERIFY(!productionDialogShown(harness));
        QTRY_COMPARE(objects.taskWrites(), QStringList{"createMany:录制,发布"});
        // The outcome carries the notice the page shows.
        QTRY_COMPARE(finished.count(), 1);
        // The first index picks the emission, the second its first argument.
        QCOMPARE(finished.at(0).at(0).value<ActionOutcome>().successText, QStringLiteral("已创建 2 个制作任务。"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void untickingEveryStepDisablesCreating()
    {
        // Without a project the dialog has no milestone field, so the number of ticked steps alone
        // is at issue here.
        Objects objects(std::nullopt);
        QmlHarness harness;
        QVERIFY(load(harness, objects, 600));
        click(visibleItem(harness, QStringLiteral("create-production-tasks")));
        QTRY_VERIFY(productionDialogShown(harness));
        QVERIFY(!visibleItem(harness, QStringLiteral("production-task-milestone")));
        // The tiles stay while their check boxes are toggled.
        const QList<QQuickItem*> checks = visibleItems(harness, QStringLiteral("productionStepCheck"));
        QCOMPARE(checks.size(), 4);
        for (int step = 0; step < 4; ++step) {
            click(checks.at(step));
            // The count falls with each click: step 0 leaves 3 - 0 = 3 tasks, step 3 leaves 3 - 3
            // = 0. Waiting for the text makes sure that one click has taken effect before the
            // next.
            QTRY_COMPARE(textOf(visibleItem(harness, QStringLiteral("dialogPrimary"))),
                         QStringLiteral("创建 %1 个任务").arg(3 - step));
        }
        // At 0 the button stays visible but disabled, so the dialog is left with Escape.
        QTRY_VERIFY(!visibleItem(harness, QStringLiteral("dialogPrimary"))->isEnabled());
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        QTRY_VERIFY(!productionDialogShown(harness));
        QVERIFY(objects.taskWrites().isEmpty());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Deleting asks first; Escape deletes nothing, "删除" deletes.
    void deletingATaskAsksFirst()
    {
        Objects objects;
        QmlHarness harness;
        QVERIFY(load(harness, objects));
        // Escape comes first, while the task is still there to be deleted in the second pass. The
        // log is read once after both passes, so the single `remove:t1` also shows that Escape
        // removed nothing.
        for (const bool confirm : {false, true}) {
            click(visibleItem(harness, QStringLiteral("content-task-menu-t1")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("contentTaskDelete")));
            click(visibleItem(harness, QStringLiteral("contentTaskDelete")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("confirmMessage")));
            QCOMPARE(textOf(visibleItem(harness, QStringLiteral("confirmMessage"))),
                     QStringLiteral("确定删除这个任务吗？\n删除后无法恢复。"));
            if (confirm) {
                click(visibleItem(harness, QStringLiteral("dialogPrimary")));
            } else {
                QTest::keyClick(harness.window(), Qt::Key_Escape);
            }
            // The dialog has to be gone before the next pass clicks the row's menu beneath it.
            QTRY_VERIFY(!visibleItem(harness, QStringLiteral("confirmMessage")));
        }
        QTRY_COMPARE(objects.taskWrites(), QStringList{"remove:t1"});
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void thePublicationEditorsFollowTheirSwitches()
    {
        Objects objects;
        QmlHarness harness;
        QVERIFY(load(harness, objects));
        QCOMPARE(visibleItems(harness, QStringLiteral("publicationSwitch")).size(), 4);
        // The number in the name is the editor's position among the four platforms. The item has
        // publications for 0 and 3, so those start switched on and 2 starts off.
        QQuickItem* douyin = visibleItem(harness, QStringLiteral("publicationEditor0"));
        QQuickItem* wechat = visibleItem(harness, QStringLiteral("publicationEditor2"));
        QQuickItem* bilibili = visibleItem(harness, QStringLiteral("publicationEditor3"));
        QCOMPARE(textOf(inside(douyin, QStringLiteral("publicationPlatform"))), QStringLiteral("抖音"));
        // The link field is shown only while the platform is on, so the checks below use it as the
        // sign of the switch's state.
        QVERIFY(inside(douyin, QStringLiteral("publicationLink")));
        // This publication has a planned time but no actual one, so there is nothing to clear and
        // the text says it is unset.
        QVERIFY(!inside(douyin, QStringLiteral("actualTimeClear")));
        QCOMPARE(textOf(inside(douyin, QStringLiteral("actualTimeText"))), QStringLiteral("未设置"));
        QVERIFY(!inside(wechat, QStringLiteral("publicationLink")));

        // A platform with a planned time only switches off at once; on again, it shows it again.
        click(inside(douyin, QStringLiteral("publicationSwitch")));
        QTRY_VERIFY(!inside(douyin, QStringLiteral("publicationLink")));
        QVERIFY(!visibleItem(harness, QStringLiteral("confirmMessage")));
        click(inside(douyin, QStringLiteral("publicationSwitch")));
        // The clear button needs a time to clear, so its return shows that the planned time
        // outlasted the switching off.
        QTRY_VERIFY(inside(douyin, QStringLiteral("plannedTimeClear")));

        // One with a link asks; "取消" keeps it on, "确认删除" switches it off.
        for (const bool confirm : {false, true}) {
            // Cancelling must come first: it leaves the switch on, so the second pass can click it
            // off again and confirm.
            click(inside(bilibili, QStringLiteral("publicationSwitch")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("confirmMessage")));
            QCOMPARE(textOf(visibleItem(harness, QStringLiteral("dialogTitle"))), QStringLiteral("删除Bilibili发布记录？"));
            // `QStringLiteral` takes only a literal, so the name chosen at run time is converted
            // with `fromLatin1`.
            click(visibleItem(harness, QString::fromLatin1(confirm ? "dialogPrimary" : "dialogCancel")));
            QTRY_VERIFY(!visibleItem(harness, QStringLiteral("confirmMessage")));
            // The switch on screen and the editor behind it are both compared, since a cancelled
            // change must leave the two in agreement.
            QCOMPARE(inside(bilibili, QStringLiteral("publicationSwitch"))->property("checked").toBool(), !confirm);
            QCOMPARE(objects.publications.editor(ContentPlatform::bilibili).isEnabled(), !confirm);
        }

        // The page's save checks the links: the field shows the error.
        objects.publications.editor(ContentPlatform::douyin).setLink(QStringLiteral("ftp://x"));
        QVERIFY(!objects.publications.validateLinks());
        QTRY_COMPARE(inside(douyin, QStringLiteral("publicationLink"))->property("errorText").toString(),
                     QStringLiteral("请输入有效的 http/https 链接"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // A time is a day and then an hour and minute; dismissing the time keeps the value.
    void pickingATime()
    {
        Objects objects;
        QmlHarness harness;
        QVERIFY(load(harness, objects));
        QQuickItem* douyin = visibleItem(harness, QStringLiteral("publicationEditor0"));
        // The item gives this platform no actual time, so the text starts as unset.
        const QString before = textOf(inside(douyin, QStringLiteral("actualTimeText")));
        for (const bool confirm : {false, true}) {
            click(inside(douyin, QStringLiteral("actualTimePick")));
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("day_2025-03-05")));
            click(visibleItem(harness, QStringLiteral("day_2025-03-05")));
            // Choosing the day doesn't finish the pick: the hour and minute are asked next, and
            // Return accepts them while Escape dismisses them.
            QTRY_VERIFY(visibleItem(harness, QStringLiteral("timePickerHour")));
            QTest::keyClick(harness.window(), confirm ? Qt::Key_Return : Qt::Key_Escape);
            QTRY_VERIFY(!visibleItem(harness, QStringLiteral("timePickerHour")));
        }
        QVERIFY(before != textOf(inside(douyin, QStringLiteral("actualTimeText"))));
        // Only the day is compared, because the test accepts the offered hour and minute without
        // setting them.
        QVERIFY(textOf(inside(douyin, QStringLiteral("actualTimeText"))).startsWith(QStringLiteral("2025-03-05 ")));
        click(inside(douyin, QStringLiteral("actualTimeClear")));
        QTRY_COMPARE(textOf(inside(douyin, QStringLiteral("actualTimeText"))), QStringLiteral("未设置"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Only the web address opens; the file link stays text.
    void onlyAWebLinkOpens()
    {
        Objects objects;
        QmlHarness harness;
        auto browser = std::make_unique<RecordingOpener>();
        // The reference is taken before the pointer is moved away. Moving a `unique_ptr` leaves
        // the object where it is, so `seen` stays valid as long as its new owner keeps the opener.
        RecordingOpener& seen = *browser;
        PluginRegistry::of(harness.engine()).registerUrlOpener(std::move(browser));
        QVERIFY(load(harness, objects));
        QVERIFY(visibleItem(harness, QStringLiteral("webLink"))->property("openable").toBool());
        QVERIFY(!visibleItem(harness, QStringLiteral("fileLink"))->property("openable").toBool());
        // The file link is clicked first, and the whole list is compared afterwards: exactly one
        // address shows that this click opened nothing and that the web link opened once.
        click(visibleItem(harness, QStringLiteral("fileLink")));
        click(visibleItem(harness, QStringLiteral("webLink")));
        QTRY_COMPARE(seen.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.bilibili.com/video/BV1"))});
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(ContentSectionsUiTest)

#include "content_sections_ui_test.moc"
