/*
 * Combines two sources into one mode: the user's settings, which win while they can be updated,
 * and the device's stored choice. Both paths end in apply, which drops repeats. Store work runs as
 * detached coroutines, so neither the constructor nor a settings change waits for it.
 */
#include "core/theme/theme_controller.h"

#include "core/utils/detached_task.h"

#include <QPointer>

ThemeController::ThemeController(ThemeSettingsSource& settings, std::unique_ptr<ThemeModeStore> store,
                                 QObject* parent)
    : QObject(parent), settings_(settings), store_(std::move(store))
{
    connect(&settings_, &ThemeSettingsSource::changed, this, &ThemeController::syncFromSettings);
    syncFromSettings();
    startDetached(restoreSignedOutMode());
}

void ThemeController::syncFromSettings()
{
    ThemeMode target = deviceMode_.value_or(ThemeMode::system);
    if (settings_.canUpdate()) {
        target = themeModeOf(settings_.themePreference());
        // An empty deviceMode_ equals no mode, so the first sync with updatable settings writes
        // the store; later ones write only on a difference.
        if (deviceMode_ != target) {
            deviceMode_ = target;
            startDetached(persistDevice(target));
        }
    }
    apply(target);
}

QCoro::Task<> ThemeController::restoreSignedOutMode()
{
    // The controller may be destroyed while the read is suspended, so this is tested before any
    // member is touched again.
    QPointer<ThemeController> self(this);
    std::optional<ThemePreference> stored;
    try {
        stored = co_await store_->read();
    } catch (...) {
        co_return; // an unreadable file leaves the mode as it is
    }
    if (!self || !stored) {
        co_return;
    }
    deviceMode_ = themeModeOf(*stored);
    // With updatable settings the stored choice is only remembered, not shown.
    if (!settings_.canUpdate()) {
        apply(*deviceMode_);
    }
}

QCoro::Task<> ThemeController::setMode(ThemeMode mode)
{
    if (settings_.canUpdate()) {
        // A failure here reaches whoever awaits setMode, unlike a device write, whose errors
        // persistDevice swallows.
        co_await settings_.updateThemeMode(preferenceOf(mode));
        co_return;
    }
    deviceMode_ = mode;
    // Applied before the write, so the new mode does not wait for the store.
    apply(mode);
    co_await persistDevice(mode);
}

void ThemeController::toggle(bool showingDark)
{
    select(showingDark ? ThemeMode::light : ThemeMode::dark);
}

void ThemeController::select(ThemeMode mode)
{
    startDetached(setMode(mode));
}

QCoro::Task<> ThemeController::persistDevice(ThemeMode mode)
{
    try {
        co_await store_->write(preferenceOf(mode));
    } catch (...) {
        // The device file is a convenience; the mode in force stays whatever happens to it.
    }
}

void ThemeController::apply(ThemeMode mode)
{
    if (mode_ == mode) {
        return;
    }
    mode_ = mode;
    emit modeChanged();
}
