#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// The outcome of a keychain write or delete: done, no such item, or a failure with the keychain's
// own status number.
struct KeychainStatus {
    enum class Kind { done, itemNotFound, failed };

    Kind kind = Kind::done;
    int code = 0;

    static KeychainStatus done() { return {Kind::done, 0}; }
    static KeychainStatus itemNotFound(int code) { return {Kind::itemNotFound, code}; }
    static KeychainStatus failed(int code) { return {Kind::failed, code}; }
};

// Generic-password items of the user's keychain, one per (service, key), holding UTF-8 text. The
// secret-store channel's only road to the keychain; tests replace it with an in-memory one.
// Operations finish asynchronously and never block the caller's thread.
class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;

    // The item's text; none when there is no such item, it cannot be read, or its data is not
    // valid UTF-8. Never fails.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString service, QString key) = 0;
    // Replaces the item's text when the item exists, else adds the item: never a second item.
    [[nodiscard]] virtual QCoro::Task<KeychainStatus> write(QString service, QString key, QString value) = 0;
    [[nodiscard]] virtual QCoro::Task<KeychainStatus> remove(QString service, QString key) = 0;
};
