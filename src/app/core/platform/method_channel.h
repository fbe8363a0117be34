#pragma once

#include "core/platform/channel_messenger.h"

#include <QPointer>

// One side's end of a named channel on an engine's messenger: its calls go to the other side's
// handler, and its handler answers the other side's calls. The application's end is the default;
// the host opens its end with ChannelSide::host. Cheap to copy; it does not own the messenger and,
// once the messenger is gone, answers every call as not implemented.
class MethodChannel {
public:
    MethodChannel(QString name, ChannelMessenger& messenger, ChannelSide side = ChannelSide::application);

    const QString& name() const { return name_; }

    // The handler's result; throws ChannelError for an error reply and ChannelNotImplemented when
    // nothing answers the method.
    [[nodiscard]] QCoro::Task<QVariant> invokeMethod(const QString& method, QVariantMap arguments = {}) const;

    void setMethodCallHandler(ChannelMessenger::Handler handler) const;

private:
    QString name_;
    QPointer<ChannelMessenger> messenger_;
    ChannelSide side_;
};
