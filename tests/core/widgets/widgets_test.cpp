/*
 * Loads small QML windows, from inline source or the ComponentGallery.qml fixture, and checks how
 * the shared controls are laid out, painted, focused, pressed by key and created on demand. Each
 * test owns one QmlHarness, finds items by objectName and compares positions in scene coordinates.
 * Tests that send keys or mouse events, or grab an image, show the window first. Results that may
 * take a layout pass or a transition are polled with the QTRY_ macros, while a plain comparison
 * demands that the change is there at once. Expected colours come from the light token set, so
 * those tests depend on the light theme being in force.
 */
#include "app.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_font.h"
#include "core/theme/theme_controller.h"
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QVariantList>

#include <cmath>

namespace {

// Rounded to whole pixels because QTest's mouse functions take a QPoint. It reads the item's place
// at the moment of the call, so the layout has to be settled by then.
QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The search has two steps because the fields share one name for their frame; searching the whole
// window for `fieldFrame` could return that of another field. The named field must exist.
QQuickItem* frameOf(QmlHarness& harness, const QString& field)
{
    return harness.find<QQuickItem>(field)->findChild<QQuickItem*>(QStringLiteral("fieldFrame"));
}

// A root page's title inside the inset, in an 800 px window.
const QByteArray titleInsetPage = R"(
    import QtQuick
    import Corvadi
    Window {
        width: 800; height: 300
        property real topPadding: AppLayout.rootPageTopPadding(width)
        CompactNavigationTitleInset {
            width: parent.width
            Text { objectName: "title"; text: "任务"; textFormat: Text.PlainText }
        }
    })";

// `border` is a grouped property, an object with its own `width` and `color`. Reading it as a
// QObject and asking it by name spares the test from knowing its C++ type.
QVariant borderOf(QQuickItem* frame, const char* property)
{
    return frame->property("border").value<QObject*>()->property(property);
}


// Two lazy columns, one above the other, in a 300 by 200 scroll area; `fill()` gives both their rows
// at once, as a page does when its data arrives. The lower one counts the rows it makes.
const QByteArray stackedLazyColumns = R"(
    import QtQuick
    import Corvadi
    Window {
        width: 300; height: 200
        property int lowerRowsMade: 0
        function fill() {
            for (let row = 0; row < 100; ++row)
                upperRows.append({ "name": "upper " + row })
            for (let row = 0; row < 5; ++row)
                lowerRows.append({ "name": "lower " + row })
        }
        Flickable {
            id: scroller
            objectName: "scroller"
            anchors.fill: parent
            contentHeight: stack.height
            Column {
                id: stack
                width: parent.width
                AppLazyColumn {
                    objectName: "upper"
                    width: parent.width
                    flickable: scroller
                    rowHeight: 20
                    model: ListModel { id: upperRows }
                    delegate: Item { width: 300; height: 20 }
                }
                AppLazyColumn {
                    objectName: "lower"
                    width: parent.width
                    flickable: scroller
                    rowHeight: 20
                    model: ListModel { id: lowerRows }
                    delegate: Item {
                        required property string name
                        objectName: name
                        width: 300; height: 20
                        Component.onCompleted: lowerRowsMade++
                    }
                }
            }
        }
    })";

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void compactLayoutSwitchesAt720_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<qreal>("topPadding");
        // The source window is 800 px wide, so the 719 row crosses the breakpoint while the other
        // two stay on the wide side. 720 itself is already wide.
        QTest::newRow("719") << 719 << qreal(40) << qreal(12);
        QTest::newRow("720") << 720 << qreal(0) << qreal(32);
        QTest::newRow("1200") << 1200 << qreal(0) << qreal(32);
    }

    void compactLayoutSwitchesAt720()
    {
        QFETCH(int, width);
        QFETCH(qreal, inset);
        QFETCH(qreal, topPadding);

        QmlHarness harness;
        QVERIFY(harness.load(titleInsetPage));
        // Resizing after the load makes the bindings work out their values again, where a window
        // created at this width would test just their first result.
        harness.window()->setWidth(width);
        auto* title = harness.find<QQuickItem>(QStringLiteral("title"));
        QVERIFY(title);
        QTRY_COMPARE(title->mapToScene(QPointF()).x(), inset);
        QCOMPARE(harness.window()->property("topPadding").toReal(), topPadding);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void resizingAcrossTheBreakpointSwitchesBothValues()
    {
        QmlHarness harness;
        QVERIFY(harness.load(titleInsetPage));
        auto* title = harness.find<QQuickItem>(QStringLiteral("title"));
        // The starting value is checked so that the 40 found after the resize is known to be a
        // change. Between 800 and 700 px the breakpoint is crossed once, and both the inset and
        // the padding have to follow it.
        QCOMPARE(title->mapToScene(QPointF()).x(), 0.0);
        harness.window()->setWidth(700);
        QTRY_COMPARE(title->mapToScene(QPointF()).x(), 40.0);
        QCOMPARE(harness.window()->property("topPadding").toReal(), 12.0);
    }

    void componentsLoadCleanlyInBothThemes_data()
    {
        QTest::addColumn<ThemeMode>("mode");
        QTest::newRow("light") << ThemeMode::light;
        QTest::newRow("dark") << ThemeMode::dark;
    }

    void componentsLoadCleanlyInBothThemes()
    {
        QFETCH(ThemeMode, mode);
        QmlHarness harness;
        QVERIFY(harness.loadFixture(QStringLiteral("ComponentGallery.qml")));
        // The gallery is loaded before the mode is set, so bindings made under the starting theme
        // have to follow when the mode differs. await() sees the change through before the window
        // is shown and the warnings are checked.
        await(AppBootstrap::of(&harness.engine()).services().get<ThemeController>().setMode(mode));
        QVERIFY(harness.show());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Buttons of every variant in one row share one height and one centre line.
    void buttonsOfEveryVariantLineUp()
    {
        QmlHarness harness;
        QVERIFY(harness.loadFixture(QStringLiteral("ComponentGallery.qml")));
        QVERIFY(harness.show());
        for (const char* name : {"filledButton", "outlinedButton", "textButton", "iconTextButton"}) {
            auto* button = harness.find<QQuickItem>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            // The height has to be 40 for the next comparison to make sense, since it takes y 20
            // inside each button as its centre line. The first round compares `filledButton` with
            // itself, and the others are then held against it.
            QCOMPARE(button->height(), 40.0);
            QCOMPARE(button->mapToScene(QPointF(0, 20)).y(),
                     harness.find<QQuickItem>(QStringLiteral("filledButton"))->mapToScene(QPointF(0, 20)).y());
        }
    }

    // One family with both CJK and Latin glyphs sets every text role and the application's font,
    // so Latin and Chinese on one line share their metrics.
    void textTakesTheAppFamilies()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                width: 300; height: 100
                AppText { objectName: "role"; text: "Idea 想法" }
                Text { objectName: "plain"; text: "Bilibili 哔哩"; textFormat: Text.PlainText }
            })"));
        // `role` is the app's own text type and `plain` is a bare Text that sets no font, so it
        // shows what the application's default gives. Both must carry the same families in the
        // same order.
        for (const char* name : {"role", "plain"}) {
            const QFont font = harness.find<QQuickItem>(QString::fromLatin1(name))->property("font").value<QFont>();
            QCOMPARE(font.families(), appFontFamilies());
        }
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void inputBordersFollowFocusAndErrors()
    {
        QmlHarness harness;
        QVERIFY(harness.loadFixture(QStringLiteral("ComponentGallery.qml")));
        QVERIFY(harness.show());
        // The test picks no theme mode itself, so these expectations hold as long as the harness
        // starts in the light theme.
        const AppColorTokens& colors = AppColorTokens::light();

        QQuickItem* enabled = frameOf(harness, QStringLiteral("enabledField"));
        QCOMPARE(borderOf(enabled, "width").toReal(), 1.0);
        QCOMPARE(borderOf(enabled, "color").value<QColor>(), colors.border);

        // Focus widens the border from 1 to 1.5 and turns it to the brand colour. The values are
        // compared without polling, so an animated border would fail here.
        harness.find<QQuickItem>(QStringLiteral("enabledField"))->forceActiveFocus();
        QCOMPARE(borderOf(enabled, "width").toReal(), 1.5);
        QCOMPARE(borderOf(enabled, "color").value<QColor>(), colors.brand);

        QQuickItem* error = frameOf(harness, QStringLiteral("errorField"));
        QCOMPARE(borderOf(error, "width").toReal(), 1.0);
        QCOMPARE(borderOf(error, "color").value<QColor>(), colors.error);
        // An error outranks focus: the focused field keeps the error colour where a field without
        // an error would turn to the brand colour.
        harness.find<QQuickItem>(QStringLiteral("errorField"))->forceActiveFocus();
        QCOMPARE(borderOf(error, "color").value<QColor>(), colors.error);
    }

    void focusGuardClearsFocusOnBackgroundTapsAndDrags()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            import Corvadi
            Window {
                width: 400; height: 400
                FocusGuard {
                    anchors.fill: parent
                    TextField { objectName: "field"; x: 10; y: 10; width: 200 }
                    Button { objectName: "button"; x: 250; y: 10; text: "OK"; focusPolicy: Qt.NoFocus }
                    ListView {
                        objectName: "list"
                        x: 0; y: 100; width: 400; height: 300
                        model: 50
                        delegate: Text { text: "行 " + index; height: 40; textFormat: Text.PlainText }
                    }
                }
            })"));
        QVERIFY(harness.show());
        QQuickWindow* window = harness.window();
        auto* field = harness.find<QQuickItem>(QStringLiteral("field"));
        auto* button = harness.find<QQuickItem>(QStringLiteral("button"));
        auto* list = harness.find<QQuickItem>(QStringLiteral("list"));

        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());

        // A tap inside the field keeps its focus; a tap on a button that handles it keeps it too.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(field) + QPoint(20, 0));
        QVERIFY(field->hasActiveFocus());
        // The button has Qt.NoFocus and cannot take the focus itself, so if the field lost it
        // here, the guard would have cleared it.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button));
        QVERIFY(field->hasActiveFocus());

        // The page background.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 70));
        // The point (300, 70) is clear of the field and above the list, which starts at y 100, so
        // no control handles the tap.
        QTRY_VERIFY(!field->hasActiveFocus());

        // A tap on a list row, which handles no taps itself.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(list));
        QTRY_VERIFY(!field->hasActiveFocus());

        // A drag that scrolls the list.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        // The drag starts at the list's centre, y 250, and goes up ten times by 15 px to y 100,
        // with 16 ms between moves so that the list sees a gradual movement and starts to scroll.
        QPoint at = centreOf(list);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int step = 0; step < 10; ++step) {
            at.ry() -= 15;
            QTest::mouseMove(window, at, 16);
        }
        // Checked before the release, so it is the drag itself that has to clear the focus and not
        // the end of a tap.
        QTRY_VERIFY(!field->hasActiveFocus());
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void tokensReachQmlThroughTheTheme()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                property var read: [Theme.spacing.xs, Theme.spacing.lg, Theme.spacing.xxxl,
                                    Theme.radii.card, Theme.radii.control, Theme.radii.small, Theme.radii.dialog]
                property color scrim: Theme.scrim
            })"));
        // The numbers follow the order of the `read` array: spacings xs 4, lg 16 and xxxl 32, then
        // radii for card 10, control 10, small 6 and dialog 16. A change in one list needs the
        // same change in the other.
        QCOMPARE(harness.window()->property("read").toList(), (QVariantList{4.0, 16.0, 32.0, 10.0, 10.0, 6.0, 16.0}));
        // A float literal, because in Qt 6 alphaF() returns float and QCOMPARE wants the same type
        // on both sides.
        QCOMPARE(harness.window()->property("scrim").value<QColor>().alphaF(), 0.32F);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Return and Enter press a focused button-like control as Space does.
    void returnPressesAFocusedControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("key");
        // Pairs each control with the window property that its press changes, and the loop turns
        // the six pairs into twelve rows. `segment_second` does not appear in the QML source: the
        // segmented button names its segment after the option key `second`.
        const QList<std::pair<const char*, const char*>> controls{
            {"button", "clicks"},     {"iconButton", "clicks"}, {"chip", "checked"},
            {"checkBox", "checked"},  {"switchControl", "checked"}, {"segment_second", "chosen"},
        };
        for (const auto& [control, outcome] : controls) {
            QTest::addRow("%s, Return", control) << control << outcome << int(Qt::Key_Return);
            QTest::addRow("%s, Enter", control) << control << outcome << int(Qt::Key_Enter);
        }
    }

    void returnPressesAFocusedControl()
    {
        QFETCH(QString, control);
        QFETCH(QString, outcome);
        QFETCH(int, key);
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                id: root
                width: 600; height: 300
                property int clicks: 0
                property bool checked: false
                property var chosen
                Column {
                    AppButton { objectName: "button"; text: "保存"; onClicked: root.clicks += 1 }
                    AppIconButton { objectName: "iconButton"; iconName: "add"; toolTip: "新建"; onClicked: root.clicks += 1 }
                    AppChip { objectName: "chip"; text: "今天"; onToggled: root.checked = checked }
                    AppCheckBox { objectName: "checkBox"; text: "完成"; onToggled: root.checked = checked }
                    AppSwitch { objectName: "switchControl"; onToggled: root.checked = checked }
                    AppSegmentedButton {
                        options: [{ key: "first", label: "一", value: 1 }, { key: "second", label: "二", value: 2 }]
                        value: 1
                        onActivated: (value) => root.chosen = value
                    }
                }
            })"));
        QVERIFY(harness.show());
        // The Tab reason makes this count as keyboard focus, the situation in which a user would
        // press Return.
        harness.find<QQuickItem>(control)->forceActiveFocus(Qt::TabFocusReason);
        // Qt::Key_Enter is the key on the number pad, and a real press of it carries the keypad
        // modifier. A control that accepts Return only without modifiers would otherwise pass here
        // and fail in use.
        QTest::keyClick(harness.window(), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QWindow* window = harness.window();
        // Each property starts at a value that the press has to change: 0 clicks, unchecked,
        // nothing chosen. A key handled twice fails as well, since it would give 2 clicks or
        // toggle the control back to unchecked.
        if (outcome == u"clicks") {
            QCOMPARE(window->property("clicks").toInt(), 1);
        } else if (outcome == u"checked") {
            QVERIFY(window->property("checked").toBool());
        } else {
            QCOMPARE(window->property("chosen").toInt(), 2);
        }
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void returnTriggersAFocusedMenuEntry()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                id: root
                width: 400; height: 300
                property int edits: 0
                AppMenu {
                    objectName: "menu"
                    Component.onCompleted: open()
                    AppMenuItem { objectName: "edit"; text: "编辑"; onTriggered: root.edits += 1 }
                }
            })"));
        QVERIFY(harness.show());
        QObject* menu = harness.find<QObject>(QStringLiteral("menu"));
        // The entry is focused only after the menu has finished opening, so that the opening
        // cannot move the focus away from it again.
        QTRY_VERIFY(menu->property("opened").toBool());
        harness.find<QQuickItem>(QStringLiteral("edit"))->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(harness.window()->property("edits").toInt(), 1);
        // Triggering an entry also has to close the menu. `visible` stays true until the closing
        // transition is over, hence the wait.
        QTRY_VERIFY(!menu->property("visible").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void switchShowsItsKeyboardFocus()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                width: 300; height: 100
                AppSwitch { objectName: "theme"; x: 20; y: 20 }
            })"));
        QVERIFY(harness.show());
        // The ring is found under the switch's objectName followed by `FocusRing`, so renaming the
        // switch in the source above means changing this lookup too.
        auto* ring = harness.find<QQuickItem>(QStringLiteral("themeFocusRing"));
        QVERIFY(!ring->isVisible());
        // The switch is the sole control in the window, so the first Tab lands on it. The ring was
        // hidden before, which ties its appearance to the focus.
        QTest::keyClick(harness.window(), Qt::Key_Tab);
        QVERIFY(harness.find<QQuickItem>(QStringLiteral("theme"))->hasActiveFocus());
        QVERIFY(ring->isVisible());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // In a strip that scrolls sideways and is exactly as wide as the control (the task filters,
    // the design preview's theme choice), the control's right end is painted whole: the column of
    // its border is the last one inside the strip, in the border's colour.
    void segmentedButtonKeepsItsRightEnd_data()
    {
        // The labels travel as one string and are split at commas, so no label may contain one.
        // Aligned to the right, the strip's x is worked out from its own width, so a fractional
        // width would also put the left edge between pixels; at the left, x is always 7.
        QTest::addColumn<QString>("labels");
        QTest::addColumn<bool>("alignedRight");
        QTest::newRow("Chinese, at the left") << "今日 4,未来 4,已完成 3,按日期" << false;
        QTest::newRow("Chinese, at the right") << "今日 4,未来 4,已完成 3,按日期" << true;
        QTest::newRow("Latin, at the right") << "Idea,Bilibili,2025-03-03" << true;
        QTest::newRow("mixed, at the right") << "系统,亮色 Light,暗色" << true;
        QTest::newRow("theme modes, at the right") << "系统,亮色,暗色" << true;
    }

    void segmentedButtonKeepsItsRightEnd()
    {
        QFETCH(QString, labels);
        QFETCH(bool, alignedRight);
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                id: root
                width: 900; height: 120
                color: Theme.colors.background
                property var labels: []
                property bool alignedRight: false
                Flickable {
                    objectName: "strip"
                    x: root.alignedRight ? root.width - 24 - width : 7
                    y: 20
                    width: choice.implicitWidth
                    height: choice.implicitHeight
                    contentWidth: choice.implicitWidth
                    clip: true
                    AppSegmentedButton {
                        id: choice
                        objectName: "choice"
                        options: root.labels.map((label, index) => ({ label: label, icon: "light_mode", value: index }))
                        value: 1
                    }
                }
            })"));
        // Labels and alignment are set before the window is shown, so the image holds their final
        // layout. The control's `value` of 1 selects the second segment, which is never the last
        // one in these rows, so the right end is painted unselected.
        harness.window()->setProperty("labels", labels.split(u','));
        harness.window()->setProperty("alignedRight", alignedRight);
        QVERIFY(harness.show());
        auto* choice = harness.find<QQuickItem>(QStringLiteral("choice"));
        const QImage shot = harness.window()->grabWindow();
        const qreal scale = shot.devicePixelRatio();
        // The image is measured in device pixels, so scene positions are multiplied by its ratio.
        // 20 is the strip's y in the source, and half the height further down is the middle of the
        // right border, away from the corners.
        const int middle = int((20 + choice->height() / 2) * scale);
        const qreal right = choice->mapToScene(QPointF(choice->width(), 0)).x();
        // The right edge is exclusive: at a ratio of 1, an edge at 307 makes 306 the last column.
        // An edge at 306.4 also gives 306, the column that is then partly covered.
        const int lastColumn = int(std::ceil(right * scale)) - 1;
        const QColor border = AppColorTokens::light().strongBorder;
        const QColor painted = shot.pixelColor(lastColumn, middle);
        // Two columns further out lies outside the strip, where the window's own colour must show.
        // That confirms the sampled column really is the edge before its colour is judged.
        const QColor background = shot.pixelColor(lastColumn + 2, middle);
        QCOMPARE(background, AppColorTokens::light().background);
        // Smoothing can blend the border with what lies behind it, so an exact match is not asked
        // for. In the red channel the painted pixel must lie less than half as far from the border
        // colour as the background does: with a background of 250 and a border of 200, less than
        // 25 away.
        QVERIFY2(qAbs(painted.red() - border.red()) < qAbs(background.red() - border.red()) / 2,
                 qPrintable(painted.name()));
        // A width of whole pixels keeps the frame on the pixel grid wherever the strip puts it.
        QCOMPARE(choice->width(), std::round(choice->width()));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void lazyColumnsMakeRowsOnlyWhereTheyEndUp()
    {
        QmlHarness harness;
        QVERIFY(harness.load(stackedLazyColumns));
        QVERIFY(harness.show());
        QQuickWindow* window = harness.window();
        auto* upper = harness.find<QQuickItem>(QStringLiteral("upper"));

        // The upper column grows to 2,000 px in the same pass: the lower one never stood in view.
        QMetaObject::invokeMethod(window, "fill");
        // Before the rows arrive both columns are empty and the lower one sits at y 0, in view;
        // rows made at that moment would show in the counter. Waiting for `shownBottom` to reach
        // the 200 px of the scroll area means the layout has run, so the count of 0 that follows
        // has a meaning.
        QTRY_COMPARE(upper->property("shownBottom").toReal(), 200.0);
        QCOMPARE(window->property("lowerRowsMade").toInt(), 0);

        auto* scroller = harness.find<QQuickItem>(QStringLiteral("scroller"));
        // The content is 100 * 20 + 5 * 20 = 2,100 px high and the view 200, so 1,900 is the
        // furthest scroll position. The view then covers the last 100 px of the upper column and
        // all five lower rows, down to `lower 4`.
        scroller->setProperty("contentY", 2100 - 200);
        QTRY_VERIFY(!harness.visibleItems(QStringLiteral("lower 4")).isEmpty());
        QCOMPARE(upper->property("shownTop").toReal(), 1900.0);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void busyButtonMakesItsSpinnerOnlyWhileShown()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                width: 400; height: 200
                AppButton { objectName: "button"; text: "OK"; busy: true; visible: false }
            })"));
        auto* button = harness.find<QQuickItem>(QStringLiteral("button"));
        // The button is busy from the start but hidden, and the spinner item must not exist at
        // all, which is more than being invisible.
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("buttonProgress")));

        button->setVisible(true);
        // Looked up right after the button is shown, without polling, so the spinner has to be
        // created in the same step. It takes the label's place, which is why the label must be
        // hidden meanwhile.
        auto* spinner = harness.find<QQuickItem>(QStringLiteral("buttonProgress"));
        QVERIFY(spinner);
        QVERIFY(spinner->isVisible());
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("buttonLabel"))->isVisible());

        button->setProperty("busy", false);
        // The item is searched for again on each try and the earlier `spinner` pointer is left
        // alone, since the object behind it is going away. The removal may come later than the
        // property write, so it is waited for.
        QTRY_VERIFY(!harness.find<QQuickItem>(QStringLiteral("buttonProgress")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(WidgetsTest)
#include "widgets_test.moc"
