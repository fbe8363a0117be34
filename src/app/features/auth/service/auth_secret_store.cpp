#include "features/auth/service/auth_secret_store.h"

QString AuthSecretStore::serviceFor(AppEnv env)
{
    switch (env) {
    case AppEnv::production:
        return QStringLiteral("com.quenlor.corvadi.auth");
    case AppEnv::preview:
        return QStringLiteral("com.quenlor.corvadi.auth.preview");
    case AppEnv::unconfigured:
        break;
    }
    return QStringLiteral("com.quenlor.corvadi.auth.unconfigured");
}

AuthSecretStore::AuthSecretStore(ChannelMessenger& messenger, QString service)
    : channel_(channelName, messenger), service_(std::move(service))
{
}

QVariantMap AuthSecretStore::arguments() const
{
    return {{QStringLiteral("key"), refreshTokenKey}, {QStringLiteral("service"), service_}};
}

QCoro::Task<std::optional<QString>> AuthSecretStore::readRefreshToken()
{
    const QString method = QStringLiteral("read");
    QVariantMap values = arguments();
    const QVariant stored = co_await channel_.invokeMethod(method, std::move(values));
    if (stored.typeId() != QMetaType::QString || stored.toString().isEmpty()) {
        co_return std::nullopt;
    }
    co_return stored.toString();
}

QCoro::Task<> AuthSecretStore::writeRefreshToken(const QString& token)
{
    QVariantMap values = arguments();
    values.insert(QStringLiteral("value"), token);
    const QString method = QStringLiteral("write");
    co_await channel_.invokeMethod(method, std::move(values));
}

QCoro::Task<> AuthSecretStore::deleteRefreshToken()
{
    const QString method = QStringLiteral("delete");
    QVariantMap values = arguments();
    co_await channel_.invokeMethod(method, std::move(values));
}
