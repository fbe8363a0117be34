/*
 * Mirrors the state of a host-owned panel in two flags. Calls go out over the channel and change
 * the flags only after the host has answered; reports from the host come in through the handler
 * set in the constructor. Both paths meet in setFlags, which emits changed even when the values
 * are the same as before.
 */
#include "features/content/recording/service/host_teleprompter_window_service.h"

#include "core/platform/channel_errors.h"
#include "core/utils/strict_variant.h"

#include <QPointer>

namespace {

bool isTrue(const QVariant& value)
{
    return strict_variant::boolean(value).value_or(false);
}

} // namespace

HostTeleprompterWindowService::HostTeleprompterWindowService(MethodChannel channel, QObject* parent)
    : TeleprompterWindowService(parent), channel_(std::move(channel))
{
    // The handler holds a QPointer, so a report arriving after this object is destroyed is
    // answered with an empty value and touches nothing.
    QPointer<HostTeleprompterWindowService> self(this);
    channel_.setMethodCallHandler([self](const MethodCall& call) -> QCoro::Task<QVariant> {
        if (self && call.method == QLatin1String("state")) {
            self->handleState(call.arguments);
        }
        co_return QVariant();
    });
}

void HostTeleprompterWindowService::dispose()
{
    channel_.setMethodCallHandler({});
}

void HostTeleprompterWindowService::handleState(const QVariantMap& state)
{
    // A report replaces both flags: a key it leaves out reads as false, so one carrying only
    // isOpen also turns click-through off.
    setFlags(isTrue(state.value(QStringLiteral("isOpen"))), isTrue(state.value(QStringLiteral("clickThrough"))));
}

void HostTeleprompterWindowService::setFlags(bool isOpen, bool clickThrough)
{
    isOpen_ = isOpen;
    clickThrough_ = clickThrough;
    emit changed();
}

QCoro::Task<> HostTeleprompterWindowService::open(RecordingSessionInput input)
{
    QPointer<HostTeleprompterWindowService> self(this);
    try {
        co_await channel_.invokeMethod(QStringLiteral("open"), input.toMap());
    } catch (const ChannelNotImplemented&) {
        throw TeleprompterWindowException(unsupportedMessage);
    } catch (const ChannelError& error) {
        throw TeleprompterWindowException(error.message().isEmpty() ? openFailedMessage : error.message());
    }
    if (self) {
        // clickThrough_ is read after the await, so a value the host reported while the call was
        // pending is kept.
        setFlags(true, clickThrough_);
    }
}

QCoro::Task<> HostTeleprompterWindowService::close()
{
    QPointer<HostTeleprompterWindowService> self(this);
    try {
        co_await channel_.invokeMethod(QStringLiteral("close"));
    } catch (const ChannelNotImplemented&) {
        // Without a host there is no panel to close.
    }
    if (self) {
        setFlags(false, false);
    }
}

QCoro::Task<> HostTeleprompterWindowService::setClickThrough(bool enabled)
{
    QPointer<HostTeleprompterWindowService> self(this);
    // Named: GCC 12 mishandles a braced temporary inside a co_await expression.
    QVariantMap arguments{{QStringLiteral("enabled"), enabled}};
    co_await channel_.invokeMethod(QStringLiteral("setClickThrough"), std::move(arguments));
    // The object may be destroyed while the answer is awaited, so members are touched only if the
    // pointer still holds.
    if (self) {
        setFlags(isOpen_, enabled);
    }
}
