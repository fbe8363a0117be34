/*
 * Opens a signed-in window, routes it to the design preview page and reads the page's items by
 * name. One test runs per width row and checks the layout; the other starts from the system theme
 * over a dark palette and follows a click on the toggle.
 */
#include "app.h"
#include "core/router/app_router.h"
#include "core/router/app_routes.h"
#include "core/theme/theme_controller.h"
#include "features/dashboard/signed_in_window.h"
#include "support/test_runner.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QTest>

class DesignPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void headerAndModePanelsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("choiceBesideText");
        QTest::addColumn<int>("panelColumns");
        // The two layouts switch at different widths: the panels go to two columns above 699 and
        // by 720, the choice moves beside the text above 720 and by 760. The 720 row covers the
        // stretch between.
        QTest::newRow("699") << 699 << false << 1;
        QTest::newRow("720") << 720 << false << 2;
        QTest::newRow("760") << 760 << true << 2;
    }

    void headerAndModePanelsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, choiceBesideText);
        QFETCH(int, panelColumns);

        SignedInWindow window;
        QVERIFY(window.open(width));
        window.router().go(AppRoutes::designPreview);
        QTRY_VERIFY(window.visibleItem(QStringLiteral("themeModeChoice")));
        // The choice sits in its strip, which the header places.
        QQuickItem* strip = window.visibleItem(QStringLiteral("themeModeChoice"))->parentItem()->parentItem();
        QCOMPARE(strip->x() > 0, choiceBesideText);
        QCOMPARE(window.visibleItem(QStringLiteral("modeComparison"))->property("columns").toInt(), panelColumns);
        QVERIFY_NO_QML_WARNINGS(window.harness());
    }

    void toggleLeavesTheBrightnessShown()
    {
        const QPalette original = QGuiApplication::palette();
        QPalette dark = original;
        dark.setColor(QPalette::Window, Qt::black);
        // Set before the window opens, so system mode has a dark background to follow. The palette
        // is application-wide, hence the copy to put back.
        QGuiApplication::setPalette(dark);

        SignedInWindow window;
        QVERIFY(window.open());
        auto& theme = AppBootstrap::of(&window.harness().engine()).services().get<ThemeController>();
        theme.select(ThemeMode::system);
        QTRY_COMPARE(theme.mode(), ThemeMode::system);
        window.router().go(AppRoutes::designPreview);
        QQuickItem* toggle = nullptr;
        QTRY_VERIFY((toggle = window.visibleItem(QStringLiteral("designPreviewThemeToggle"))));
        QCOMPARE(toggle->property("iconName").toString(), QStringLiteral("light_mode"));

        // System mode already shows dark here, so a step to dark would change nothing visible; the
        // click must land on light.
        QMetaObject::invokeMethod(toggle, "clicked");
        QTRY_COMPARE(theme.mode(), ThemeMode::light);
        QTRY_COMPARE(toggle->property("iconName").toString(), QStringLiteral("dark_mode"));
        QGuiApplication::setPalette(original);
    }
};

CORVADI_TEST(DesignPreviewTest)
#include "design_preview_test.moc"
