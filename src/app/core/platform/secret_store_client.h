#pragma once

#include "core/platform/method_channel.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The application's calls on the host's secret-store channel, for keychain items of one service,
// which every call names. Keys and values pass unchanged; nothing is cached or caught, so the
// host's error replies and the not-implemented reply reach the caller. It never logs a key, a
// value or a reply.
class SecretStoreClient {
public:
    static inline const QString channelName = QStringLiteral("ostrel/secret_store");

    SecretStoreClient(ChannelMessenger& messenger, QString service);

    const QString& service() const { return service_; }

    // The stored text as the host gives it; none when the host has nothing or answers with
    // anything but a string.
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) const;
    // Both complete only once the host has answered, so the keychain has changed by then.
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) const;
    [[nodiscard]] QCoro::Task<> remove(QString key) const;

private:
    QVariantMap itemArguments(const QString& key) const;

    MethodChannel channel_;
    QString service_;
};
