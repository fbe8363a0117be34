/*
 * Carries method calls to handlers on either side of an engine and returns their replies
 * asynchronously. send() queues the call with a Completer and posts deliverNext(), which takes the
 * front entry, looks up its handler and runs it detached through answer(). The result or the error
 * travels back through the shared Completer.
 */
#include "core/platform/channel_messenger.h"

#include "core/platform/channel_errors.h"
#include "core/utils/detached_task.h"

#include <QQmlEngine>

namespace {

QCoro::Task<> answer(ChannelMessenger::Handler handler, MethodCall call,
                     std::shared_ptr<Completer<QVariant>> reply)
{
    try {
        QVariant result = co_await handler(call);
        reply->complete(std::move(result));
    } catch (const ChannelError&) {
        reply->fail(std::current_exception());
    } catch (const ChannelNotImplemented&) {
        reply->fail(std::current_exception());
    } catch (...) {
        // Any other exception is replaced by a fixed error, so its own text does not reach the
        // sender.
        reply->fail(ChannelError(QStringLiteral("handler_failed"), QStringLiteral("The handler failed.")));
    }
}

} // namespace

ChannelMessenger::ChannelMessenger(QObject* parent) : QObject(parent) {}

ChannelMessenger::~ChannelMessenger()
{
    // Calls still queued are failed here, so their senders are not left waiting for a delivery
    // that cannot come.
    for (Pending& pending : queue_) {
        pending.reply->fail(ChannelNotImplemented(pending.channel, pending.call.method));
    }
}

ChannelMessenger& ChannelMessenger::of(QQmlEngine& engine)
{
    auto* messenger = engine.findChild<ChannelMessenger*>(QString(), Qt::FindDirectChildrenOnly);
    if (!messenger) {
        messenger = new ChannelMessenger(&engine);
    }
    return *messenger;
}

QHash<QString, ChannelMessenger::Handler>& ChannelMessenger::handlersOf(ChannelSide side)
{
    return side == ChannelSide::host ? hostHandlers_ : applicationHandlers_;
}

void ChannelMessenger::setHandler(const QString& channel, Handler handler, ChannelSide side)
{
    if (handler) {
        handlersOf(side).insert(channel, std::move(handler));
    } else {
        handlersOf(side).remove(channel);
    }
}

QCoro::Task<QVariant> ChannelMessenger::send(const QString& channel, MethodCall call, ChannelSide to)
{
    auto reply = std::make_shared<Completer<QVariant>>();
    queue_.push_back({to, channel, std::move(call), reply});
    // One delivery is posted per queued entry, and the handler does not run inside send() but from
    // the event loop.
    QMetaObject::invokeMethod(this, &ChannelMessenger::deliverNext, Qt::QueuedConnection);
    return reply->wait();
}

void ChannelMessenger::deliverNext()
{
    if (queue_.empty()) {
        return;
    }
    Pending pending = std::move(queue_.front());
    queue_.pop_front();
    // Looked up at delivery, so a handler set or removed since the call was sent counts.
    const Handler handler = handlersOf(pending.to).value(pending.channel);
    if (!handler) {
        pending.reply->fail(ChannelNotImplemented(pending.channel, pending.call.method));
        return;
    }
    startDetached(answer(handler, std::move(pending.call), std::move(pending.reply)));
}
