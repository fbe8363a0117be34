/*
 * Tests the QtKeychain backend in two kinds of process: one class needs a live Secret Service, the
 * other a process started with CORVADI_NO_KEYCHAIN set. Each class looks at the environment in
 * init() and skips what is not meant for it, so at most one of them runs per process. Both send
 * calls through SecretStoreChannel to see how results and failures reach the app's side, and the
 * first also calls the backend directly.
 */
#include "host/qt_keychain_backend.h"
#include "host/secret_store_channel.h"
#include "core/platform/channel_errors.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QDir>
#include <QTest>
#include <QUuid>

namespace {

// A service of its own per run, so runs never meet each other's items.
QString freshService()
{
    return QStringLiteral("com.quenlor.corvadi.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Against the real Secret Service that tools/test.sh starts in a private D-Bus session.
class QtKeychainBackendTest : public QObject {
    Q_OBJECT

private slots:
    // Per test, not in initTestCase: a skipped initTestCase would silently skip the next class too.
    void init()
    {
        // Without a session bus there is nothing to talk to, and with CORVADI_NO_KEYCHAIN set the
        // process belongs to NoKeychainTest.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || qEnvironmentVariableIsSet("CORVADI_NO_KEYCHAIN")) {
            QSKIP("needs the Secret Service of tools/test.sh");
        }
    }

    void storesReplacesAndDeletesOneItem()
    {
        QtKeychainBackend keychain;
        const QString service = freshService();
        // A missing item is nullopt, not an error and not an empty string.
        QCOMPARE(await(keychain.read(service, "oauth.refresh_token")), std::nullopt);

        QCOMPARE(await(keychain.write(service, "oauth.refresh_token", "first")).kind, KeychainStatus::Kind::done);
        // The key sign lies outside the Basic Multilingual Plane and takes two UTF-16 units, so
        // the text survives only if it is encoded and decoded as a whole.
        QCOMPARE(await(keychain.write(service, "oauth.refresh_token", "第二 🔑")).kind, KeychainStatus::Kind::done);
        QCOMPARE(await(keychain.read(service, "oauth.refresh_token")), std::optional(QStringLiteral("第二 🔑")));

        // One delete leaves nothing behind, so the second write replaced the first item.
        QCOMPARE(await(keychain.remove(service, "oauth.refresh_token")).kind, KeychainStatus::Kind::done);
        QCOMPARE(await(keychain.read(service, "oauth.refresh_token")), std::nullopt);
    }

    void itemsAreKeptApartByServiceAndKey()
    {
        QtKeychainBackend keychain;
        const QString first = freshService();
        const QString second = freshService();
        // The three items share a service or a key in pairs. A backend that looked at only one of
        // the two would mix up at least two of them.
        QCOMPARE(await(keychain.write(first, "k", "one")).kind, KeychainStatus::Kind::done);
        QCOMPARE(await(keychain.write(second, "k", "two")).kind, KeychainStatus::Kind::done);
        QCOMPARE(await(keychain.write(first, "other", "three")).kind, KeychainStatus::Kind::done);
        QCOMPARE(await(keychain.read(first, "k")), std::optional(QStringLiteral("one")));
        QCOMPARE(await(keychain.read(second, "k")), std::optional(QStringLiteral("two")));
        // Each delete has to find its own item, and together they leave none of the three in the
        // keychain.
        for (const auto& [service, key] : {std::pair{first, "k"}, {second, "k"}, {first, "other"}}) {
            QCOMPARE(await(keychain.remove(service, key)).kind, KeychainStatus::Kind::done);
        }
    }

    void deletingAMissingItemIsNoFailure()
    {
        QtKeychainBackend keychain;
        // Both done and itemNotFound are accepted, as a backend need not be able to tell them
        // apart.
        QVERIFY(await(keychain.remove(freshService(), "never-written")).kind != KeychainStatus::Kind::failed);
    }

    void theChannelAnswersFromTheKeychain()
    {
        ChannelMessenger messenger;
        QtKeychainBackend keychain;
        // Built on the messenger and the keychain, so declared after them; it is also destroyed
        // before them.
        SecretStoreChannel channel(messenger, keychain);
        MethodChannel app(QStringLiteral("ostrel/secret_store"), messenger);
        const QVariantMap item{{"key", "oauth.refresh_token"}, {"service", freshService()}};
        QVariantMap write = item;
        write.insert("value", "token-value");
        // Success is a null reply; a failure would arrive as an exception out of await.
        QVERIFY(await(app.invokeMethod("write", write)).isNull());
        QCOMPARE(await(app.invokeMethod("read", item)), QVariant(QStringLiteral("token-value")));
        QVERIFY(await(app.invokeMethod("delete", item)).isNull());
        // The item is already gone by now, and the app still gets the same null reply as for the
        // first delete.
        QVERIFY(await(app.invokeMethod("delete", item)).isNull());
        QVERIFY(await(app.invokeMethod("read", item)).isNull());
    }
};

// In a process whose D-Bus session has no Secret Service: nothing falls back to a plaintext file.
class NoKeychainTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The opposite condition to the one in QtKeychainBackendTest, so the two classes do not
        // run in the same process.
        if (!qEnvironmentVariableIsSet("CORVADI_NO_KEYCHAIN")) {
            QSKIP("runs in its own process, without a keychain");
        }
    }

    void writesAndDeletesFailAndReadsFindNothing()
    {
        ChannelMessenger messenger;
        QtKeychainBackend keychain;
        SecretStoreChannel channel(messenger, keychain);
        MethodChannel app(QStringLiteral("ostrel/secret_store"), messenger);
        const QVariantMap item{{"key", "oauth.refresh_token"}, {"service", "com.quenlor.corvadi.auth"}};
        QVariantMap write = item;
        write.insert("value", "token-value");
        // Delete is in the list because an unreachable keychain must not pass for a missing item,
        // which would be answered with null.
        for (const auto& [method, arguments] : {std::pair{"write", write}, {"delete", item}}) {
            try {
                await(app.invokeMethod(method, arguments), std::chrono::seconds(60));
                QFAIL("no error reply");
            } catch (const ChannelError& error) {
                QCOMPARE(error.code(), QStringLiteral("keychain_error"));
                // The details carry the backend's status as an integer. Its value is left open
                // here; only the type is part of the check.
                QCOMPARE(error.details().typeId(), int(QMetaType::Int));
            }
        }
        // Reads differ from writes: with no keychain to ask, the app gets null, the same reply as
        // for an item that does not exist.
        QVERIFY(await(app.invokeMethod("read", item), std::chrono::seconds(60)).isNull());
        // QtKeychain's insecure fallback would have written an INI file under the config home.
        const QDir config(qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config"));
        // entryList looks at this one directory, not below it, and a matching file fails the test
        // whoever wrote it. The process therefore needs a config home that holds no such files at
        // its top level.
        QVERIFY(config.entryList({"*.conf", "*.ini"}, QDir::Files).isEmpty());
    }
};

CORVADI_TEST(QtKeychainBackendTest)
CORVADI_TEST(NoKeychainTest)
#include "qt_keychain_backend_test.moc"
