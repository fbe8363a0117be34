/*
 * Binds a channel name and a side to a messenger held weakly, so both methods check that it still
 * exists before using it.
 */
#include "core/platform/method_channel.h"

#include "core/platform/channel_errors.h"

MethodChannel::MethodChannel(QString name, ChannelMessenger& messenger, ChannelSide side)
    : name_(std::move(name)), messenger_(&messenger), side_(side)
{
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(const QString& method, QVariantMap arguments) const
{
    if (!messenger_) {
        // Thrown inside a coroutine, so it reaches the caller when the task is awaited.
        throw ChannelNotImplemented(name_, method);
    }
    // A named call: GCC 12 destroys a braced temporary inside a co_await expression twice.
    MethodCall call{method, std::move(arguments)};
    // Sending to side_ itself would reach this end's own handler.
    const ChannelSide other = side_ == ChannelSide::host ? ChannelSide::application : ChannelSide::host;
    co_return co_await messenger_->send(name_, std::move(call), other);
}

void MethodChannel::setMethodCallHandler(ChannelMessenger::Handler handler) const
{
    // With the messenger gone, the handler is silently dropped.
    if (messenger_) {
        messenger_->setHandler(name_, std::move(handler), side_);
    }
}
