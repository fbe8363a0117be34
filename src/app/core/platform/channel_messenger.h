#pragma once

#include "core/utils/completer.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>

class QQmlEngine;

// One method call on a channel: the method's name and its argument map.
struct MethodCall {
    QString method;
    QVariantMap arguments;
};

// The carrier of the named method channels of one engine, shared by the host (which answers
// calls) and the application (which makes them). Calls are delivered to the channel's handler one
// at a time in the order they were made, always from the event loop, never inside the caller's
// own call; replies return the same way in the order the handlers give them. Every call gets
// exactly one reply: the handler's value, its ChannelError, or ChannelNotImplemented when no
// handler is set when the call is delivered. It never logs a call, an argument or a result.
class ChannelMessenger : public QObject {
    Q_OBJECT

public:
    // Answers one call. It throws ChannelError for an error reply and ChannelNotImplemented for an
    // unknown method; any other exception becomes the error reply "handler_failed".
    using Handler = std::function<QCoro::Task<QVariant>(const MethodCall& call)>;

    explicit ChannelMessenger(QObject* parent = nullptr);
    // Calls still waiting for delivery get the not-implemented reply.
    ~ChannelMessenger() override;

    // The messenger of `engine`, made on first use as a child of the engine.
    static ChannelMessenger& of(QQmlEngine& engine);

    // Replaces the channel's handler; an empty handler removes it. Calls already delivered keep
    // the handler they were given.
    void setHandler(const QString& channel, Handler handler);

    [[nodiscard]] QCoro::Task<QVariant> send(const QString& channel, MethodCall call);

private:
    struct Pending {
        QString channel;
        MethodCall call;
        std::shared_ptr<Completer<QVariant>> reply;
    };

    void deliverNext();

    QHash<QString, Handler> handlers_;
    std::deque<Pending> queue_;
};
