#include "core/platform/channel_errors.h"
#include "features/integrations/service/secret_store.h"
#include "host/memory_keychain.h"
#include "host/secret_store_channel.h"
#include "support/coroutine_runner.h"
#include "support/memory_secret_store.h"
#include "support/test_runner.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <optional>

namespace {

const QString account = QStringLiteral("ostrel/u1/c1/api_key");

// The store against the host's own channel handler over an in-memory keychain.
struct HostFixture {
    // Declared first because members are built in this order: the channel and the store are
    // constructed from the messenger, and the channel from the keychain too. They are destroyed in
    // reverse, so neither outlives what it was built on.
    ChannelMessenger messenger;
    MemoryKeychain keychain;
    SecretStoreChannel channel{messenger, keychain};
    PlatformSecretStore store{messenger};

    std::optional<QString> item(const QString& key) const
    {
        // Looks into the keychain directly, past the store. Items are kept under service and key
        // together, so this also shows that the store wrote under its own service.
        const auto found = keychain.items.constFind({PlatformSecretStore::service, key});
        return found == keychain.items.constEnd() ? std::nullopt : std::optional(*found);
    }
};

} // namespace

class SecretStoreTest : public QObject {
    Q_OBJECT

private slots:
    void writesReplacesAndDeletesOneItemOfTheSecretsService()
    {
        HostFixture fixture;
        // Reading a key that was never written gives no value, and removing it succeeds; neither
        // counts as a failure.
        QCOMPARE(await(fixture.store.read(account)), std::nullopt);
        await(fixture.store.remove(account));

        await(fixture.store.write(account, QStringLiteral("sk-first")));
        QCOMPARE(await(fixture.store.read(account)), std::optional(QStringLiteral("sk-first")));
        await(fixture.store.write(account, QStringLiteral("sk-第二")));
        QCOMPARE(await(fixture.store.read(account)), std::optional(QStringLiteral("sk-第二")));
        QCOMPARE(fixture.item(account), std::optional(QStringLiteral("sk-第二")));
        // The second write replaced the first item instead of adding another under the same key.
        QCOMPARE(fixture.keychain.items.size(), 1);

        await(fixture.store.remove(account));
        QCOMPARE(await(fixture.store.read(account)), std::nullopt);
        QVERIFY(fixture.keychain.items.isEmpty());
    }

    // Trimming and checking are the caller's: the store keeps exactly what it is given.
    void keysAndValuesPassUnchanged()
    {
        HostFixture fixture;
        const QString key = QStringLiteral(" spaced key ");
        const QString value = QStringLiteral("  value\n");
        await(fixture.store.write(key, value));
        QCOMPARE(fixture.item(key), std::optional(value));
        QCOMPARE(await(fixture.store.read(key)), std::optional(value));
        await(fixture.store.write(account, QString()));
        // An empty secret still counts as stored: reading gives an empty string, not the missing
        // value that an unknown key gives.
        QCOMPARE(await(fixture.store.read(account)), std::optional(QString()));
    }

    void callsNameTheSecretsServiceAndTheKey()
    {
        ChannelMessenger messenger;
        // Takes the place of the host's handler on the same messenger and keeps the calls in the
        // order they arrive.
        MemorySecretStore keychain(messenger);
        PlatformSecretStore store(messenger);
        await(store.write(account, QStringLiteral("sk-1")));
        QCOMPARE(await(store.read(account)), std::optional(QStringLiteral("sk-1")));
        await(store.remove(account));

        // Read and delete send exactly these two arguments, and write adds the value. The service
        // is spelled out, so changing its name, under which existing items are stored, makes this
        // test fail.
        const QVariantMap item{{"service", "com.quenlor.corvadi.secrets"}, {"key", account}};
        QVariantMap write = item;
        write.insert("value", "sk-1");
        QStringList methods;
        QList<QVariantMap> arguments;
        for (const MethodCall& call : keychain.calls) {
            methods << call.method;
            arguments << call.arguments;
        }
        QCOMPARE(methods, QStringList({"write", "read", "delete"}));
        QCOMPARE(arguments, QList<QVariantMap>({write, item, item}));
    }

    void hostFailuresReachTheCallerUnchanged_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<int>>("keychainFailure");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("details");
        const QString noKey = QStringLiteral("A non-empty key is required.");
        // The keychain is set to work in the three empty-key rows, so the refusal comes from the
        // check of the key, and it carries no details.
        QTest::newRow("read, empty key") << "read" << "" << std::optional<int>() << "invalid_arguments" << noKey
                                         << QVariant();
        QTest::newRow("write, empty key") << "write" << "" << std::optional<int>() << "invalid_arguments" << noKey
                                          << QVariant();
        QTest::newRow("delete, empty key") << "delete" << "" << std::optional<int>() << "invalid_arguments" << noKey
                                           << QVariant();
        // The keychain's own number is handed on as the details, while the code and the message
        // are the channel's.
        QTest::newRow("write, keychain") << "write" << account << std::optional(-25293) << "keychain_error"
                                         << "Unable to store the secret." << QVariant(-25293);
        // Removing a missing item normally succeeds, so this failure can only come from the one
        // set on the keychain.
        QTest::newRow("delete, keychain") << "delete" << account << std::optional(-25293) << "keychain_error"
                                          << "Unable to delete the secret." << QVariant(-25293);
    }

    void hostFailuresReachTheCallerUnchanged()
    {
        QFETCH(QString, method);
        QFETCH(QString, key);
        QFETCH(std::optional<int>, keychainFailure);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QVariant, details);
        HostFixture fixture;
        fixture.keychain.failure = keychainFailure;
        try {
            if (method == QLatin1String("read")) {
                await(fixture.store.read(key));
            } else if (method == QLatin1String("write")) {
                await(fixture.store.write(key, QStringLiteral("sk-1")));
            } else {
                await(fixture.store.remove(key));
            }
            // Reached only if the call did not throw; without it a missing failure would pass
            // unnoticed.
            QFAIL("no failure");
        } catch (const ChannelError& error) {
            QCOMPARE(error.code(), code);
            QCOMPARE(error.message(), message);
            QCOMPARE(error.details(), details);
        }
        // A refused or failed write must leave nothing behind in the keychain.
        QVERIFY(fixture.keychain.items.isEmpty());
    }

    void withoutAHostEveryCallIsNotImplemented()
    {
        ChannelMessenger messenger;
        PlatformSecretStore store(messenger);
        // Without a handler even reading throws. Returning no value would look the same as a
        // secret that was never stored.
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(store.read(account)));
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(store.write(account, QStringLiteral("sk-1"))));
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(store.remove(account)));
    }
};

CORVADI_TEST(SecretStoreTest)
#include "secret_store_test.moc"
