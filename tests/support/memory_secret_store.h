#pragma once

#include "core/platform/channel_messenger.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The secret-store channel as application tests need it: items in memory by (service, key), a log
// of the calls, and failures on demand.
class MemorySecretStore {
public:
    explicit MemorySecretStore(ChannelMessenger& messenger);
    ~MemorySecretStore();

    std::optional<QString> value(const QString& service, const QString& key) const;
    void put(const QString& service, const QString& key, const QString& value);
    int itemCount() const { return int(items_.size()); }

    QList<MethodCall> calls;
    // Calls for which this is true get the error reply "keychain_error".
    std::function<bool(const MethodCall&)> failWhen;
    // Every call of `method` fails.
    void failEvery(const QString& method);

private:
    QCoro::Task<QVariant> answer(const MethodCall& call);

    ChannelMessenger& messenger_;
    QHash<std::pair<QString, QString>, QString> items_;
};
