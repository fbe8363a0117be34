/*
 * Handles a messenger channel with a hash of secrets, so that code under test reads, writes and
 * deletes them through the channel while the test sees and sets them directly.
 */
#include "support/memory_secret_store.h"

#include "core/platform/channel_errors.h"

namespace {

const QString channelName = QStringLiteral("ostrel/secret_store");

} // namespace

MemorySecretStore::MemorySecretStore(ChannelMessenger& messenger) : messenger_(messenger)
{
    messenger_.setHandler(channelName, [this](const MethodCall& call) { return answer(call); });
}

MemorySecretStore::~MemorySecretStore()
{
    // The handler refers to this object, so it is removed with it; the messenger must live longer.
    messenger_.setHandler(channelName, {});
}

std::optional<QString> MemorySecretStore::value(const QString& service, const QString& key) const
{
    const auto found = items_.constFind({service, key});
    return found == items_.constEnd() ? std::nullopt : std::optional(*found);
}

void MemorySecretStore::put(const QString& service, const QString& key, const QString& value)
{
    // Bypasses the channel: nothing is logged and failWhen is not asked.
    items_.insert({service, key}, value);
}

void MemorySecretStore::failEvery(const QString& method)
{
    // Replaces any earlier condition, so only the method named last fails.
    failWhen = [method](const MethodCall& call) { return call.method == method; };
}

QCoro::Task<QVariant> MemorySecretStore::answer(const MethodCall& call)
{
    // Logged first, so refused and unknown calls show up too.
    calls.append(call);
    if (failWhen && failWhen(call)) {
        throw ChannelError(QStringLiteral("keychain_error"), QStringLiteral("Unable to reach the keychain."), -1);
    }
    const std::pair item{call.arguments.value(QStringLiteral("service")).toString(),
                         call.arguments.value(QStringLiteral("key")).toString()};
    if (call.method == QLatin1String("read")) {
        const auto found = items_.constFind(item);
        // A missing item reads as an invalid QVariant rather than an error, and deleting one
        // succeeds as well.
        co_return found == items_.constEnd() ? QVariant() : QVariant(*found);
    }
    if (call.method == QLatin1String("write")) {
        items_.insert(item, call.arguments.value(QStringLiteral("value")).toString());
        co_return QVariant();
    }
    if (call.method == QLatin1String("delete")) {
        items_.remove(item);
        co_return QVariant();
    }
    throw ChannelNotImplemented(channelName, call.method);
}
