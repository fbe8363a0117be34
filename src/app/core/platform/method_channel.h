#pragma once

#include "core/platform/channel_messenger.h"

#include <QPointer>

// A named channel on an engine's messenger. The application calls methods on it; the host sets
// the handler that answers them. Cheap to copy; it does not own the messenger and, once the
// messenger is gone, answers every call as not implemented.
class MethodChannel {
public:
    MethodChannel(QString name, ChannelMessenger& messenger);

    const QString& name() const { return name_; }

    // The handler's result; throws ChannelError for an error reply and ChannelNotImplemented when
    // nothing answers the method.
    [[nodiscard]] QCoro::Task<QVariant> invokeMethod(const QString& method, QVariantMap arguments = {}) const;

    void setMethodCallHandler(ChannelMessenger::Handler handler) const;

private:
    QString name_;
    QPointer<ChannelMessenger> messenger_;
};
