#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>

// A channel's error reply: a stable code ("invalid_arguments", "keychain_error", ...), an English
// message and optional details (a status number). Handlers never put a secret into any of them.
class ChannelError : public std::runtime_error {
public:
    ChannelError(QString code, QString message, QVariant details = {})
        : std::runtime_error(QStringLiteral("ChannelError(%1, %2)").arg(code, message).toStdString())
        , code_(std::move(code))
        , message_(std::move(message))
        , details_(std::move(details))
    {
    }

    const QString& code() const { return code_; }
    const QString& message() const { return message_; }
    const QVariant& details() const { return details_; }

private:
    QString code_;
    QString message_;
    QVariant details_;
};

// The not-implemented reply: nothing on this engine answers the method (no handler on the channel,
// or the handler does not know the method).
class ChannelNotImplemented : public std::runtime_error {
public:
    ChannelNotImplemented(const QString& channel, const QString& method)
        : std::runtime_error(
            QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel).toStdString())
    {
    }
};
