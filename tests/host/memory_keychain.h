/*
 * Reads, writes and deletes work on one hash keyed by service and key together, and a status set
 * from outside makes writes and deletes fail before they touch it.
 */
#pragma once

#include "host/keychain_backend.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

// A keychain in memory, with failures on demand.
class MemoryKeychain final : public KeychainBackend {
public:
    QCoro::Task<std::optional<QString>> read(QString service, QString key) override
    {
        const auto found = items.constFind({service, key});
        // An item stored as an empty string comes back as an optional holding it, not as nullopt.
        co_return found == items.constEnd() ? std::nullopt : std::optional(*found);
    }

    QCoro::Task<KeychainStatus> write(QString service, QString key, QString value) override
    {
        if (failure) {
            co_return KeychainStatus::failed(*failure);
        }
        items.insert({service, key}, value);
        co_return KeychainStatus::done();
    }

    QCoro::Task<KeychainStatus> remove(QString service, QString key) override
    {
        if (failure) {
            co_return KeychainStatus::failed(*failure);
        }
        // Deleting the same pair twice answers done, then itemNotFound, which is kept apart from
        // failed.
        co_return items.remove({service, key}) ? KeychainStatus::done() : KeychainStatus::itemNotFound(-25300);
    }

    QHash<std::pair<QString, QString>, QString> items;
    // When set, writes and deletes fail with this status.
    std::optional<int> failure;
};
