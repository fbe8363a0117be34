/*
 * Exercises saving, reading, describing and clearing API keys for the signed-in user, from the
 * service through the platform store and its channel down to an in-memory keychain. Tests plant
 * and inspect keys directly in that keychain, so the service's own reads and writes are checked
 * against something independent. The keychain also records the calls it receives and can be told
 * to fail, which shows both what was asked of it and what was never asked. Each test, or table
 * row, builds its own fixture and so shares no keys with the others.
 */
#include "core/platform/channel_errors.h"
#include "core/utils/errors.h"
#include "features/ai/service/ai_provider_secret_service.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/integrations/service/secret_store.h"
#include "support/coroutine_runner.h"
#include "support/log_capture.h"
#include "support/memory_secret_store.h"
#include "support/test_runner.h"

#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// The two ids differ in their last digit alone, so an account name that cut the user id short
// would mix up the two users' keys.
const QString firstUser = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
const QString secondUser = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000002");
const QString configId = QStringLiteral("ai-provider-1767225600000000-42");

QString accountOf(const QString& userId, const QString& config = configId)
{
    // The account name is written out here instead of being taken from the service. If the service
    // changed its format, keys stored under the old name would no longer be found, and these tests
    // would fail.
    return QStringLiteral("ostrel/") + userId + u'/' + config + QStringLiteral("/api_key");
}

// The service over the platform store, whose channel an in-memory keychain answers; the first user
// is signed in.
struct Fixture {
    // The body runs after all members are built, so the session is ready to take the user.
    Fixture() { signIn(firstUser); }

    void signIn(const QString& userId)
    {
        await(session.adoptCloudUser(LocalUser{userId, QStringLiteral("Ada"), QStringLiteral("A")}));
    }

    std::optional<QString> stored(const QString& account) const
    {
        return keychain.value(PlatformSecretStore::service, account);
    }

    // Writes past the service, so a test can plant a value that saving would trim or refuse. It
    // leaves no entry in the keychain's recorded calls, which lets tests expect that list to be
    // empty afterwards.
    void put(const QString& account, const QString& key)
    {
        keychain.put(PlatformSecretStore::service, account, key);
    }

    // Members are built in the order they are declared and destroyed in reverse. The messenger
    // must come before the keychain and the store that use it, the users before the session, and
    // the session and store before the service.
    ChannelMessenger messenger;
    MemorySecretStore keychain{messenger};
    PlatformSecretStore store{messenger};
    MemoryUserRepository users;
    UserSession session{users};
    AiProviderSecretService service{session, store};
};

using Operation = std::function<QCoro::Task<>(AiProviderSecretService&)>;

} // namespace

class AiProviderSecretServiceTest : public QObject {
    Q_OBJECT

private slots:
    void aSavedKeyIsTrimmedAndReplacesTheEarlierOne()
    {
        Fixture fixture;
        await(fixture.service.saveApiKey(configId, QStringLiteral("  sk-first\t")));
        QCOMPARE(fixture.stored(accountOf(firstUser)), std::optional(QStringLiteral("sk-first")));
        await(fixture.service.saveApiKey(configId, QStringLiteral("\nsk-second  ")));
        QCOMPARE(fixture.stored(accountOf(firstUser)), std::optional(QStringLiteral("sk-second")));
        // Both saves went to the same account, so the second replaced the item and did not add
        // another.
        QCOMPARE(fixture.keychain.itemCount(), 1);
        QCOMPARE(await(fixture.service.readApiKey(configId)), std::optional(QStringLiteral("sk-second")));
    }

    void aKeyIsReadAsStored()
    {
        Fixture fixture;
        // A key that was never saved reads as an empty optional, not as an error.
        QCOMPARE(await(fixture.service.readApiKey(configId)), std::nullopt);
        // Trimming belongs to saving: a value that reached the keychain another way comes back
        // with its spaces.
        fixture.put(accountOf(firstUser), QStringLiteral(" sk-untrimmed "));
        QCOMPARE(await(fixture.service.readApiKey(configId)), std::optional(QStringLiteral(" sk-untrimmed ")));
    }

    void refusedKeysStoreNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        const QString empty = AiProviderSecretService::emptyKeyMessage;
        const QString malformed = AiProviderSecretService::malformedKeyMessage;
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("only spaces") << "    " << empty;
        // These characters trim away completely, so the key is reported as empty and not as
        // malformed.
        QTest::newRow("only line breaks and tabs") << "\r\n\t" << empty;
        QTest::newRow("inner space") << "sk-secret 1234" << malformed;
        // Trimming touches only the ends, so an inner line break has to be refused by the
        // character check. In an HTTP header, the text after it would begin a new line.
        QTest::newRow("inner line break") << "sk-secret\r\nX-Injected: 1" << malformed;
        QTest::newRow("inner tab") << "sk-secret\t1234" << malformed;
        // The bell is a control character but not white space, so a check for spaces alone would
        // let it through.
        QTest::newRow("bell") << "sk-secret\a1234" << malformed;
        // The literal is split because a hex escape takes in all hex digits that follow, and
        // "1234" would otherwise become part of it.
        QTest::newRow("delete character") << "sk-secret\x7f" "1234" << malformed;
        QTest::newRow("ideographic space") << QStringLiteral("sk-secret\u30001234") << malformed;
        QTest::newRow("no-break space") << QStringLiteral("sk-secret\u00a01234") << malformed;
    }

    void refusedKeysStoreNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, message);
        Fixture fixture;
        // An earlier key is in place so that the test can see a refused save neither overwrite nor
        // remove it.
        fixture.put(accountOf(firstUser), QStringLiteral("sk-earlier"));
        try {
            await(fixture.service.saveApiKey(configId, key));
            QFAIL("the key was accepted");
        } catch (const ArgumentError& error) {
            QCOMPARE(error.name(), QStringLiteral("apiKey"));
            QCOMPARE(error.message(), message);
            // The refused key is no part of the failure.
            QVERIFY(!error.value().isValid());
            // The text is the bare message, with neither the argument's name nor its value added.
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        // The refusal comes before the store is asked for anything, even a read or a delete.
        QVERIFY(fixture.keychain.calls.isEmpty());
        QCOMPARE(fixture.stored(accountOf(firstUser)), std::optional(QStringLiteral("sk-earlier")));
    }

    void eachUserHasAnAccountOfItsOwn()
    {
        Fixture fixture;
        await(fixture.service.saveApiKey(configId, QStringLiteral("sk-first-user")));
        // The same service object goes on being used, so it has to look up the current user on
        // each call and not remember the first one.
        fixture.signIn(secondUser);
        QCOMPARE(await(fixture.service.readApiKey(configId)), std::nullopt);
        QCOMPARE(await(fixture.service.status(configId)), AiSecretStatus::missing);
        await(fixture.service.saveApiKey(configId, QStringLiteral("sk-second-user")));

        QCOMPARE(fixture.stored(accountOf(firstUser)), std::optional(QStringLiteral("sk-first-user")));
        QCOMPARE(fixture.stored(accountOf(secondUser)), std::optional(QStringLiteral("sk-second-user")));
        fixture.signIn(firstUser);
        QCOMPARE(await(fixture.service.readApiKey(configId)), std::optional(QStringLiteral("sk-first-user")));
    }

    void theStatusShowsAtMostTheLastFourCharacters_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<std::optional<QString>>("lastFour");
        QTest::addColumn<QString>("shown");
        const std::optional<QString> none;
        QTest::newRow("never saved") << none << false << none << "未配置";
        // An item that exists but holds an empty string counts as not configured.
        QTest::newRow("empty") << std::optional<QString>("") << false << none << "未配置";
        QTest::newRow("one character") << std::optional<QString>("k") << true << none << "已配置";
        // The last four characters of a four-character key would be the whole key, so they are
        // withheld.
        QTest::newRow("four characters") << std::optional<QString>("abcd") << true << none << "已配置";
        // Five is the shortest length that shows anything: "abcde" gives "bcde" and keeps one
        // character hidden.
        QTest::newRow("five characters") << std::optional<QString>("abcde") << true
                                         << std::optional<QString>("bcde") << "已配置 · ••••bcde";
        QTest::newRow("a real length") << std::optional<QString>("sk-0a9f8e7d6c5b1234") << true
                                       << std::optional<QString>("1234") << "已配置 · ••••1234";
    }

    void theStatusShowsAtMostTheLastFourCharacters()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(bool, configured);
        QFETCH(std::optional<QString>, lastFour);
        QFETCH(QString, shown);
        Fixture fixture;
        if (stored) {
            // The key is planted directly because saving would refuse the row with an empty one.
            fixture.put(accountOf(firstUser), *stored);
        }
        const AiSecretStatus status = await(fixture.service.status(configId));
        QCOMPARE(status.isConfigured, configured);
        QCOMPARE(status.lastFour, lastFour);
        QCOMPARE(status.displayValue(), shown);
    }

    void aClearedKeyIsNotConfigured()
    {
        Fixture fixture;
        // Nothing has been saved yet, so this also checks that clearing a missing key is no
        // failure.
        await(fixture.service.clearApiKey(configId));
        await(fixture.service.saveApiKey(configId, QStringLiteral("sk-0a9f1234")));
        QVERIFY(await(fixture.service.status(configId)).isConfigured);
        await(fixture.service.clearApiKey(configId));
        QCOMPARE(await(fixture.service.status(configId)), AiSecretStatus::missing);
        // The item itself is gone, not merely overwritten with an empty value.
        QCOMPARE(fixture.keychain.itemCount(), 0);
    }

    void clearingAllOfNothingAsksNothing()
    {
        Fixture fixture;
        await(fixture.service.clearAll({}));
        QVERIFY(fixture.keychain.calls.isEmpty());
    }

    void clearingAllDeletesInOrderAndStopsAtTheFirstFailure()
    {
        Fixture fixture;
        const QStringList ids{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        for (const QString& id : ids) {
            fixture.put(accountOf(firstUser, id), QStringLiteral("sk-") + id);
        }
        const QString failing = accountOf(firstUser, QStringLiteral("b"));
        // Only calls for the account of "b" fail, which puts the failure in the middle of the list
        // with one id on either side.
        fixture.keychain.failWhen = [failing](const MethodCall& call) {
            return call.arguments.value(QStringLiteral("key")) == failing;
        };
        QVERIFY_THROWS_EXCEPTION(ChannelError, await(fixture.service.clearAll(ids)));

        QStringList asked;
        for (const MethodCall& call : fixture.keychain.calls) {
            asked << call.method + u' ' + call.arguments.value(QStringLiteral("key")).toString();
        }
        // The failed delete is recorded as well, and there is no third entry, so the loop ended at
        // "b" and never reached "c".
        QCOMPARE(asked, QStringList({"delete " + accountOf(firstUser, "a"), "delete " + failing}));
        QCOMPARE(fixture.stored(accountOf(firstUser, "a")), std::nullopt);
        QCOMPARE(fixture.stored(failing), std::optional(QStringLiteral("sk-b")));
        QCOMPARE(fixture.stored(accountOf(firstUser, "c")), std::optional(QStringLiteral("sk-c")));

        // With the failure lifted, the same full list is cleared again. "a" is already gone by
        // now, so a caller can repeat the whole call after a partial failure.
        fixture.keychain.failWhen = {};
        await(fixture.service.clearAll(ids));
        QCOMPARE(fixture.keychain.itemCount(), 0);
    }

    void withoutAUserTheStoreIsNotAsked_data()
    {
        QTest::addColumn<Operation>("operation");
        // Reading and status produce a value, so a small coroutine awaits them and drops it to fit
        // the common task type. The lambda captures nothing, so the coroutine does not depend on
        // the lambda object staying alive.
        QTest::newRow("read") << Operation([](AiProviderSecretService& service) -> QCoro::Task<> {
            co_await service.readApiKey(configId);
        });
        QTest::newRow("status") << Operation([](AiProviderSecretService& service) -> QCoro::Task<> {
            co_await service.status(configId);
        });
        QTest::newRow("save") << Operation([](AiProviderSecretService& service) {
            return service.saveApiKey(configId, QStringLiteral("sk-1234"));
        });
        // Two things are wrong here, and the missing user must be reported first. An ArgumentError
        // for the empty key would not be caught by the test's handler.
        QTest::newRow("save an empty key") << Operation([](AiProviderSecretService& service) {
            return service.saveApiKey(configId, QString());
        });
        QTest::newRow("clear") << Operation([](AiProviderSecretService& service) {
            return service.clearApiKey(configId);
        });
        QTest::newRow("clear all") << Operation([](AiProviderSecretService& service) {
            return service.clearAll({configId});
        });
    }

    void withoutAUserTheStoreIsNotAsked()
    {
        QFETCH(Operation, operation);
        Fixture fixture;
        // The fixture signs the first user in, so the session has to be cleared before the
        // operation runs.
        await(fixture.session.clear());
        try {
            await(operation(fixture.service));
            QFAIL("no failure");
        } catch (const StateError& error) {
            QCOMPARE(error.message(), UserSession::noCurrentUserMessage);
        }
        QVERIFY(fixture.keychain.calls.isEmpty());
    }

    void storeFailuresReachTheCallerUnchanged()
    {
        Fixture fixture;
        // The key itself is valid, so the save gets past the service's checks and fails in the
        // keychain.
        fixture.keychain.failEvery(QStringLiteral("write"));
        try {
            await(fixture.service.saveApiKey(configId, QStringLiteral("sk-0a9f1234")));
            QFAIL("no failure");
        } catch (const ChannelError& error) {
            // The keychain's own code arrives intact, so the service has not wrapped the error in
            // one of its own.
            QCOMPARE(error.code(), QStringLiteral("keychain_error"));
        }
    }

    // Saved, read, shown, refused or failed: the key itself reaches no log and no failure text.
    void theKeyAppearsInNoLogAndNoFailure()
    {
        const QString key = QStringLiteral("sk-live-0a9f8e7d6c5b4a39");
        // Declared before the fixture, so it is capturing while the fixture is built and is
        // destroyed after it.
        LogCapture logs;
        Fixture fixture;
        QStringList failures;
        // Keeps the text of a failure and carries on, so one test can go through successful and
        // failing steps in turn.
        const auto collect = [&failures](const std::function<void()>& run) {
            try {
                run();
            } catch (const std::exception& error) {
                failures << QString::fromUtf8(error.what());
            }
        };
        collect([&] { await(fixture.service.saveApiKey(configId, key)); });
        collect([&] { QCOMPARE(await(fixture.service.readApiKey(configId)), std::optional(key)); });
        collect([&] { QVERIFY(!await(fixture.service.status(configId)).displayValue().contains(key)); });
        // The white space sits between two copies of the key, where trimming cannot reach it, so
        // the save is refused with the key in its input.
        collect([&] { await(fixture.service.saveApiKey(configId, key + QStringLiteral(" \n") + key)); });
        fixture.keychain.failEvery(QStringLiteral("write"));
        collect([&] { await(fixture.service.saveApiKey(configId, key)); });

        // The two failures are the malformed save and the failed write. Checking the count keeps
        // the loop below from passing with nothing to look at.
        QCOMPARE(failures.size(), 2);
        for (const QString& failure : failures) {
            // Looking for a piece from the middle of the key also catches a message that quotes
            // only part of it.
            QVERIFY2(!failure.contains(QStringLiteral("0a9f8e7d")), qPrintable(failure));
        }
        QVERIFY(logs.containing({QStringLiteral("0a9f8e7d")}).isEmpty());
    }
};

CORVADI_TEST(AiProviderSecretServiceTest)
#include "ai_provider_secret_service_test.moc"
