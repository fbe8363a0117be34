#pragma once

#include "core/theme/theme_mode.h"
#include "core/theme/theme_mode_store.h"
#include "core/theme/theme_settings_source.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// Decides the appearance mode. While a user is signed in it follows that user's setting and mirrors
// it into the device store; while nobody is, it follows the device's last choice. It notifies
// `modeChanged` whenever the mode changes, and only then. Failures of the device store never
// reach the user: the mode simply stays.
class ThemeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages get the theme controller from the wiring list.")
    Q_PROPERTY(ThemeModes::ThemeMode mode READ mode NOTIFY modeChanged)

public:
    // Starts at system, follows the settings at once and reads the device store in the background.
    ThemeController(ThemeSettingsSource& settings, std::unique_ptr<ThemeModeStore> store,
                    QObject* parent = nullptr);

    ThemeMode mode() const { return mode_; }

    // Completes once the choice is stored: in the device store while signed out, in the user's
    // settings otherwise (the mode then follows when the settings notify).
    [[nodiscard]] QCoro::Task<> setMode(ThemeMode mode);
    // Switches away from the brightness currently shown, without waiting.
    Q_INVOKABLE void toggle(bool showingDark);
    // setMode without waiting.
    Q_INVOKABLE void select(ThemeModes::ThemeMode mode);

signals:
    void modeChanged();

private:
    void syncFromSettings();
    QCoro::Task<> restoreSignedOutMode();
    QCoro::Task<> persistDevice(ThemeMode mode);
    void apply(ThemeMode mode);

    ThemeSettingsSource& settings_;
    std::unique_ptr<ThemeModeStore> store_;
    ThemeMode mode_ = ThemeMode::system;
    std::optional<ThemeMode> deviceMode_;
};
