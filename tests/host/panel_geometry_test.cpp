/*
 * Pins down how a panel's frame and click-through flag are saved and brought back. restoredFrame
 * turns a saved value and a screen layout into the frame to show, and workArea picks the screen
 * that a frame is fitted to. The tables feed the test of the same name row by row, and their saved
 * maps are built by toSaved, so they follow whatever format the code under test writes. The last
 * test sends such a map through a settings file to see that it survives.
 */
#include "host/panel_geometry.h"
#include "host/panel_geometry_store.h"
#include "support/test_runner.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// Two screens side by side, the main one on the left.
const QRectF mainScreen{0, 0, 1440, 875};
const QRectF rightScreen{1440, 0, 1920, 1080};

ScreenLayout oneScreen()
{
    // The main area is given first, then the list of all areas, which holds the main one again.
    return {mainScreen, {mainScreen}};
}

ScreenLayout twoScreens()
{
    return {mainScreen, {mainScreen, rightScreen}};
}

QVariantMap savedAt(const QRectF& frame)
{
    // The second argument is the click-through flag, which has no bearing on the frame.
    return panel_geometry::toSaved(frame, false);
}

} // namespace

// Lets a QVariant, and so a test data column, carry a layout. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ScreenLayout)

class PanelGeometryTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's coordinates grow downwards, so the top margin is measured from the visible area's top.
    void placement_data()
    {
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<ScreenLayout>("screens");
        QTest::addColumn<QRectF>("expected");
        // An invalid QVariant is what the store gives when nothing was ever saved.
        const QVariant nothing;
        // The default size is 460 by 680, kept 32 from the right and 48 from the top: 1440 - 32 -
        // 460 = 948.
        QTest::newRow("first show, top right of the main screen")
            << nothing << oneScreen() << QRectF(948, 48, 460, 680);
        QTest::newRow("first show without any screen")
            << nothing << ScreenLayout{} << QRectF(948, 48, 460, 680);
        QTest::newRow("too small grows to the minimum at its origin")
            << QVariant(savedAt({300, 200, 200, 200})) << oneScreen() << QRectF(300, 200, 360, 420);
        // Size is settled against the work area as well as the minimum: 2000 by 1200 becomes 1440
        // by 875.
        QTest::newRow("larger than the work area shrinks to it")
            << QVariant(savedAt({0, 0, 2000, 1200})) << oneScreen() << QRectF(0, 0, 1440, 875);
        // -310 + 360 leaves 50 visible, too little to keep the position, so x becomes the inset of
        // 24. Only the offending axis moves; y stays at 100.
        QTest::newRow("reaching 50 in from the left snaps to the left inset")
            << QVariant(savedAt({-310, 100, 360, 420})) << oneScreen() << QRectF(24, 100, 360, 420);
        // 1440 - 1410 = 30 is visible, so the right edge goes 24 inside the area: 1440 - 24 - 360
        // = 1056.
        QTest::newRow("starting 30 before the right edge snaps to the right inset")
            << QVariant(savedAt({1410, 100, 360, 420})) << oneScreen() << QRectF(1056, 100, 360, 420);
        QTest::newRow("hanging above the top snaps to the top inset")
            << QVariant(savedAt({100, -400, 360, 420})) << oneScreen() << QRectF(100, 24, 360, 420);
        // The same rule downwards: 875 - 845 = 30 is visible, and 875 - 24 - 420 = 431.
        QTest::newRow("starting 30 above the bottom snaps to the bottom inset")
            << QVariant(savedAt({100, 845, 360, 420})) << oneScreen() << QRectF(100, 431, 360, 420);
        // A frame that touches no screen loses its position but keeps its size: (1440 - 460) / 2 =
        // 490 and (875 - 680) / 2 = 97.5.
        QTest::newRow("on a detached screen: centred on the main one")
            << QVariant(savedAt({3000, 100, 460, 680})) << oneScreen() << QRectF(490, 97.5, 460, 680);
        // 140 of the width lies on the main screen and 320 on the right one. That is enough to
        // leave the frame where it is, still across the border.
        QTest::newRow("straddling: the screen holding more of it")
            << QVariant(savedAt({1300, 100, 460, 680})) << twoScreens() << QRectF(1300, 100, 460, 680);
        QTest::newRow("on the second screen only")
            << QVariant(savedAt({2000, 300, 460, 680})) << twoScreens() << QRectF(2000, 300, 460, 680);
        // Only the size gives way here. The shrunk frame ends at 1500 + 1920 = 3420, past the
        // screen's right edge at 3360, yet keeps its x.
        QTest::newRow("larger than the second screen shrinks to it")
            << QVariant(savedAt({1500, 0, 2500, 1500})) << twoScreens() << QRectF(1500, 0, 1920, 1080);
    }

    void placement()
    {
        QFETCH(QVariant, saved);
        QFETCH(ScreenLayout, screens);
        QFETCH(QRectF, expected);
        QCOMPARE(panel_geometry::restoredFrame(saved, screens), expected);
    }

    void workAreaPrefersTheLargerShareAndTheEarlierScreenOnATie_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("more on the right") << QRectF(1300, 100, 460, 680) << rightScreen;
        // 1440 - 1210 = 230 on the left and 1670 - 1440 = 230 on the right, at the same height, so
        // the order of the screen list decides.
        QTest::newRow("equal halves") << QRectF(1210, 100, 460, 680) << mainScreen;
        QTest::newRow("on no screen") << QRectF(-5000, 0, 100, 100) << mainScreen;
    }

    void workAreaPrefersTheLargerShareAndTheEarlierScreenOnATie()
    {
        QFETCH(QRectF, rect);
        QFETCH(QRectF, expected);
        QCOMPARE(panel_geometry::workArea(rect, twoScreens()), expected);
        QCOMPARE(panel_geometry::workArea(rect, ScreenLayout{}), panel_geometry::assumedWorkArea);
    }

    // A coordinate that is missing, not a number or not finite: the whole default frame.
    void anUnusableSavedFrameFallsBackToTheDefault_data()
    {
        QTest::addColumn<QVariant>("saved");
        QVariantMap complete = savedAt({100, 100, 500, 600});
        // Copies the complete map and spoils one entry, so each row fails for a single reason.
        const auto with = [&complete](const QString& key, const QVariant& value) {
            QVariantMap changed = complete;
            changed.insert(key, value);
            return QVariant(changed);
        };
        QVariantMap withoutHeight = complete;
        withoutHeight.remove(QStringLiteral("height"));
        QTest::newRow("not a map") << QVariant(QVariantList{100, 100, 500, 600});
        QTest::newRow("height missing") << QVariant(withoutHeight);
        // QVariant would convert "100" to a number, as it would the boolean below, so the stored
        // type itself has to be checked.
        QTest::newRow("x as a string of digits") << with(QStringLiteral("x"), QStringLiteral("100"));
        QTest::newRow("y as a boolean") << with(QStringLiteral("y"), true);
        QTest::newRow("width not a number") << with(QStringLiteral("width"), std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("height infinite") << with(QStringLiteral("height"), std::numeric_limits<double>::infinity());
    }

    void anUnusableSavedFrameFallsBackToTheDefault()
    {
        QFETCH(QVariant, saved);
        QCOMPARE(panel_geometry::restoredFrame(saved, oneScreen()), QRectF(948, 48, 460, 680));
    }

    void onlyTheBooleanTrueRestoresClickThrough_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
        // toBool() would give true for this string and for 1, so converting is not enough to
        // decide.
        QTest::newRow("the string true") << QVariant(QStringLiteral("true")) << false;
        QTest::newRow("one") << QVariant(1) << false;
        QTest::newRow("missing") << QVariant() << false;
    }

    void onlyTheBooleanTrueRestoresClickThrough()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, expected);
        QVariantMap saved = savedAt({0, 0, 460, 680});
        // toSaved has already put the flag in; it has to go, or the "missing" row would test a
        // stored false.
        saved.remove(QStringLiteral("clickThrough"));
        if (value.isValid()) {
            saved.insert(QStringLiteral("clickThrough"), value);
        }
        QCOMPARE(panel_geometry::savedClickThrough(saved), expected);
    }

    // Stored as one map value, its numbers and booleans come back as such from the settings file,
    // so the next run restores both the frame and click-through.
    void theStoredMapKeepsItsTypesAcrossRuns()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("corvadi.ini"));
        SettingsPanelGeometryStore(file).write(panel_geometry::toSaved({120.5, 80, 500, 600}, true));

        // A new store object does the reading, so nothing remembered by the writing one can help.
        const QVariant read = SettingsPanelGeometryStore(file).read();
        const QVariantMap map = read.toMap();
        QCOMPARE(map.value(QStringLiteral("x")).typeId(), int(QMetaType::Double));
        QCOMPARE(map.value(QStringLiteral("alwaysOnTop")), QVariant(true));
        QCOMPARE(panel_geometry::savedFrame(read), std::optional(QRectF(120.5, 80, 500, 600)));
        QVERIFY(panel_geometry::savedClickThrough(read));
        // A settings file that was never written reads as an invalid QVariant, the case of a first
        // show.
        QVERIFY(!SettingsPanelGeometryStore(folder.filePath(QStringLiteral("other.ini"))).read().isValid());
    }
};

CORVADI_TEST(PanelGeometryTest)
#include "panel_geometry_test.moc"
