/*
 * Checks how the refresh token is kept behind a platform channel: which service name each
 * environment uses, what is sent for reading, writing and deleting, and how odd replies and errors
 * come back. The store and its host meet only through the ChannelMessenger, so a test picks the
 * host by registering a memory keychain, a handler with a fixed reply, or none.
 */
#include "core/platform/channel_errors.h"
#include "features/auth/service/auth_secret_store.h"
#include "support/coroutine_runner.h"
#include "support/memory_secret_store.h"
#include "support/test_runner.h"

#include <QTest>

class AuthSecretStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Separate names keep a preview build from reading or overwriting the production token on the
    // same machine.
    void eachEnvironmentHasItsService_data()
    {
        QTest::addColumn<AppEnv>("env");
        QTest::addColumn<QString>("service");
        QTest::newRow("production") << AppEnv::production << "com.quenlor.corvadi.auth";
        QTest::newRow("preview") << AppEnv::preview << "com.quenlor.corvadi.auth.preview";
        QTest::newRow("unconfigured") << AppEnv::unconfigured << "com.quenlor.corvadi.auth.unconfigured";
    }

    void eachEnvironmentHasItsService()
    {
        QFETCH(AppEnv, env);
        QFETCH(QString, service);
        QCOMPARE(AuthSecretStore::serviceFor(env), service);
    }

    void theTokenTravelsOverTheChannel()
    {
        ChannelMessenger messenger;
        MemorySecretStore keychain(messenger);
        AuthSecretStore store(messenger, QStringLiteral("com.quenlor.corvadi.auth.preview"));
        QCOMPARE(await(store.readRefreshToken()), std::nullopt);
        await(store.writeRefreshToken(QStringLiteral("rt-1")));
        QCOMPARE(await(store.readRefreshToken()), std::optional(QStringLiteral("rt-1")));
        await(store.deleteRefreshToken());
        QCOMPARE(await(store.readRefreshToken()), std::nullopt);

        const QVariantMap item{{"key", "oauth.refresh_token"}, {"service", "com.quenlor.corvadi.auth.preview"}};
        // A write sends the same key and service as a delete, plus the value, so the expected
        // arguments are built from the shared map.
        QVariantMap write = item;
        write.insert("value", "rt-1");
        // The calls are read, write, read, delete, read, which puts the write at index 1 and the
        // delete at index 3.
        QCOMPARE(keychain.calls.size(), 5);
        QCOMPARE(keychain.calls[1].method, QStringLiteral("write"));
        QCOMPARE(keychain.calls[1].arguments, write);
        QCOMPARE(keychain.calls[3].method, QStringLiteral("delete"));
        QCOMPARE(keychain.calls[3].arguments, item);
    }

    void onlyANonEmptyStringIsAToken_data()
    {
        QTest::addColumn<QVariant>("reply");
        QTest::newRow("empty") << QVariant(QString());
        // A QVariant holding 12 would convert to the text "12", so the store has to look at the
        // type of the reply and not just convert it.
        QTest::newRow("number") << QVariant(12);
    }

    void onlyANonEmptyStringIsAToken()
    {
        QFETCH(QVariant, reply);
        ChannelMessenger messenger;
        messenger.setHandler(AuthSecretStore::channelName, [reply](const MethodCall&) -> QCoro::Task<QVariant> {
            co_return QVariant(reply);
        });
        AuthSecretStore store(messenger, QStringLiteral("s"));
        QCOMPARE(await(store.readRefreshToken()), std::nullopt);
    }

    void channelErrorsReachTheCaller()
    {
        ChannelMessenger messenger;
        MemorySecretStore keychain(messenger);
        keychain.failEvery(QStringLiteral("write"));
        AuthSecretStore store(messenger, QStringLiteral("s"));
        QVERIFY_THROWS_EXCEPTION(ChannelError, await(store.writeRefreshToken(QStringLiteral("rt"))));
        // With no host answering, the call is not implemented.
        ChannelMessenger empty;
        // A missing host raises its own exception type and is not mistaken for "no token stored",
        // which would look like a signed-out user.
        AuthSecretStore orphan(empty, QStringLiteral("s"));
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(orphan.readRefreshToken()));
    }
};

CORVADI_TEST(AuthSecretStoreTest)
#include "auth_secret_store_test.moc"
