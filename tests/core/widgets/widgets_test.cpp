#include "app.h"
#include "core/theme/app_colors.h"
#include "core/theme/theme_controller.h"
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QTest>

namespace {

QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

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

QVariant borderOf(QQuickItem* frame, const char* property)
{
    return frame->property("border").value<QObject*>()->property(property);
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void compactLayoutSwitchesAt720_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("inset");
        QTest::addColumn<qreal>("topPadding");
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
        await(AppBootstrap::of(&harness.engine()).services().get<ThemeController>().setMode(mode));
        QVERIFY(harness.show());
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("filledButton"))->height(), 40.0);
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("outlinedButton"))->height(), 48.0);
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("textButton"))->height(), 44.0);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void inputBordersFollowFocusAndErrors()
    {
        QmlHarness harness;
        QVERIFY(harness.loadFixture(QStringLiteral("ComponentGallery.qml")));
        QVERIFY(harness.show());
        const AppColorTokens& colors = AppColorTokens::light();

        QQuickItem* enabled = frameOf(harness, QStringLiteral("enabledField"));
        QCOMPARE(borderOf(enabled, "width").toReal(), 1.0);
        QCOMPARE(borderOf(enabled, "color").value<QColor>(), colors.border);

        harness.find<QQuickItem>(QStringLiteral("enabledField"))->forceActiveFocus();
        QCOMPARE(borderOf(enabled, "width").toReal(), 1.5);
        QCOMPARE(borderOf(enabled, "color").value<QColor>(), colors.brand);

        QQuickItem* error = frameOf(harness, QStringLiteral("errorField"));
        QCOMPARE(borderOf(error, "width").toReal(), 1.0);
        QCOMPARE(borderOf(error, "color").value<QColor>(), colors.error);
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
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(button));
        QVERIFY(field->hasActiveFocus());

        // The page background.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 70));
        QTRY_VERIFY(!field->hasActiveFocus());

        // A tap on a list row, which handles no taps itself.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(list));
        QTRY_VERIFY(!field->hasActiveFocus());

        // A drag that scrolls the list.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QPoint at = centreOf(list);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int step = 0; step < 10; ++step) {
            at.ry() -= 15;
            QTest::mouseMove(window, at, 16);
        }
        QTRY_VERIFY(!field->hasActiveFocus());
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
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
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("buttonProgress")));

        button->setVisible(true);
        auto* spinner = harness.find<QQuickItem>(QStringLiteral("buttonProgress"));
        QVERIFY(spinner);
        QVERIFY(spinner->isVisible());
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("buttonLabel"))->isVisible());

        button->setProperty("busy", false);
        QTRY_VERIFY(!harness.find<QQuickItem>(QStringLiteral("buttonProgress")));
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(WidgetsTest)
#include "widgets_test.moc"
