/*
 * Checks that cloud users are saved in the local database together with their settings, and that
 * the latest of them can be read back. Tests write through the repository and then look at the
 * rows directly with SQL, so a mistake in the repository's own reading cannot hide one in its
 * writing. The fake clock decides the timestamps, and with them which user counts as latest.
 */
#include "core/database/sql_connection.h"
#include "core/database/tables/app_settings.h"
#include "core/database/tables/users.h"
#include "features/auth/repository/local_user_repository.h"
#include "support/coroutine_runner.h"
#include "support/database_test_support.h"
#include "support/fake_clock.h"
#include "support/test_runner.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// The order of the members matters: the database is opened from the folder, and the repository is
// built on the database and the clock. Destruction runs the other way round, so the repository
// goes first and the folder last.
struct Fixture {
    TestDatabaseFolder folder;
    std::unique_ptr<AppDatabase> database = folder.open();
    // The fraction of 123,456 microseconds is there to make rounding visible; with a whole second
    // the createdAt check could not tell whether it was cut off.
    FakeClock clock{instant::fromMicroseconds(1'741'000'000'123'456)};
    LocalUserRepository repository{*database, clock};

    std::optional<UserRecord> userRow(const QString& id)
    {
        return await(readTask(*database, [id](SqlConnection& sql) {
            return sql.selectFirst<UsersTable>("WHERE id = ?", id);
        }));
    }

    std::optional<AppSettingRecord> settingsRow(const QString& id)
    {
        return await(readTask(*database, [id](SqlConnection& sql) {
            return sql.selectFirst<AppSettingsTable>("WHERE user_id = ?", id);
        }));
    }
};

} // namespace

class LocalUserRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void aNewUserGetsItsRowAndDefaultSettings()
    {
        Fixture fixture;
        const LocalUser user{QStringLiteral("u-1"), QStringLiteral("lin@example.com"), QStringLiteral("l")};
        QCOMPARE(await(fixture.repository.upsertCloudUser(user)), user);

        const std::optional<UserRecord> row = fixture.userRow(user.id);
        QVERIFY(row);
        QCOMPARE(row->displayName, user.displayName);
        QCOMPARE(row->avatarLabel, user.avatarLabel);
        // Whole seconds of the clock's time.
        QCOMPARE(row->createdAt, instant::fromMicroseconds(1'741'000'000'000'000));
        QCOMPARE(row->updatedAt, row->createdAt);

        const std::optional<AppSettingRecord> settings = fixture.settingsRow(user.id);
        QVERIFY(settings);
        QCOMPARE(settings->themeMode, QStringLiteral("system"));
        QCOMPARE(settings->defaultDurationSeconds, 45);
    }

    void adoptingAgainRefreshesTheUserAndKeepsItsSettings()
    {
        Fixture fixture;
        await(fixture.repository.upsertCloudUser({QStringLiteral("u-1"), QStringLiteral("林"), QStringLiteral("林")}));
        const Instant created = fixture.userRow(QStringLiteral("u-1"))->createdAt;
        // The theme is changed directly in the table, away from its default "system", so that an
        // upsert which wrote the defaults again would be noticed.
        await(writeTask(*fixture.database, [](SqlConnection& sql) {
            AppSettingsCompanion dark;
            dark.themeMode = QStringLiteral("dark");
            sql.update(dark, "WHERE user_id = ?", "u-1");
        }));

        // A step of whole seconds keeps the expected time exact: the stamp moves from
        // 1,741,000,000 to 1,741,000,090 seconds, with the fraction dropped both times.
        fixture.clock.advance(90s);
        await(fixture.repository.upsertCloudUser({QStringLiteral("u-1"), QStringLiteral("林晓"), QStringLiteral("晓")}));

        const std::optional<UserRecord> row = fixture.userRow(QStringLiteral("u-1"));
        QCOMPARE(row->createdAt, created);
        QCOMPARE(row->updatedAt, created + 90s);
        QCOMPARE(row->displayName, QStringLiteral("林晓"));
        QCOMPARE(row->avatarLabel, QStringLiteral("晓"));
        QCOMPARE(fixture.settingsRow(QStringLiteral("u-1"))->themeMode, QStringLiteral("dark"));
    }

    void thePersistedUserIsTheLatestCloudUser()
    {
        Fixture fixture;
        QCOMPARE(await(fixture.repository.readPersistedCloudUser()), std::optional<LocalUser>());

        const LocalUser older{QStringLiteral("u-older"), QStringLiteral("older"), QStringLiteral("o")};
        const LocalUser newer{QStringLiteral("u-newer"), QStringLiteral("newer"), QStringLiteral("n")};
        await(fixture.repository.upsertCloudUser(older));
        // Stamps hold whole seconds, so a step of half a second would give both users the same
        // time and leave no latest one. Two seconds keep them apart.
        fixture.clock.advance(2s);
        await(fixture.repository.upsertCloudUser(newer));
        QCOMPARE(await(fixture.repository.readPersistedCloudUser()), std::optional(newer));

        // A reserved local user is never the persisted cloud user, however recent.
        fixture.clock.advance(2s);
        // This row is now the most recent, so choosing by time alone would return it.
        await(fixture.repository.upsertCloudUser({QStringLiteral("local-user-a"), QStringLiteral("本地"), QStringLiteral("本")}));
        QCOMPARE(await(fixture.repository.readPersistedCloudUser()), std::optional(newer));
    }

    // The table is not empty here: both rows are reserved, and the answer must still be none
    // instead of falling back to one of them.
    void onlyReservedUsersMeansNone()
    {
        Fixture fixture;
        await(fixture.repository.upsertCloudUser({QStringLiteral("local-user-a"), QStringLiteral("A"), QStringLiteral("A")}));
        await(fixture.repository.upsertCloudUser({QStringLiteral("local-user-b"), QStringLiteral("B"), QStringLiteral("B")}));
        QCOMPARE(await(fixture.repository.readPersistedCloudUser()), std::optional<LocalUser>());
    }
};

CORVADI_TEST(LocalUserRepositoryTest)
#include "local_user_repository_test.moc"
