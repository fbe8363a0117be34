/*
 * Checks where the theme comes from and where a choice is stored, with the real controller between
 * the settings view model and a device file. The fixture leaves a user whose stored theme is dark
 * and nobody signed in, and it makes no controller until start(), so a test can first prepare the
 * file or sign in. The stored row and the file are then read back separately.
 */
#include "core/theme/theme_controller.h"
#include "features/settings/provider/settings_view_model.h"
#include "settings_fixture.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The theme controller over the real settings view model and repository, with the device file in a
// folder of its own.
struct ThemeFixture : SettingsFixture {
    // The user's stored theme is dark; nobody is signed in.
    ThemeFixture()
    {
        // Must come before the sign-out, because the repository refuses to write without a current
        // user.
        await(repository.updateThemeMode(ThemePreference::dark));
        signOut();
    }

    void writeDeviceFile(const QByteArray& word)
    {
        QFile file(device.filePath(ApplicationSupportThemeModeStore::fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(word);
    }

    QByteArray deviceFile() const
    {
        QFile file(device.filePath(ApplicationSupportThemeModeStore::fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    void start()
    {
        controller = std::make_unique<ThemeController>(
            settings, std::make_unique<ApplicationSupportThemeModeStore>(device.path()));
    }

    // The controller is declared last and so is destroyed first, before the view model and the
    // folder it was given.
    QTemporaryDir device;
    SettingsViewModel settings{session, repository};
    std::unique_ptr<ThemeController> controller;
};

} // namespace

// The theme follows the signed-in user's stored setting and mirrors it into the device file.
class ThemeFollowsSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void theSignedInUsersSettingWinsAndIsRemembered()
    {
        ThemeFixture fixture;
        // The file says light and the user's row says dark, so the mode tells which of the two was
        // used.
        fixture.writeDeviceFile("light");
        fixture.start();
        QTRY_COMPARE(fixture.controller->mode(), ThemeMode::light);

        fixture.signIn(SettingsFixture::userId);
        QTRY_COMPARE(fixture.controller->mode(), ThemeMode::dark);
        QTRY_COMPARE(fixture.deviceFile(), QByteArray("dark"));
        fixture.signOut();
        // The sign-out does not bring back the earlier light; the user's theme was mirrored and
        // stays.
        QCOMPARE(fixture.controller->mode(), ThemeMode::dark);
    }

    void aSignedInChoiceIsStoredForTheUser()
    {
        ThemeFixture fixture;
        fixture.signIn(SettingsFixture::userId);
        fixture.start();
        QTRY_COMPARE(fixture.controller->mode(), ThemeMode::dark);
        await(fixture.controller->setMode(ThemeMode::light));
        QCOMPARE(fixture.controller->mode(), ThemeMode::light);
        // The choice has replaced the dark that the fixture stored for this user.
        QCOMPARE(fixture.rows("SELECT theme_mode FROM app_settings"), QStringList{"light"});
        QTRY_COMPARE(fixture.deviceFile(), QByteArray("light"));
    }

    void aSignedOutChoiceStaysOnTheDevice()
    {
        ThemeFixture fixture;
        fixture.start();
        // toggle(false) leads to dark and toggle(true) to light.
        fixture.controller->toggle(false);
        QTRY_COMPARE(fixture.deviceFile(), QByteArray("dark"));
        QCOMPARE(fixture.controller->mode(), ThemeMode::dark);
        fixture.controller->toggle(true);
        QTRY_COMPARE(fixture.deviceFile(), QByteArray("light"));
        // The last choice was light, yet the user's row still holds the fixture's dark: a choice
        // made while signed out does not touch it.
        QCOMPARE(fixture.rows("SELECT theme_mode FROM app_settings"), QStringList{"dark"});
    }
};

CORVADI_TEST(ThemeFollowsSettingsTest)
#include "theme_follows_settings_test.moc"
