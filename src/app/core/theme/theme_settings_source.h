#pragma once

#include "core/theme/theme_preference.h"

#include <QCoro/QCoroTask>
#include <QObject>

// What the theme controller needs of the signed-in user's settings. The settings view model
// implements it; it notifies `changed` after every change of its state (sign-in, load, save).
class ThemeSettingsSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A user is signed in and that user's settings are loaded.
    virtual bool canUpdate() const = 0;
    // The loaded user's preference; meaningful only while canUpdate is true.
    virtual ThemePreference themePreference() const = 0;
    // Saves the preference into the user's settings. Never throws: a failure stays in the source.
    [[nodiscard]] virtual QCoro::Task<> updateThemeMode(ThemePreference preference) = 0;

signals:
    void changed();
};
