/*
 * Waits for the settings to load, then opens a settings page wired to the fixture and records the
 * links it opens, the text it copies and the outcomes of its section controllers.
 */
#include "settings_page_fixture.h"

#include <QTest>

#include <stdexcept>

SettingsPageFixture::SettingsPageFixture()
{
    QTRY_VERIFY(settings.settings().has_value());
}

// Each call replaces the previous page, so references to that page or its sections must not be
// used afterwards.
SettingsPageController& SettingsPageFixture::open(const std::optional<QString>& section, AppEnv env)
{
    // The flags are read when a link is opened, so a test may change them after open(). A refused
    // link is still recorded, a throwing one is not.
    auto openUrl = [this](const QUrl& url) {
        if (browserThrows) {
            throw std::runtime_error("no browser");
        }
        opened.append(url);
        return browserAccepts;
    };
    auto copyText = [this](const QString& text) { copied.append(text); };
    page = std::make_unique<SettingsPageController>(
        SettingsPageController::Services{settings, viewModel, recordingPreferences, session, env, openUrl, copyText},
        section);
    for (PageController* controller : std::initializer_list<PageController*>{
             page->generalSection(), page->contentSection(), page->aiSection(), page->mcpSection(),
             page->privacySection()}) {
        follow(*controller);
    }
    return *page;
}

void SettingsPageFixture::follow(PageController& controller)
{
    // With the controller as context, the connection ends when its page is replaced.
    QObject::connect(&controller, &PageController::actionFinished, &controller,
                     [this](const ActionOutcome& outcome) { outcomes.append(outcome); });
}
