/*
 * Checks the settings repository against a real table, from both sides: it changes or reads
 * app_settings with plain SQL and compares that with what the repository gives back. Settings are
 * compared as one line of text with bars between the fields, and failures as text too, so a data
 * row can hold either. Raw SQL is also how a test puts values into the row that the repository's
 * own writers would not store. The clock is the fixture's, so the expected time stamps can be
 * worked out exactly.
 */
#include "../planning/repository_fixture.h"
#include "settings_fixture.h"
#include "support/test_runner.h"

#include <QTest>

#include <functional>

namespace {

// What a fresh row reads as: theme, week start, content type, platforms, duration, language,
// initial status and start page, with an empty last field. The data rows below repeat this line
// with one field changed.
const QString defaults = QStringLiteral("system|monday|short_video|douyin|45|zh-CN|idea|today|");

using Platforms = QList<ContentPlatform>;

// The content type, the status and the start page are fixed to values that differ from the
// defaults, so a stored row proves that they were written. Only the three checked fields vary.
ContentDefaults contentDefaults(Platforms platforms, int duration, const QString& language)
{
    return ContentDefaults{.contentType = ContentType::longVideo,
                           .durationSeconds = duration,
                           .initialStatus = ContentStage::awaitingRecording,
                           .language = language,
                           .defaultStartPage = DefaultStartPage::projects,
                           .targetPlatforms = std::move(platforms)};
}

} // namespace

// Lets the alias be the type of a test data column. The macro specializes a Qt template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Platforms)

// Each user's row of app_settings: created on first read, read back whatever it holds, written by
// four writers.
class UserSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstReadCreatesTheRowWithDefaults()
    {
        SettingsFixture fixture;
        QCOMPARE(textOf(await(fixture.repository.getCurrentSettings())), defaults);
        // The column holds whole seconds, while the clock is converted to microseconds, hence the
        // division by a million.
        QCOMPARE(fixture.rows("SELECT user_id, updated_at FROM app_settings"),
                 QStringList{fixture.userId + u'|'
                             + QString::number(instant::toMicroseconds(fixture.clock.now()) / 1'000'000)});

        // A row that exists already (sign-in makes one too) is read as it is.
        fixture.execute(QStringLiteral("UPDATE app_settings SET theme_mode = 'dark'"));
        // A second read, a minute later, must neither reset the row to the defaults nor add
        // another one.
        fixture.clock.advance(std::chrono::minutes(1));
        QCOMPARE(await(fixture.repository.getCurrentSettings()).themePreference, ThemePreference::dark);
        QCOMPARE(fixture.rows("SELECT count(*) FROM app_settings"), QStringList{"1"});
    }

    // Each row is the SET part of an UPDATE and the line that the repository should then read.
    // QTest runs the test of the same name once for each row.
    void storedValuesReadWithTheirFallbacks_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("settings");
        // Only 7 reads as Sunday; 0, 2 and 6 fall back to Monday.
        QTest::newRow("week 0") << "week_starts_on = 0" << defaults;
        QTest::newRow("week 2") << "week_starts_on = 2" << defaults;
        QTest::newRow("week 6") << "week_starts_on = 6" << defaults;
        QTest::newRow("week 7") << "week_starts_on = 7" << "system|sunday|short_video|douyin|45|zh-CN|idea|today|";
        // Durations out of range move to the nearest limit and do not fall back to 45: 10 reads as
        // 30, and 90 in the next row as 60.
        QTest::newRow("duration 10") << "default_duration_seconds = 10"
                                     << "system|monday|short_video|douyin|30|zh-CN|idea|today|";
        QTest::newRow("duration 90") << "default_duration_seconds = 90"
                                     << "system|monday|short_video|douyin|60|zh-CN|idea|today|";
        // The repeated bilibili is kept once. Douyin is not in the stored list but follows
        // bilibili in the result, so an entry that is no known platform can read as the default
        // one instead of vanishing.
        QTest::newRow("platforms among other values")
            << R"(default_target_platforms_json = '["bilibili", 3, "youtube", "bilibili"]')"
            << "system|monday|short_video|bilibili,douyin|45|zh-CN|idea|today|";
        QTest::newRow("platforms an object") << R"(default_target_platforms_json = '{"douyin": 1}')" << defaults;
        QTest::newRow("platforms not JSON") << "default_target_platforms_json = 'douyin'" << defaults;
        QTest::newRow("platforms empty") << "default_target_platforms_json = '[]'" << defaults;
        // The stored words are compared with their letter case, so 'Dark' is not dark and reads as
        // the default, system.
        QTest::newRow("enumerations in other letter case")
            << "theme_mode = 'Dark', default_content_type = 'Long_video', default_initial_status = 'Idea', "
               "default_start_page = 'Projects'"
            << defaults;
        // Reading keeps the blanks around the language; they are trimmed only when it is written.
        QTest::newRow("language as stored") << "default_language = ' en '"
                                            << "system|monday|short_video|douyin|45| en |idea|today|";
    }

    void storedValuesReadWithTheirFallbacks()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, settings);
        SettingsFixture fixture;
        // This read creates the row. Without it the UPDATE would find nothing to change and the
        // test would see the defaults.
        await(fixture.repository.getCurrentSettings());
        fixture.execute(QStringLiteral("UPDATE app_settings SET ") + assignment);
        QCOMPARE(textOf(await(fixture.repository.getCurrentSettings())), settings);
    }

    void writersStoreTheirColumnsAndReturnTheRow()
    {
        SettingsFixture fixture;
        // No read before: the writer makes the row itself.
        QCOMPARE(await(fixture.repository.updateThemeMode(ThemePreference::dark)).themePreference,
                 ThemePreference::dark);
        // The later writes happen a minute after the first one, so the time stamp checked below
        // shows that a later write renewed it.
        fixture.clock.advance(std::chrono::minutes(1));
        QCOMPARE(await(fixture.repository.updateWeekStartsOn(WeekStart::sunday)).weekStart, WeekStart::sunday);
        QCOMPARE(await(fixture.repository.updateContentWritingInstructions(QStringLiteral("  Be brief.\n")))
                     .contentWritingInstructions,
                 QStringLiteral("Be brief."));
        // Sunday is stored as 7, and the theme from the first write is still there: each writer
        // leaves the columns of the others alone.
        QCOMPARE(fixture.rows("SELECT theme_mode, week_starts_on, content_writing_instructions, updated_at FROM app_settings"),
                 QStringList{"dark|7|Be brief.|"
                             + QString::number(instant::toMicroseconds(fixture.clock.now()) / 1'000'000)});
        // Text made only of blanks and line breaks is trimmed down to nothing and accepted.
        QCOMPARE(await(fixture.repository.updateContentWritingInstructions(QStringLiteral(" \n "))).contentWritingInstructions,
                 QString());
        // Another user's row is their own.
        fixture.signIn(SettingsFixture::otherUserId);
        // This user gets a new row with the defaults and sees nothing of the dark theme or the
        // Sunday stored before.
        QCOMPARE(textOf(await(fixture.repository.getCurrentSettings())), defaults);
    }

    // The outcome column holds either the stored columns or the refusal as
    // "argument|field|message"; the test tells the two apart by whether something was thrown.
    void contentDefaultsAreCheckedBeforeTheyAreStored_data()
    {
        QTest::addColumn<Platforms>("platforms");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("outcome");
        const Platforms douyin{ContentPlatform::douyin};
        // Bilibili is given first but douyin is stored first: the list is sorted into platform
        // order and not kept as given.
        QTest::newRow("stored in platform order, language trimmed")
            << Platforms{ContentPlatform::bilibili, ContentPlatform::douyin} << 45 << " zh-CN "
            << R"(long_video|["douyin","bilibili"]|45|zh-CN|awaiting_recording|projects)";
        // The limits themselves are allowed: 30 and 60 are stored, while 29 and 61 are refused
        // further down.
        QTest::newRow("shortest") << douyin << 30 << "en"
                                  << R"(long_video|["douyin"]|30|en|awaiting_recording|projects)";
        QTest::newRow("longest") << douyin << 60 << "en" << R"(long_video|["douyin"]|60|en|awaiting_recording|projects)";
        // All three fields are wrong here. The refusal names the platforms, so they are checked
        // before the duration and the language.
        QTest::newRow("platforms first") << Platforms{} << 10 << " "
                                         << "argument|targetPlatforms|At least one target platform is required.";
        QTest::newRow("too short") << douyin << 29 << "en"
                                   << "argument|durationSeconds|Duration must be between 30 and 60 seconds.";
        QTest::newRow("too long") << douyin << 61 << "en"
                                  << "argument|durationSeconds|Duration must be between 30 and 60 seconds.";
        QTest::newRow("blank language") << douyin << 45 << "  " << "argument|language|Language is required.";
    }

    void contentDefaultsAreCheckedBeforeTheyAreStored()
    {
        QFETCH(Platforms, platforms);
        QFETCH(int, duration);
        QFETCH(QString, language);
        QFETCH(QString, outcome);
        SettingsFixture fixture;
        // Makes the row up front, so that a refused write can be compared with a row known to hold
        // the defaults.
        await(fixture.repository.getCurrentSettings());
        const QString failure = failureOf(
            [&] { await(fixture.repository.updateContentDefaults(contentDefaults(platforms, duration, language))); });
        // failureOf gives this text when the call went through.
        const bool stored = failure == QStringLiteral("<nothing thrown>");
        QCOMPARE(stored ? fixture.rows("SELECT default_content_type, default_target_platforms_json, "
                                       "default_duration_seconds, default_language, default_initial_status, "
                                       "default_start_page FROM app_settings")
                              .value(0)
                        : failure,
                 outcome);
        if (!stored) {
            // A refusal must come before anything is written, so the row still holds all the
            // defaults.
            QCOMPARE(textOf(await(fixture.repository.getCurrentSettings())), defaults);
        }
    }

    // Runs the read and the four writers with nobody signed in. The arguments are valid, so the
    // failure can only be about the missing user.
    void everyOperationNeedsAUser()
    {
        SettingsFixture fixture;
        fixture.signOut();
        auto& settings = fixture.repository;
        const QList<std::function<void()>> operations{
            [&] { await(settings.getCurrentSettings()); },
            [&] { await(settings.updateThemeMode(ThemePreference::dark)); },
            [&] { await(settings.updateWeekStartsOn(WeekStart::sunday)); },
            [&] { await(settings.updateContentDefaults(contentDefaults({ContentPlatform::douyin}, 45, "en"))); },
            [&] { await(settings.updateContentWritingInstructions(QStringLiteral("x"))); },
        };
        for (const auto& operation : operations) {
            QCOMPARE(failureOf(operation), QStringLiteral("state|A current user is required for business data access."));
        }
        // The first read and a writer would otherwise create a row, so the empty table shows that
        // the user is checked before that.
        QCOMPARE(fixture.rows("SELECT count(*) FROM app_settings"), QStringList{"0"});
    }
};

CORVADI_TEST(UserSettingsTest)
#include "user_settings_test.moc"
