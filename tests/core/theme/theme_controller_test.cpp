/*
 * Drives a ThemeController between two fakes, one for a signed-in user's settings and one for the
 * choice stored on the device. Changing the loaded settings emits a signal to which the controller
 * responds. The store's state lives in a shared struct, so a test can prepare it before the
 * controller starts and inspect it afterwards. The tests follow which source decides the mode,
 * what is written back and when modeChanged fires.
 */
#include "core/theme/theme_controller.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The settings view model's surface, driven by the test.
class FakeThemeSettings final : public ThemeSettingsSource {
public:
    bool canUpdate() const override { return loaded_.has_value(); }
    // Without loaded settings this gives system, which a user can also have chosen. Only
    // canUpdate() tells the two cases apart.
    ThemePreference themePreference() const override { return loaded_.value_or(ThemePreference::system); }

    // Records the request without touching loaded_ or emitting changed. A test can so look at the
    // state between a request and the settings' answer, which it plays itself with setLoaded().
    QCoro::Task<> updateThemeMode(ThemePreference preference) override
    {
        updates << preference;
        co_return;
    }

    // A user's settings have loaded (or nobody is signed in any more).
    void setLoaded(std::optional<ThemePreference> preference)
    {
        // The value is set before the signal, because a directly connected slot reads it while the
        // signal is being emitted.
        loaded_ = preference;
        emit changed();
    }

    QList<ThemePreference> updates;

private:
    std::optional<ThemePreference> loaded_;
};

// A device store whose reads and writes the test can inspect or make fail.
class RecordingStore final : public ThemeModeStore {
public:
    // The controller takes sole ownership of the store, so the test keeps its access through this
    // struct, held by both sides.
    struct Shared {
        std::optional<ThemePreference> stored;
        QList<ThemePreference> writes;
        bool failReads = false;
        bool failWrites = false;
    };

    explicit RecordingStore(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    QCoro::Task<std::optional<ThemePreference>> read() override
    {
        // Inside a coroutine the exception is kept in the task and reaches the code that awaits
        // it, not the plain call to read().
        if (shared_->failReads) {
            throw std::runtime_error("unreadable");
        }
        co_return shared_->stored;
    }

    QCoro::Task<> write(ThemePreference preference) override
    {
        // The check comes before both changes, so a failed write leaves the list and the stored
        // value as they were.
        if (shared_->failWrites) {
            throw std::runtime_error("unwritable");
        }
        shared_->writes << preference;
        shared_->stored = preference;
        co_return;
    }

private:
    std::shared_ptr<Shared> shared_;
};

// The controller goes on using settings after start(), so a fixture has to outlive its controller.
// The tests declare the fixture first for that reason.
struct Fixture {
    explicit Fixture(std::optional<ThemePreference> stored = std::nullopt)
        : store(std::make_shared<RecordingStore::Shared>())
    {
        store->stored = stored;
    }

    // Building the controller stands for the app's start. Settings loaded and failures switched on
    // before this call are in place when the controller first looks.
    std::unique_ptr<ThemeController> start()
    {
        return std::make_unique<ThemeController>(settings, std::make_unique<RecordingStore>(store));
    }

    FakeThemeSettings settings;
    std::shared_ptr<RecordingStore::Shared> store;
};

} // namespace

class ThemeControllerTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartWithoutFileIsSystemAndWritesNothing()
    {
        Fixture fixture;
        auto controller = fixture.start();
        QCOMPARE(controller->mode(), ThemeMode::system);
        // The default is not written back, so a device without a choice stays without one.
        QVERIFY(fixture.store->writes.isEmpty());
    }

    void signedOutStartShowsTheDeviceChoice()
    {
        Fixture fixture(ThemePreference::dark);
        auto controller = fixture.start();
        QCOMPARE(controller->mode(), ThemeMode::dark);
        QVERIFY(fixture.store->writes.isEmpty());
    }

    void signedOutToggleStoresTheOtherBrightness()
    {
        Fixture fixture;
        auto controller = fixture.start();
        QSignalSpy modeChanges(controller.get(), &ThemeController::modeChanged);
        // The argument is taken as whether dark is showing now: true leads to light and false to
        // dark. The mode alone could not tell, as it is still system here.
        controller->toggle(true);
        QCOMPARE(controller->mode(), ThemeMode::light);
        QCOMPARE(fixture.store->writes, QList<ThemePreference>{ThemePreference::light});
        controller->toggle(false);
        QCOMPARE(controller->mode(), ThemeMode::dark);
        QCOMPARE(modeChanges.count(), 2);
    }

    void signedInSettingWinsAndIsMirroredToTheDevice()
    {
        Fixture fixture(ThemePreference::light);
        auto controller = fixture.start();
        QCOMPARE(controller->mode(), ThemeMode::light);

        // The stored value was light, so the check below shows that the signed-in choice replaces
        // it on the device.
        fixture.settings.setLoaded(ThemePreference::dark);
        QCOMPARE(controller->mode(), ThemeMode::dark);
        QCOMPARE(fixture.store->stored, std::optional(ThemePreference::dark));

        // After sign-out the last device choice is the signed-out user's setting.
        fixture.settings.setLoaded(std::nullopt);
        QCOMPARE(controller->mode(), ThemeMode::dark);
    }

    void signedInSetModeUpdatesTheSettingsAndWaitsForThem()
    {
        Fixture fixture;
        auto controller = fixture.start();
        fixture.settings.setLoaded(ThemePreference::dark);
        // While settings are loaded, setMode() only passes the request on. The mode stays dark
        // until the settings themselves report light.
        await(controller->setMode(ThemeMode::light));
        QCOMPARE(fixture.settings.updates, QList<ThemePreference>{ThemePreference::light});
        QCOMPARE(controller->mode(), ThemeMode::dark);

        fixture.settings.setLoaded(ThemePreference::light);
        QCOMPARE(controller->mode(), ThemeMode::light);
        QCOMPARE(fixture.store->stored, std::optional(ThemePreference::light));
    }

    void deviceValueArrivingAfterTheSettingsIsRememberedNotApplied()
    {
        Fixture fixture(ThemePreference::light);
        // The settings hold dark before the controller exists, so the light value read from the
        // store must not replace it.
        fixture.settings.setLoaded(ThemePreference::dark);
        auto controller = fixture.start();
        QCOMPARE(controller->mode(), ThemeMode::dark);
    }

    void notificationsOnlyWhenTheModeChanges()
    {
        Fixture fixture;
        auto controller = fixture.start();
        QSignalSpy modeChanges(controller.get(), &ThemeController::modeChanged);
        // The mode starts as system, so loading system twice changes nothing. Only the step to
        // light is counted.
        fixture.settings.setLoaded(ThemePreference::system);
        fixture.settings.setLoaded(ThemePreference::system);
        QCOMPARE(modeChanges.count(), 0);
        fixture.settings.setLoaded(ThemePreference::light);
        QCOMPARE(modeChanges.count(), 1);
    }

    void storeFailuresLeaveTheModeAlone()
    {
        Fixture fixture;
        // The flags are set before start() so that the controller's first read already fails.
        fixture.store->failReads = true;
        fixture.store->failWrites = true;
        auto controller = fixture.start();
        QCOMPARE(controller->mode(), ThemeMode::system);
        // The write throws, but await() has to return normally and the new mode has to stay.
        await(controller->setMode(ThemeMode::dark));
        QCOMPARE(controller->mode(), ThemeMode::dark);
    }
};

CORVADI_TEST(ThemeControllerTest)
#include "theme_controller_test.moc"
