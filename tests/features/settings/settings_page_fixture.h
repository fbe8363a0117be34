#pragma once

#include "../ai/ai_provider_settings_fixture.h"
#include "core/view_model/action_outcome.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "features/content/recording/repository/session_teleprompter_preferences_repository.h"
#include "features/settings/presentation/settings_page_controller.h"
#include "features/settings/provider/settings_view_model.h"
#include "features/settings/repository/session_settings_repository.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

// The settings page's controller over the real view models of one signed-in user (settings, AI
// providers with an in-memory keychain, teleprompter defaults), with a browser and a clipboard
// that record what they were given. `outcomes` collects every section's finished actions.
struct SettingsPageFixture : AiProviderSettingsFixture {
    SettingsPageFixture();

    // Opens the page at a "section" value and waits for the first settings load.
    SettingsPageController& open(const std::optional<QString>& section = std::nullopt, AppEnv env = AppEnv::preview);
    // Follows the finished actions of `controller`.
    void follow(PageController& controller);

    SessionSettingsRepository settingsRepository{session, *database, clock};
    SettingsViewModel settings{session, settingsRepository};
    SessionTeleprompterPreferencesRepository teleprompterRepository{session, *database, clock};
    RecordingPreferencesViewModel recordingPreferences{session, teleprompterRepository};
    // What the browser answers; `browserThrows` makes it fail outright.
    bool browserAccepts = true;
    bool browserThrows = false;
    QList<QUrl> opened;
    QStringList copied;
    QList<ActionOutcome> outcomes;
    std::unique_ptr<SettingsPageController> page;
};
