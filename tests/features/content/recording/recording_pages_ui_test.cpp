/*
 * Runs the real QML pages in a window and checks what a user sees and can press: the teleprompter
 * panel, the recording page and the settings section. The panel runs on a plain engine against
 * PanelHost; the others are loaded into a QmlHarness with RecordingObjects behind them. Elements
 * are found by object name, driven by clicks and keys, and judged by their properties, the view
 * model's state and the updates logged by the fake repository. Results that arrive through the
 * event loop are waited for with QTRY macros, and direct checks are used where the effect is
 * expected at once.
 */
#include "core/feedback/ostrel_notice.h"
#include "core/platform/engine_bootstrap.h"
#include "recording_pages.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

using namespace recording_pages;

namespace {

QQuickWindow* rootWindow(QQmlApplicationEngine& engine)
{
    const QList<QObject*> roots = engine.rootObjects();
    // Null when nothing was loaded, so the caller's check fails before the window is used.
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}

template <typename T = QQuickItem>
T* item(QQuickWindow* window, const QString& name)
{
    // Searches the QObject children at every depth by objectName and gives null when there is no
    // match, so wait for an element that may not be there yet before using it.
    return window->findChild<T*>(name);
}

// The page shown, its view model taken through the permissions to the prepared camera.
bool showCamera(QmlHarness& harness, RecordingObjects& objects)
{
    // The page is on screen before the visit starts, so it follows the view model through its
    // states instead of opening on the last one.
    if (!load(harness, recordingPageDocument(), objects) || !harness.show()) {
        return false;
    }
    await(objects.viewModel->load());
    await(objects.viewModel->retry());
    // The state is already reached here, but the camera layout may still have to be created, so
    // the event loop runs until it is found or the wait times out.
    return QTest::qWaitFor([&harness] { return harness.find(QStringLiteral("recordingCamera")) != nullptr; });
}

} // namespace

class RecordingPagesUiTest : public QObject {
    Q_OBJECT

private slots:
    // The panel's page takes the focus and answers its shortcuts; script and title stay plain text.
    void thePanelPageAndItsShortcuts()
    {
        QQmlApplicationEngine engine;
        QStringList warnings;
        // Connected before PanelHost is made, because its constructor starts the panel and loading
        // can already give warnings.
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&warnings](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) {
                warnings << error.toString();
            }
        });
        PanelHost host(engine, sessionMap());
        QQuickWindow* window = rootWindow(engine);
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(item(window, QStringLiteral("teleprompterWindowPage")));
        // The shortcuts below are sent to the window and reach the item with the focus, so the
        // page must have it first.
        QTRY_VERIFY(item(window, QStringLiteral("teleprompterWindowPage"))->hasActiveFocus());

        // The fixture's title holds an <i> tag and its script a <b> tag. Text's default format
        // would detect and render them; plain text shows them as typed.
        for (const QString& name : {QStringLiteral("teleprompter-window-title"), QStringLiteral("teleprompterScript")}) {
            QCOMPARE(item(window, name)->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(item(window, QStringLiteral("teleprompter-window-title"))->property("text").toString(),
                 QStringLiteral("十分钟口播 <i>第 3 期</i>"));

        QQuickItem* speedSlider = item(window, QStringLiteral("teleprompter-scroll-speed"));
        QQuickItem* sizeSlider = item(window, QStringLiteral("teleprompter-font-size"));
        // Each press adds 4 to the session's speed: 36, 40, 44.
        QTest::keyClick(window, Qt::Key_Up);
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(speedSlider->property("value").toDouble(), 44.0);
        // One step of 2 on the session's size of 40.
        QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(sizeSlider->property("value").toDouble(), 42.0);
        // The icon names the next action: "pause" while the script runs, "play_arrow" once R has
        // stopped it.
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(item(window, QStringLiteral("teleprompter-play-pause"))->property("iconName").toString(),
                 QStringLiteral("pause"));
        QTest::keyClick(window, Qt::Key_R);
        QCOMPARE(item(window, QStringLiteral("teleprompter-play-pause"))->property("iconName").toString(),
                 QStringLiteral("play_arrow"));
        QTest::keyClick(window, Qt::Key_Escape);
        // The call reaches the host over the channel, so it is waited for. The host only logs
        // "close", which leaves the window open for the next step.
        QTRY_COMPARE(host.calls, QStringList{"close"});

        click(item(window, QStringLiteral("teleprompterClickThroughSwitch")));
        QTRY_COMPARE(host.calls, (QStringList{"close", "setClickThrough"}));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    // On the desktop the page ends at the iPhone-only notice; its back button and Escape close the
    // route.
    void theRecordingPageOnTheDesktop_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("back button") << false;
        QTest::newRow("Escape") << true;
    }

    void theRecordingPageOnTheDesktop()
    {
        QFETCH(bool, byEscape);
        // Made first, so the page goes before its view models.
        RecordingObjects objects(std::make_unique<UnsupportedRecordingService>());
        QmlHarness harness;
        QVERIFY(load(harness, recordingPageDocument(), objects));
        QVERIFY(harness.show());
        // load() has not been called yet, so the page must show its loading view.
        QVERIFY(harness.find(QStringLiteral("recordingLoading")));
        await(objects.viewModel->load());
        QTRY_VERIFY(harness.find(QStringLiteral("recordingUnsupported")));
        if (byEscape) {
            QTest::keyClick(harness.window(), Qt::Key_Escape);
        } else {
            click(harness.find<QQuickItem>(QStringLiteral("recordingUnsupportedBack")));
        }
        // Checked without waiting: either way out sets the window's `closed` within the key press
        // or click itself.
        QVERIFY(harness.window()->property("closed").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // With a backend that can record: the camera layout, its quick adjustments, and "设为默认",
    // which stores the page's working copy with the countdown taken over from the loaded values.
    void theCameraLayoutSavesItsWorkingCopyAsDefaults()
    {
        // Made first, so the page goes before its view models.
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        QmlHarness harness;
        // Scripted before the visit loads it, and checked twice below: in the stored defaults and
        // as the first number of the countdown.
        objects.preferences.current.value.countdownSeconds = 10;
        QVERIFY(showCamera(harness, objects));

        click(harness.find<QQuickItem>(QStringLiteral("teleprompter-font-size-plus")));
        QCOMPARE(harness.find(QStringLiteral("teleprompter-font-size-value"))->property("text").toString(),
                 QStringLiteral("42"));
        click(harness.find<QQuickItem>(QStringLiteral("teleprompter-display-settings")));
        QTRY_VERIFY(harness.find<QQuickItem>(QStringLiteral("save-teleprompter-defaults")));
        click(harness.find<QQuickItem>(QStringLiteral("save-teleprompter-defaults")));
        // The update is logged as soon as the repository is called; the notice comes after its
        // answer and is waited for on its own.
        QTRY_COMPARE(objects.preferences.updates.size(), 1);
        QCOMPARE(objects.preferences.updates.constFirst().fontSize, 42.0);
        QCOMPARE(objects.preferences.updates.constFirst().countdownSeconds, 10);
        NoticeQueue& notices = EngineBootstrap::of(&harness.engine()).notices();
        QTRY_COMPARE(notices.message(), QStringLiteral("提词器默认设置已保存。"));

        // During the countdown the back button asks first; "继续拍摄" keeps counting.
        click(harness.find<QQuickItem>(QStringLiteral("recording-main-control")));
        QCOMPARE(objects.viewModel->state(), RecordingViewState::countdown);
        QCOMPARE(harness.find(QStringLiteral("recording-countdown"))->property("text").toString(),
                 QStringLiteral("10"));
        // The dialog exists while closed, so one pointer serves for both questions.
        QObject* exitDialog = harness.find(QStringLiteral("recordingExitDialog"));
        click(harness.find<QQuickItem>(QStringLiteral("close-recording-mode")));
        QTRY_VERIFY(exitDialog->property("opened").toBool());
        QCOMPARE(exitDialog->property("title").toString(), QStringLiteral("放弃本次拍摄？"));
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("dialogCancel"))->property("text").toString(),
                 QStringLiteral("继续拍摄"));
        click(harness.find<QQuickItem>(QStringLiteral("dialogCancel")));
        // Waits until the dialog has left the screen, not just until it starts to close, before
        // Escape is pressed for the second question.
        QTRY_VERIFY(!exitDialog->property("visible").toBool());
        QCOMPARE(objects.viewModel->state(), RecordingViewState::countdown);
        QVERIFY(!harness.window()->property("closed").toBool());

        // Escape asks the same question; "放弃" drops the countdown and leaves.
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        QTRY_VERIFY(exitDialog->property("opened").toBool());
        click(harness.find<QQuickItem>(QStringLiteral("dialogPrimary")));
        // Leaving follows the dropping of the session, so it is waited for; the timer count then
        // shows that the countdown did not outlive the page.
        QTRY_VERIFY(harness.window()->property("closed").toBool());
        QCOMPARE(objects.clock.activeTimers(), 0);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The main control is a button of its own making: focused, Return presses it.
    void returnPressesTheMainControl()
    {
        RecordingObjects objects(std::make_unique<FakeRecordingService>());
        QmlHarness harness;
        QVERIFY(showCamera(harness, objects));
        auto* mainControl = harness.find<QQuickItem>(QStringLiteral("recording-main-control"));
        // Key events go to the item with the active focus, so Return would not reach the control
        // without this.
        mainControl->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(mainControl->hasActiveFocus());
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(objects.viewModel->state(), RecordingViewState::countdown);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // A failure shows its sentence over one row of buttons of one height and centre line, centred
    // in the window; "重试" loads again and "返回" closes the route.
    void theFailureViewAndItsWayBack()
    {
        // Made first, so the page goes before its view models.
        RecordingObjects objects(std::make_unique<UnsupportedRecordingService>());
        // The item is there but has no script. That ends in the general failure with a retry, not
        // in the unsupported notice, although the backend is the unsupported one.
        objects.contents.byId.value->script.reset();
        QmlHarness harness;
        QVERIFY(load(harness, recordingPageDocument(), objects));
        QVERIFY(harness.show());
        await(objects.viewModel->load());
        QTRY_VERIFY(harness.find(QStringLiteral("recordingFailure")));
        QCOMPARE(harness.find(QStringLiteral("recordingFailureText"))->property("text").toString(),
                 QStringLiteral("拍摄模式发生错误，请重试。"));

        auto* back = harness.find<QQuickItem>(QStringLiteral("recordingFailureBack"));
        auto* retry = harness.find<QQuickItem>(QStringLiteral("recordingRetry"));
        // Each bounding rectangle is in its item's own coordinates; mapped to the scene, the two
        // buttons can be compared with each other and with the window.
        const QRectF backBox = back->mapRectToScene(back->boundingRect());
        const QRectF retryBox = retry->mapRectToScene(retry->boundingRect());
        QCOMPARE(backBox.height(), retryBox.height());
        QCOMPARE(backBox.center().y(), retryBox.center().y());
        QVERIFY(backBox.right() < retryBox.left());
        auto* content = harness.find<QQuickItem>(QStringLiteral("recordingFailureContent"));
        const QRectF contentBox = content->mapRectToScene(content->boundingRect());
        // One pixel of tolerance for rounding: in a window 760 high the centre may lie between 379
        // and 381.
        QVERIFY(qAbs(contentBox.center().y() - harness.window()->height() / 2.0) <= 1);

        // The first load has already read the item, so the retry is measured as one read more than
        // before.
        const int readsBefore = objects.contents.byId.calls;
        click(retry);
        QTRY_COMPARE(objects.contents.byId.calls, readsBefore + 1);
        // The script is still missing, so the second load fails as well. The back button is looked
        // up again, since the view may have been rebuilt in between.
        QTRY_VERIFY(harness.find(QStringLiteral("recordingFailure")));
        click(harness.find<QQuickItem>(QStringLiteral("recordingFailureBack")));
        QVERIFY(harness.window()->property("closed").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The section shows the loaded values, edits its copy and saves it with a notice.
    void theSettingsSection()
    {
        // Made first, so the page goes before its view models.
        RecordingObjects objects(std::make_unique<UnsupportedRecordingService>());
        QmlHarness harness;
        QVERIFY(load(harness, settingsSectionDocument(), objects));
        QVERIFY(harness.show());
        QTRY_VERIFY(harness.find(QStringLiteral("teleprompterScrollSpeedSettingValue")));
        // The fixture sets no speed, so 36 is the default of the preferences struct, shown with
        // its unit.
        QCOMPARE(harness.find(QStringLiteral("teleprompterScrollSpeedSettingValue"))->property("text").toString(),
                 QStringLiteral("36 px/s"));
        // Saved without an edit: an unchanged copy is still stored and still gives the notice.
        click(harness.find<QQuickItem>(QStringLiteral("save-teleprompter-settings")));
        QTRY_COMPARE(objects.preferences.updates.size(), 1);
        QTRY_COMPARE(EngineBootstrap::of(&harness.engine()).notices().message(),
                     QStringLiteral("提词器默认设置已保存。"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

// As this source file declares a Q_OBJECT class, its moc output is included below the class.
CORVADI_TEST(RecordingPagesUiTest)
#include "recording_pages_ui_test.moc"
