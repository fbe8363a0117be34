/*
 * Sets up the two-user database for settings tests and flattens a UserSettings value into one
 * line, so that a single comparison covers all the listed settings and a mismatch is readable.
 */
#include "settings_fixture.h"

#include "support/test_environment.h"

// Both ids are static, so they exist before the base class is constructed from them; ordinary
// members would not be initialised yet.
SettingsFixture::SettingsFixture() : TwoUserDatabase(userId, otherUserId, TestProfile::defaultStart()) {}

QString textOf(const UserSettings& settings)
{
    QStringList platforms;
    // Platforms keep their order; an empty list leaves an empty part between two bars.
    for (const ContentPlatform platform : settings.defaultTargetPlatforms) {
        platforms << toStorage(platform);
    }
    return QStringList{toStorage(settings.themePreference),
                       settings.weekStart == WeekStart::sunday ? QStringLiteral("sunday") : QStringLiteral("monday"),
                       toStorage(settings.defaultContentType),
                       platforms.join(u','),
                       QString::number(settings.defaultDurationSeconds),
                       settings.defaultLanguage,
                       toStorage(settings.defaultInitialStatus),
                       toStorage(settings.defaultStartPage),
                       settings.contentWritingInstructions}
        .join(u'|');
}
