#include "settings_fixture.h"

#include "core/database/sql_connection.h"
#include "support/test_environment.h"

SettingsFixture::SettingsFixture() : clock(TestProfile::defaultStart())
{
    writeNow(*database, [](SqlConnection& sql) {
        insertUser(sql, userId);
        insertUser(sql, otherUserId);
    });
    signIn();
}

void SettingsFixture::signIn(const QString& id)
{
    await(session.adoptCloudUser(LocalUser{id, QStringLiteral("Ada"), QStringLiteral("A")}));
}

void SettingsFixture::signOut()
{
    await(session.clear());
}

void SettingsFixture::execute(const QString& sql)
{
    writeNow(*database, [sql](SqlConnection& connection) { connection.execute(sql.toStdString()); });
}

QStringList SettingsFixture::rows(std::string_view query)
{
    return readNow(*database, [query](SqlConnection& sql) { return rowsAsText(sql, query); });
}

QString textOf(const UserSettings& settings)
{
    QStringList platforms;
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
