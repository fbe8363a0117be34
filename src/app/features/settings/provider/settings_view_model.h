#pragma once

#include "core/theme/theme_settings_source.h"
#include "features/settings/model/content_defaults.h"
#include "features/settings/model/user_settings.h"

#include <QMetaObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>

class CurrentUserSource;
class SettingsRepository;

// The one holder of the signed-in user's settings: it loads them when a user signs in (at once when
// one is signed in at construction), forgets them at sign-out, and carries out one change at a
// time; a change asked for while another runs, or one that would change nothing, is dropped without
// a notification. A change adopts the stored result instead of reloading; settings never change
// through sync, so it does not follow the sync engine. Loads raise a generation: only the newest
// may store its result, and only while the user it read for is still signed in. Nothing it does
// fails towards its caller: the failure of the last load or change is kept as `error` and cleared
// when the next one starts. It notifies `changed` after each change of its state; the theme
// controller follows it through that.
class SettingsViewModel final : public ThemeSettingsSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pages get the settings view model from the wiring list.")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY changed)

public:
    SettingsViewModel(CurrentUserSource& currentUser, SettingsRepository& repository, QObject* parent = nullptr);

    const std::optional<UserSettings>& settings() const { return settings_; }
    bool isLoading() const { return isLoading_; }
    bool isSaving() const { return isSaving_; }
    bool hasError() const { return bool(error_); }
    std::exception_ptr error() const { return error_; }
    // A user is signed in and that user's settings are loaded.
    bool canUpdate() const override;
    ThemePreference themePreference() const override;

    // Loads the current user's settings again; does nothing signed out.
    [[nodiscard]] QCoro::Task<> refresh();
    [[nodiscard]] QCoro::Task<> updateThemeMode(ThemePreference preference) override;
    [[nodiscard]] QCoro::Task<> updateWeekStartsOn(WeekStart weekStart);
    [[nodiscard]] QCoro::Task<> updateContentDefaults(ContentDefaults defaults);
    [[nodiscard]] QCoro::Task<> updateContentWritingInstructions(QString text);

    // Stops following the current user.
    void dispose();

private:
    using Change = std::function<QCoro::Task<UserSettings>()>;

    void handleCurrentUserChanged();
    QCoro::Task<> mutate(Change change);

    CurrentUserSource& currentUser_;
    SettingsRepository& repository_;
    QMetaObject::Connection currentUserConnection_;
    std::optional<UserSettings> settings_;
    bool isLoading_ = false;
    bool isSaving_ = false;
    std::exception_ptr error_;
    std::optional<QString> loadedUserId_;
    int loadGeneration_ = 0;
};
