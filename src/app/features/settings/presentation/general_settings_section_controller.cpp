/*
 * Presents the loaded settings and the signed-in user as plain values for the page, and turns each
 * pick into a save. The getters read the view model and the session anew at every call and keep no
 * copy, so a changed signal from either is enough to refresh the page. A pick passes canChange,
 * then goes to runAction as a task of the settings view model; the getters show the new value once
 * the view model has adopted the stored result.
 */
#include "features/settings/presentation/general_settings_section_controller.h"

#include "core/view_model/choice.h"
#include "features/auth/provider/user_session.h"
#include "features/settings/model/content_defaults.h"
#include "features/settings/provider/settings_view_model.h"

#include <QList>

GeneralSettingsSectionController::GeneralSettingsSectionController(SettingsViewModel& settings, UserSession& session,
                                                                   QObject* parent)
    : PageController(parent), settings_(settings), session_(session)
{
    // Both sources are forwarded into the one signal that the non-constant properties share, so a
    // sign-in or a finished save makes bindings read them all again.
    connect(&settings_, &SettingsViewModel::changed, this, &GeneralSettingsSectionController::changed);
    connect(&session_, &UserSession::changed, this, &GeneralSettingsSectionController::changed);
}

bool GeneralSettingsSectionController::isSignedIn() const
{
    return session_.currentUser().has_value();
}

QString GeneralSettingsSectionController::avatarLabel() const
{
    return session_.currentUser() ? session_.currentUser()->avatarLabel : QString();
}

QString GeneralSettingsSectionController::displayName() const
{
    return session_.currentUser() ? session_.currentUser()->displayName : QString();
}

QString GeneralSettingsSectionController::userId() const
{
    return session_.currentUser() ? session_.currentUser()->id : QString();
}

bool GeneralSettingsSectionController::canChange() const
{
    // canUpdate covers the signed-in user and the loaded settings. The saving test is added
    // because the view model drops a change requested while another runs.
    return settings_.canUpdate() && !settings_.isSaving();
}

bool GeneralSettingsSectionController::isSaving() const
{
    return settings_.isSaving();
}

int GeneralSettingsSectionController::theme() const
{
    // The enum is chosen before the cast, so the fallback and a loaded value both match the
    // numbers in themeChoices.
    return int(settings_.settings() ? settings_.settings()->themePreference : ThemePreference::system);
}

int GeneralSettingsSectionController::weekStart() const
{
    return int(settings_.settings() ? settings_.settings()->weekStart : WeekStart::monday);
}

int GeneralSettingsSectionController::startPage() const
{
    return int(settings_.settings() ? settings_.settings()->defaultStartPage : DefaultStartPage::today);
}

QVariantList GeneralSettingsSectionController::themeChoices()
{
    return choiceList({Choice(int(ThemePreference::system), QStringLiteral("System"), {}, QStringLiteral("brightness_auto")),
                       Choice(int(ThemePreference::light), QStringLiteral("Light"), {}, QStringLiteral("light_mode")),
                       Choice(int(ThemePreference::dark), QStringLiteral("Dark"), {}, QStringLiteral("dark_mode"))});
}

QVariantList GeneralSettingsSectionController::weekStartChoices()
{
    return choiceList({Choice(int(WeekStart::monday), QStringLiteral("Monday")),
                       Choice(int(WeekStart::sunday), QStringLiteral("Sunday"))});
}

QVariantList GeneralSettingsSectionController::startPageChoices()
{
    return choiceList({Choice(int(DefaultStartPage::today), QStringLiteral("今日")),
                       Choice(int(DefaultStartPage::content), QStringLiteral("内容")),
                       Choice(int(DefaultStartPage::projects), QStringLiteral("项目"))});
}

void GeneralSettingsSectionController::chooseTheme(int preference)
{
    if (!canChange()) {
        return;
    }
    // The number is cast back without a range check, so it has to be one of the values
    // themeChoices offers.
    runAction<void>(QStringLiteral("theme"),
                    [this, preference] { return settings_.updateThemeMode(ThemePreference(preference)); },
                    saveFailedNotice);
}

void GeneralSettingsSectionController::chooseWeekStart(int weekStart)
{
    if (!canChange()) {
        return;
    }
    runAction<void>(QStringLiteral("weekStart"),
                    [this, weekStart] { return settings_.updateWeekStartsOn(WeekStart(weekStart)); }, saveFailedNotice);
}

void GeneralSettingsSectionController::chooseStartPage(int startPage)
{
    if (!canChange()) {
        return;
    }
    // The dereference relies on the canChange check above, which passes only while settings are
    // loaded.
    const UserSettings& loaded = *settings_.settings();
    // The defaults are stored as one whole, so the other five values are copied from the loaded
    // settings. With a loaded duration of 45, picking the content page sends 45 again beside the
    // new start page. The values are positional and must follow the field order of
    // ContentDefaults.
    ContentDefaults defaults{loaded.defaultContentType,  loaded.defaultDurationSeconds,
                             loaded.defaultInitialStatus, loaded.defaultLanguage,
                             DefaultStartPage(startPage), loaded.defaultTargetPlatforms};
    runAction<void>(QStringLiteral("startPage"),
                    [this, defaults] { return settings_.updateContentDefaults(defaults); }, saveFailedNotice);
}
