/*
 * Forwards each call to a client bound to one service name, moving the strings along and adding no
 * checks or error handling.
 */
#include "features/integrations/service/secret_store.h"

PlatformSecretStore::PlatformSecretStore(ChannelMessenger& messenger) : client_(messenger, service) {}

QCoro::Task<std::optional<QString>> PlatformSecretStore::read(QString key)
{
    return client_.read(std::move(key));
}

QCoro::Task<> PlatformSecretStore::write(QString key, QString value)
{
    return client_.write(std::move(key), std::move(value));
}

QCoro::Task<> PlatformSecretStore::remove(QString key)
{
    return client_.remove(std::move(key));
}
