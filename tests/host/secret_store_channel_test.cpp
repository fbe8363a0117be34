/*
 * Checks what SecretStoreChannel makes of the app's calls: how it validates arguments, which
 * service it falls back to, and how it turns the keychain's answers into replies or errors. Each
 * call travels from a MethodChannel over a ChannelMessenger to the channel, which works on a
 * MemoryKeychain. The tests compare the reply and then look straight into the keychain's items, so
 * a refused call can be seen to have stored nothing.
 */
#include "core/platform/channel_errors.h"
#include "host/memory_keychain.h"
#include "host/secret_store_channel.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

const QString channelName = QStringLiteral("ostrel/secret_store");
const QString defaultService = QStringLiteral("com.quenlor.corvadi.secrets");

// The host's channel over an in-memory keychain, called the way the app calls it.
struct Fixture {
    // Members are built in this order and destroyed in reverse, so the messenger and the keychain
    // exist for as long as the channel that was given them.
    ChannelMessenger messenger;
    MemoryKeychain keychain;
    SecretStoreChannel channel{messenger, keychain};
    MethodChannel app{channelName, messenger};

    // Runs one call to its end. Error replies come out as exceptions, ChannelError or
    // ChannelNotImplemented, so a return means success.
    QVariant call(const QString& method, const QVariantMap& arguments)
    {
        return await(app.invokeMethod(method, arguments));
    }
};

} // namespace

class SecretStoreChannelTest : public QObject {
    Q_OBJECT

private slots:
    void writeReadDeleteRoundTrip()
    {
        Fixture fixture;
        const QVariantMap item{{"key", "ostrel/u1/c1/api_key"}, {"service", "com.quenlor.corvadi.auth"}};
        // Nothing is stored yet: a missing item is a null reply, not an error.
        QVERIFY(fixture.call("read", item).isNull());

        QVariantMap write = item;
        write.insert("value", QStringLiteral("sk-秘密-1"));
        QVERIFY(fixture.call("write", write).isNull());
        QCOMPARE(fixture.call("read", item), QVariant(QStringLiteral("sk-秘密-1")));

        // A second write replaces the item.
        write.insert("value", QString());
        QVERIFY(fixture.call("write", write).isNull());
        // An empty string is a real value. The reply has to hold it, as a null reply would mean
        // that there is no item.
        QCOMPARE(fixture.call("read", item), QVariant(QString()));
        // Both writes went to the same service and key, so the count stays at one.
        QCOMPARE(fixture.keychain.items.size(), 1);

        QVERIFY(fixture.call("delete", item).isNull());
        QVERIFY(fixture.call("read", item).isNull());
        // Deleting what is not there succeeds.
        QVERIFY(fixture.call("delete", item).isNull());
    }

    void aMissingEmptyOrNonStringServiceFallsBack_data()
    {
        QTest::addColumn<QVariant>("service");
        QTest::newRow("missing") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
        // QVariant could turn 7 into "7" and true into "true"; the fallback shows that such values
        // are not converted into service names.
        QTest::newRow("number") << QVariant(7);
        QTest::newRow("boolean") << QVariant(true);
    }

    void aMissingEmptyOrNonStringServiceFallsBack()
    {
        QFETCH(QVariant, service);
        Fixture fixture;
        QVariantMap arguments{{"key", "k"}, {"value", "v"}};
        // The invalid QVariant of the "missing" row means that the argument is left out
        // altogether.
        if (service.isValid()) {
            arguments.insert("service", service);
        }
        fixture.call("write", arguments);
        // Looked up under the default service directly, since a read through the channel would
        // fall back the same way and hide a wrong name.
        QCOMPARE(fixture.keychain.items.value({defaultService, "k"}), QStringLiteral("v"));
    }

    void argumentsAreCheckedBeforeTheMethod_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("message");
        const QString noKey = QStringLiteral("A non-empty key is required.");
        const QString noValue = QStringLiteral("A value is required.");
        QTest::newRow("read without key") << "read" << QVariantMap{} << noKey;
        QTest::newRow("empty key") << "delete" << QVariantMap{{"key", ""}} << noKey;
        QTest::newRow("numeric key") << "read" << QVariantMap{{"key", 42}} << noKey;
        // The key is checked before the method name: without a key even an unknown method answers
        // invalid_arguments. With a key it is not implemented, as
        // anUnknownMethodWithAKeyIsNotImplemented shows.
        QTest::newRow("unknown method without key") << "list" << QVariantMap{} << noKey;
        QTest::newRow("write without value") << "write" << QVariantMap{{"key", "k"}} << noValue;
        // 12 and true have string forms too, but only a string counts as a value.
        QTest::newRow("numeric value") << "write" << QVariantMap{{"key", "k"}, {"value", 12}} << noValue;
        QTest::newRow("boolean value") << "write" << QVariantMap{{"key", "k"}, {"value", true}} << noValue;
    }

    void argumentsAreCheckedBeforeTheMethod()
    {
        QFETCH(QString, method);
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, message);
        Fixture fixture;
        try {
            fixture.call(method, arguments);
            QFAIL("no error reply");
        } catch (const ChannelError& error) {
            QCOMPARE(error.code(), QStringLiteral("invalid_arguments"));
            QCOMPARE(error.message(), message);
            // Argument errors have no status to report, unlike keychain errors, whose details hold
            // one.
            QVERIFY(error.details().isNull());
        }
        // The refusal comes before the backend is asked, so not even an incomplete item is left
        // behind.
        QVERIFY(fixture.keychain.items.isEmpty());
    }

    void anUnknownMethodWithAKeyIsNotImplemented()
    {
        Fixture fixture;
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, fixture.call("list", {{"key", "k"}}));
    }

    void keychainFailuresCarryTheirStatus_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("message");
        QTest::newRow("write") << "write" << "Unable to store the secret.";
        QTest::newRow("delete") << "delete" << "Unable to delete the secret.";
    }

    void keychainFailuresCarryTheirStatus()
    {
        QFETCH(QString, method);
        QFETCH(QString, message);
        Fixture fixture;
        // Put into the hash directly, as a write through the channel is what the next line makes
        // fail.
        fixture.keychain.items.insert({defaultService, "k"}, "kept");
        fixture.keychain.failure = -25308;
        try {
            // Both rows use the same arguments; delete gets a value it has no use for and must
            // still reach the keychain.
            fixture.call(method, {{"key", "k"}, {"value", "v"}});
            QFAIL("no error reply");
        } catch (const ChannelError& error) {
            QCOMPARE(error.code(), QStringLiteral("keychain_error"));
            QCOMPARE(error.message(), message);
            // The number given to the fake arrives unchanged, so the app can tell one failure from
            // another although code and message are the same.
            QCOMPARE(error.details(), QVariant(-25308));
        }
        // Reads never fail.
        QCOMPARE(fixture.call("read", {{"key", "k"}}), QVariant(QStringLiteral("kept")));
    }

    void aValueWithoutAUtf8FormIsRefusedWithParamStatus()
    {
        Fixture fixture;
        // A high surrogate without its low half. A QString can hold it, but it stands for no
        // character and so has no UTF-8 form.
        const QString unpaired(QChar(0xD800));
        try {
            // The leading "a" makes the value partly encodable; it is still refused as a whole,
            // not stored with the bad unit dropped or replaced.
            fixture.call("write", {{"key", "k"}, {"value", QStringLiteral("a") + unpaired}});
            QFAIL("no error reply");
        } catch (const ChannelError& error) {
            QCOMPARE(error.code(), QStringLiteral("keychain_error"));
            // The fake has no failure set, so this status does not come from the keychain but from
            // the check made before it.
            QCOMPARE(error.details(), QVariant(-50));
        }
        QVERIFY(fixture.keychain.items.isEmpty());
    }

    void aDestroyedChannelLeavesCallsNotImplemented()
    {
        ChannelMessenger messenger;
        MemoryKeychain keychain;
        MethodChannel app(channelName, messenger);
        {
            // Lives until the closing brace, while the messenger and the app's side go on. Its
            // handler has to go with it, or the next call would run into a destroyed object.
            SecretStoreChannel channel(messenger, keychain);
        }
        QVERIFY_THROWS_EXCEPTION(ChannelNotImplemented, await(app.invokeMethod("read", {{"key", "k"}})));
    }
};

CORVADI_TEST(SecretStoreChannelTest)
#include "secret_store_channel_test.moc"
