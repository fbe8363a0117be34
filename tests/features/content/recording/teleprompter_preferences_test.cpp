/*
 * Runs the teleprompter settings repository against a fresh two-user database and checks what it
 * returns, what it stores and what it refuses. A read or update goes from the repository through
 * the signed-in session to one table, and the tests then look at that table with raw SQL, so a
 * wrong write cannot hide behind a matching wrong read. Time comes from the fixture's clock, which
 * moves only when a test advances it. Refused updates are turned into short strings, which lets
 * one comparison cover the kind of error, its field and its text.
 */
#include "core/utils/errors.h"
#include "features/auth/two_user_database.h"
#include "features/content/recording/repository/session_teleprompter_preferences_repository.h"
#include "support/coroutine_runner.h"
#include "support/test_environment.h"
#include "support/test_runner.h"

#include <QTest>

#include <limits>

namespace {

const QString userA = QStringLiteral("user-a");
const QString userB = QStringLiteral("user-b");

// The repository over a fresh database holding two users, user A signed in.
struct Fixture : TwoUserDatabase {
    Fixture() : TwoUserDatabase(userA, userB, TestProfile::defaultStart()) {}

    // The base class is built before this member, so the session, the database and the clock
    // already exist here, and they outlive the repository.
    SessionTeleprompterPreferencesRepository repository{session, *database, clock};

    QStringList rows()
    {
        // One string per row, ordered by user so that lists compare reliably. In SQL a NULL in any
        // joined column makes the whole string NULL, so the match in the defaults test also shows
        // that no column was left empty.
        return TwoUserDatabase::rows("SELECT user_id || '|' || font_size || '|' || scroll_speed || '|' || line_height "
                                     "|| '|' || text_width || '|' || vertical_position || '|' || overlay_opacity "
                                     "|| '|' || countdown_seconds || '|' || updated_at "
                                     "FROM teleprompter_preferences ORDER BY user_id");
    }

    // "argument|name|message", "state|message" or "stored".
    QString outcomeOf(const TeleprompterPreferences& preferences)
    {
        // Only the two expected error types become text; anything else escapes and fails the test.
        // The prefix keeps a bad value apart from a wrong or missing user.
        try {
            await(repository.updatePreferences(preferences));
        } catch (const ArgumentError& error) {
            return QStringLiteral("argument|") + error.name() + u'|' + error.message();
        } catch (const StateError& error) {
            return QStringLiteral("state|") + error.message();
        }
        return QStringLiteral("stored");
    }
};

// Comparisons with NaN are false, so a check written as "below minimum or above maximum" would let
// it through. The line height row guards against that.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

} // namespace

// Lets the nested type travel in test data columns. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(TeleprompterPreferences::Changes)

class TeleprompterPreferencesTest : public QObject {
    Q_OBJECT

private slots:
    // The first read makes the one row of column defaults; the next reads it without writing.
    void theFirstReadCreatesTheDefaults()
    {
        Fixture fixture;
        const TeleprompterPreferences first = await(fixture.repository.getCurrentPreferences());
        // Fields not named here keep the struct's own defaults, so this fails if those drift from
        // the column defaults. The line on the stored text pins the actual numbers.
        QCOMPARE(first, (TeleprompterPreferences{.userId = userA, .updatedAt = fixture.clock.now()}));
        const QStringList stored = fixture.rows();
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored.constFirst().startsWith(QStringLiteral("user-a|40.0|36.0|1.55|0.82|0.42|0.46|3|")));

        // With the clock moved on, a second write would show up as a different time in the last
        // column, even if the settings were the same.
        fixture.clock.advance(std::chrono::minutes(5));
        QCOMPARE(await(fixture.repository.getCurrentPreferences()), first);
        QCOMPARE(fixture.rows(), stored);
    }

    void everyBoundStores_data()
    {
        QTest::addColumn<TeleprompterPreferences::Changes>("changes");
        // The values are positional and follow the order of the fields: font size, speed, line
        // height, text width, vertical position, overlay opacity, countdown. Reordering the struct
        // would silently change what these rows test.
        QTest::newRow("lower bounds") << TeleprompterPreferences::Changes{24, 0, 1.2, 0.4, 0, 0, 0};
        QTest::newRow("upper bounds") << TeleprompterPreferences::Changes{72, 120, 2.2, 1.0, 1, 0.85, 10};
    }

    void everyBoundStores()
    {
        QFETCH(TeleprompterPreferences::Changes, changes);
        Fixture fixture;
        const TeleprompterPreferences wanted = TeleprompterPreferences{.userId = userA}.copyWith(changes);
        // Nothing was read before this update, so it also has to work without an existing row. The
        // repository stamps the time itself: the expected value takes the advanced clock, not the
        // time carried by the settings passed in.
        fixture.clock.advance(std::chrono::seconds(30));
        const TeleprompterPreferences stored = await(fixture.repository.updatePreferences(wanted));
        TeleprompterPreferences expected = wanted;
        expected.updatedAt = fixture.clock.now();
        QCOMPARE(stored, expected);
        QCOMPARE(await(fixture.repository.getCurrentPreferences()), stored);
    }

    // Checked in the order of the fields; only the first failure is reported, and nothing is stored.
    void invalidSettingsAreRefusedBeforeAnyWrite_data()
    {
        QTest::addColumn<TeleprompterPreferences::Changes>("changes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("font size just below")
            << TeleprompterPreferences::Changes{.fontSize = 23.9} << "argument|fontSize|Must be between 24.0 and 72.0.";
        QTest::newRow("infinite speed") << TeleprompterPreferences::Changes{.scrollSpeed = infinite}
                                        << "argument|scrollSpeed|Must be between 0.0 and 120.0.";
        QTest::newRow("line height not a number")
            << TeleprompterPreferences::Changes{.lineHeight = notANumber} << "argument|lineHeight|Must be between 1.2 and 2.2.";
        QTest::newRow("text width too narrow")
            << TeleprompterPreferences::Changes{.textWidth = 0.39} << "argument|textWidth|Must be between 0.4 and 1.0.";
        QTest::newRow("vertical position negative") << TeleprompterPreferences::Changes{.verticalPosition = -0.01}
                                                    << "argument|verticalPosition|Must be between 0.0 and 1.0.";
        QTest::newRow("overlay too opaque") << TeleprompterPreferences::Changes{.overlayOpacity = 0.9}
                                            << "argument|overlayOpacity|Must be between 0.0 and 0.85.";
        // 4 lies between the stored bounds 0 and 10 but is not one of the listed choices, so a
        // plain range check would wrongly accept it.
        QTest::newRow("countdown of 4") << TeleprompterPreferences::Changes{.countdownSeconds = 4}
                                        << "argument|countdownSeconds|Must be one of 0, 3, 5, or 10.";
        QTest::newRow("font size and countdown both wrong")
            << TeleprompterPreferences::Changes{.fontSize = 80, .countdownSeconds = 4}
            << "argument|fontSize|Must be between 24.0 and 72.0.";
    }

    void invalidSettingsAreRefusedBeforeAnyWrite()
    {
        QFETCH(TeleprompterPreferences::Changes, changes);
        QFETCH(QString, expected);
        Fixture fixture;
        QCOMPARE(fixture.outcomeOf(TeleprompterPreferences{.userId = userA}.copyWith(changes)), expected);
        // An empty table also shows that a refused update does not leave a row of defaults behind.
        QVERIFY(fixture.rows().isEmpty());
    }

    void theRejectedValueTravelsWithTheError()
    {
        Fixture fixture;
        try {
            await(fixture.repository.updatePreferences(TeleprompterPreferences{.userId = userA, .overlayOpacity = 0.9}));
            QFAIL("stored");
        } catch (const ArgumentError& error) {
            QCOMPARE(error.value(), QVariant(0.9));
        }
    }

    // After a switch of user, values read for the first one are not written for the second.
    void onlyTheSignedInUsersValuesAreStored()
    {
        Fixture fixture;
        const TeleprompterPreferences ofA = await(fixture.repository.getCurrentPreferences());
        fixture.signIn(userB);
        // The settings carry user A's id while B is signed in, and that mismatch is what refuses
        // them. The one remaining row is the one A's first read made; B gets none.
        QCOMPARE(fixture.outcomeOf(ofA), QStringLiteral("state|Cannot update another user's teleprompter settings."));
        QCOMPARE(fixture.rows().size(), 1);

        await(fixture.session.clear());
        // The same settings now fail with another message: a missing user is reported ahead of the
        // mismatch of owners.
        QCOMPARE(fixture.outcomeOf(ofA), QStringLiteral("state|") + UserSession::noCurrentUserMessage);
        try {
            await(fixture.repository.getCurrentPreferences());
            QFAIL("read without a user");
        } catch (const StateError& error) {
            QCOMPARE(error.message(), UserSession::noCurrentUserMessage);
        }
    }

    // Two first reads at once: one row, neither fails.
    void concurrentFirstReadsMakeOneRow()
    {
        Fixture fixture;
        Started<TeleprompterPreferences> first(fixture.repository.getCurrentPreferences());
        Started<TeleprompterPreferences> second(fixture.repository.getCurrentPreferences());
        // Both reads are handed over before either result is asked for. Equal results include the
        // update time, so both callers must see the same row.
        QCOMPARE(first.result(), second.result());
        QCOMPARE(fixture.rows().size(), 1);
    }
};

CORVADI_TEST(TeleprompterPreferencesTest)
#include "teleprompter_preferences_test.moc"
