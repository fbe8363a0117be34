/*
 * Pins down the values of the two themes and the way a theme is chosen and shown. The colour
 * tokens are walked through their meta-object, so a new token is covered without being named here.
 * Fonts, spacing, radii and scrims are compared with fixed numbers. The remaining tests go from
 * the application palette to the system's brightness, from mode and brightness to a theme, and
 * from one active theme to the next through blended colours.
 */
#include "core/theme/active_theme.h"
#include "core/theme/app_font.h"
#include "core/theme/app_radii.h"
#include "core/theme/app_spacing.h"
#include "core/theme/app_theme.h"
#include "core/theme/system_appearance.h"
#include "support/test_runner.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <QMetaProperty>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

namespace {

QList<QMetaProperty> tokenProperties()
{
    QList<QMetaProperty> properties;
    const QMetaObject& meta = AppColorTokens::staticMetaObject;
    // Starting at propertyOffset() keeps to the properties declared by AppColorTokens itself and
    // skips those of a base type.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        properties << meta.property(i);
    }
    return properties;
}

QColor token(const AppColorTokens& tokens, const QMetaProperty& property)
{
    // The tokens are a gadget, not a QObject, so the property is read from the plain value by its
    // address.
    return property.readOnGadget(&tokens).value<QColor>();
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void thereAreNineteenOpaqueTokens()
    {
        // Adding or removing a token means changing this number as well.
        QCOMPARE(tokenProperties().size(), 19);
        for (const QMetaProperty& property : tokenProperties()) {
            QCOMPARE(token(AppColorTokens::light(), property).alpha(), 255);
            QCOMPARE(token(AppColorTokens::dark(), property).alpha(), 255);
        }
    }

    void onlyOnBrandIsSharedByBothThemes()
    {
        for (const QMetaProperty& property : tokenProperties()) {
            const bool same = token(AppColorTokens::light(), property) == token(AppColorTokens::dark(), property);
            // This holds in both directions: onBrand has to be equal in the two themes, and each
            // other token has to differ.
            QCOMPARE(same, QByteArray(property.name()) == "onBrand");
        }
    }

    void sampleValues()
    {
        QCOMPARE(AppColorTokens::light().textSecondary, QColor(0x5F, 0x5F, 0x64));
        QCOMPARE(AppColorTokens::dark().textSecondary, QColor(0xA2, 0x9F, 0xA2));
        QCOMPARE(AppColorTokens::light().brand, QColor(0x12, 0xB8, 0x5D));
        QCOMPARE(AppColorTokens::dark().errorSoft, QColor(0x4A, 0x27, 0x26));
    }

    void lerpWithoutAnotherSetIsTheReceiver()
    {
        // With no other set there is nothing to blend with, so the factor 0.7 has no effect.
        QCOMPARE(AppColorTokens::light().lerp(std::nullopt, 0.7), AppColorTokens::light());
    }

    // The ends have to be exact and the middle rounded. For the background, red is (244 + 19) / 2
    // = 131.5, which becomes 132 or 0x84, while green is exactly 131 and blue 130.
    void lerpBlendsEveryChannel()
    {
        const AppColorTokens& light = AppColorTokens::light();
        const AppColorTokens& dark = AppColorTokens::dark();
        QCOMPARE(light.lerp(dark, 0), light);
        QCOMPARE(light.lerp(dark, 1), dark);
        // F4F4F1 and 131213 meet at 848382 (halves rounded to nearest).
        QCOMPARE(light.lerp(dark, 0.5).background, QColor(0x84, 0x83, 0x82));
    }

    void typographyRoles()
    {
        const AppTypography& type = AppTypography::standard();
        QCOMPARE(type.displaySmall.font.pixelSize(), 36);
        QCOMPARE(type.displaySmall.font.weight(), QFont::Bold);
        // QFont keeps letter spacing in 1/64 pixel steps.
        QVERIFY(qAbs(type.displaySmall.font.letterSpacing() - -1.1) < 1.0 / 64);
        // Line heights are in pixels, not factors: 36 * 1.16 is 41.76 here, and 14 pixel body text
        // has 21, a factor of 1.5.
        QCOMPARE(type.displaySmall.lineHeight, 36 * 1.16);
        QCOMPARE(type.titleMedium.font.weight(), QFont::DemiBold);
        QCOMPARE(type.titleMedium.font.letterSpacing(), 0.0);
        QCOMPARE(type.bodyMedium.font.pixelSize(), 14);
        QCOMPARE(type.bodyMedium.lineHeight, 21.0);
        // 0.3 is 19.2 steps of 1/64 and cannot be kept exactly, so a difference below one step is
        // accepted. The 0.0 above needs no such margin.
        QVERIFY(qAbs(type.labelMedium.font.letterSpacing() - 0.3) < 1.0 / 64);
        QCOMPARE(type.bodyLarge.font.families(), appFontFamilies());
        QCOMPARE(type.displaySmall.font.families(), appFontFamilies());
    }

    // Each family has CJK and Latin glyphs; the platforms' own come before the Linux one.
    void appFamiliesPreferThePlatformsCjkFonts()
    {
        const QStringList families = appFontFamilies();
        QVERIFY(families.indexOf(QStringLiteral("PingFang SC")) < families.indexOf(QStringLiteral("Noto Sans CJK SC")));
        QVERIFY(families.indexOf(QStringLiteral("Microsoft YaHei")) < families.indexOf(QStringLiteral("Noto Sans CJK SC")));
        QCOMPARE(appFont().families(), families);
    }

    void layoutTokens()
    {
        const AppSpacing& spacing = AppSpacing::standard();
        // The extra parentheses keep the commas of the braced lists from splitting the macro's
        // arguments.
        QCOMPARE((QList<qreal>{spacing.xs, spacing.sm, spacing.md, spacing.lg, spacing.xl, spacing.xxl, spacing.xxxl}),
                 (QList<qreal>{4, 8, 12, 16, 20, 24, 32}));
        const AppRadii& radii = AppRadii::standard();
        QCOMPARE((QList<qreal>{radii.card, radii.control, radii.small, radii.dialog}), (QList<qreal>{10, 10, 6, 16}));
    }

    void eachThemeHasItsScrim()
    {
        QCOMPARE(AppTheme::light().scrim, QColor::fromRgbF(0, 0, 0, 0.32F));
        QCOMPARE(AppTheme::dark().scrim, QColor::fromRgbF(0, 0, 0, 0.32F));
        ActiveTheme theme(AppTheme::light());
        theme.show(AppTheme::dark());
        // Both themes have the same scrim, so this check does not depend on how far the blend has
        // come.
        QCOMPARE(theme.scrim(), AppTheme::dark().scrim);
    }

    void themesCarryTheirTokenSets()
    {
        QVERIFY(!AppTheme::light().isDark);
        QVERIFY(AppTheme::dark().isDark);
        QCOMPARE(AppTheme::light().colors, AppColorTokens::light());
        QCOMPARE(AppTheme::dark().colors, AppColorTokens::dark());
    }

    void modeChoosesTheTheme_data()
    {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        // Only the system mode follows the second column. The two fixed modes are paired with the
        // opposite system brightness, so a mode that wrongly followed the system would fail.
        QTest::newRow("system light") << ThemeMode::system << false << false;
        QTest::newRow("system dark") << ThemeMode::system << true << true;
        QTest::newRow("light on a dark system") << ThemeMode::light << true << false;
        QTest::newRow("dark on a light system") << ThemeMode::dark << false << true;
    }

    void modeChoosesTheTheme()
    {
        QFETCH(ThemeMode, mode);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        QCOMPARE(appThemeFor(mode, systemDark).isDark, dark);
    }

    void systemAppearanceFollowsThePalette()
    {
        // The palette belongs to the whole application, so it is saved here and put back at the
        // end for the tests that follow.
        const QPalette original = QGuiApplication::palette();
        SystemAppearance appearance;
        QSignalSpy changes(&appearance, &SystemAppearance::changed);

        QPalette dark = original;
        // Only the window colour differs from the original palette, so that colour alone has to
        // decide the brightness.
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x22));
        QGuiApplication::setPalette(dark);
        QVERIFY(appearance.isDark());
        // One signal is expected for each flip between light and dark, which requires a palette
        // that is light at the start.
        QCOMPARE(changes.count(), 1);

        QPalette light = original;
        light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        QGuiApplication::setPalette(light);
        QVERIFY(!appearance.isDark());
        QCOMPARE(changes.count(), 2);
        QGuiApplication::setPalette(original);
    }

    void activeThemeBlendsToTheNewTheme()
    {
        ActiveTheme theme(AppTheme::light());
        QSignalSpy changes(&theme, &ActiveTheme::changed);
        // Showing the theme that is already active must not emit changed or start a blend.
        theme.show(AppTheme::light());
        QCOMPARE(changes.count(), 0);

        theme.show(AppTheme::dark());
        // The dark flag switches at once, while the colours arrive later. QTRY_COMPARE keeps the
        // event loop running until they reach the dark set or its time runs out.
        QVERIFY(theme.dark());
        QTRY_COMPARE(theme.colors(), AppColorTokens::dark());
        QVERIFY2(changes.count() > 2, "the colours pass through blended sets");
    }
};

CORVADI_TEST(ThemeTest)
#include "theme_test.moc"
