/*
 * Turns each operation into one call on the application's end of the channel, with the service and
 * key in its argument map. Keys and values are taken by value, so they stay valid while the
 * coroutine is suspended.
 */
#include "core/platform/secret_store_client.h"

SecretStoreClient::SecretStoreClient(ChannelMessenger& messenger, QString service)
    : channel_(channelName, messenger), service_(std::move(service))
{
}

QVariantMap SecretStoreClient::itemArguments(const QString& key) const
{
    return {{QStringLiteral("service"), service_}, {QStringLiteral("key"), key}};
}

QCoro::Task<std::optional<QString>> SecretStoreClient::read(QString key) const
{
    // invokeMethod takes the name by reference; as a local it lives in the coroutine frame until
    // the reply arrives.
    const QString method = QStringLiteral("read");
    QVariantMap arguments = itemArguments(key);
    const QVariant stored = co_await channel_.invokeMethod(method, std::move(arguments));
    // Checked before converting, because toString() would turn a number 5 into "5" and an invalid
    // reply into an empty string, indistinguishable from a stored empty one.
    if (stored.typeId() != QMetaType::QString) {
        co_return std::nullopt;
    }
    co_return stored.toString();
}

QCoro::Task<> SecretStoreClient::write(QString key, QString value) const
{
    const QString method = QStringLiteral("write");
    QVariantMap arguments = itemArguments(key);
    arguments.insert(QStringLiteral("value"), std::move(value));
    co_await channel_.invokeMethod(method, std::move(arguments));
}

QCoro::Task<> SecretStoreClient::remove(QString key) const
{
    const QString method = QStringLiteral("delete");
    QVariantMap arguments = itemArguments(key);
    co_await channel_.invokeMethod(method, std::move(arguments));
}
