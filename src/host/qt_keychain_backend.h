#pragma once

#include "host/keychain_backend.h"

// The platform keychain through QtKeychain: the macOS Keychain, or the Secret Service on Linux.
// Its plaintext fallback stays off: without a keychain, reads give none and writes and deletes
// fail with QtKeychain's error number as the status. Items hold the UTF-8 text of the value. Each
// operation is one QtKeychain job, awaited until it finishes.
class QtKeychainBackend final : public KeychainBackend {
public:
    QCoro::Task<std::optional<QString>> read(QString service, QString key) override;
    QCoro::Task<KeychainStatus> write(QString service, QString key, QString value) override;
    QCoro::Task<KeychainStatus> remove(QString service, QString key) override;
};
