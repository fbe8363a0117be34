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

// The two ends of every channel: the host answers the application's calls, and the application
// answers the host's (a state report, a pushed session).
enum class ChannelSide { host, application };

// One method call on a channel: the method's name and its argument map.
struct MethodCall {
    QString method;
    QVariantMap arguments;
};

// The carrier of the named method channels of one engine, shared by the host and the application:
// each side sets its own handler on a channel and sends calls to the other side's. Calls are
// delivered to the handler one at a time in the order they were made (in both directions
// together), always from the event loop, never inside the caller's own call; replies return the
// same way in the order the handlers give them. Every call gets exactly one reply: the handler's
// value, its ChannelError, or ChannelNotImplemented when no handler is set when the call is
// delivered. It never logs a call, an argument or a result.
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

    // Replaces the handler of `side` on the channel; an empty handler removes it. Calls already
    // delivered keep the handler they were given.
    void setHandler(const QString& channel, Handler handler, ChannelSide side = ChannelSide::host);

    // A call to the handler of side `to`.
    [[nodiscard]] QCoro::Task<QVariant> send(const QString& channel, MethodCall call, ChannelSide to = ChannelSide::host);

private:
    struct Pending {
        ChannelSide to;
        QString channel;
        MethodCall call;
        std::shared_ptr<Completer<QVariant>> reply;
    };

    void deliverNext();

    QHash<QString, Handler>& handlersOf(ChannelSide side);

    QHash<QString, Handler> hostHandlers_;
    QHash<QString, Handler> applicationHandlers_;
    std::deque<Pending> queue_;
};
