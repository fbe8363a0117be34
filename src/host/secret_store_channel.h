#pragma once

#include "core/platform/method_channel.h"

#include <QObject>

class KeychainBackend;

// The host's answer on "ostrel/secret_store": "read", "write" and "delete" of keychain items by
// "key" under "service" (the default service when that is missing, empty or not a string). The
// arguments are checked before the method name: every call needs a non-empty string "key", and a
// write a string "value" (the empty string is allowed); the string "true" is not a boolean and a
// number is not a string. A read never fails: a missing or unreadable item is null. A write
// replaces or adds the item; a delete of a missing item succeeds. Failures reply "keychain_error"
// with the keychain's status as details (-50 for a value that is not valid Unicode). It never logs
// a key, a value or a result.
class SecretStoreChannel : public QObject {
    Q_OBJECT

public:
    static inline const QString defaultService = QStringLiteral("com.quenlor.corvadi.secrets");

    // Answers the channel on `messenger` from now until destruction.
    SecretStoreChannel(ChannelMessenger& messenger, KeychainBackend& keychain, QObject* parent = nullptr);
    ~SecretStoreChannel() override;

    [[nodiscard]] QCoro::Task<QVariant> handle(MethodCall call);

private:
    MethodChannel channel_;
    KeychainBackend& keychain_;
};
