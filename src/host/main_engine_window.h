#pragma once

#include "host/keychain_backend.h"

#include <QQmlApplicationEngine>

#include <functional>
#include <memory>

class DeepLinkSource;
class QQuickWindow;
class SecretStoreChannel;

// The main window and its engine: registers the host's plug-ins on the engine, runs the
// application's entry point on it, then answers the secret-store channel from the keychain. The
// engine, and with it the application's wiring, lives as long as this object.
class MainEngineWindow {
public:
    using EntryPoint = std::function<void(QQmlApplicationEngine&)>;

    // `keychain` answers the secret-store channel (the platform keychain when none is given);
    // `deepLinks`, when given, feeds the engine's deep-link receiver and must outlive this object.
    explicit MainEngineWindow(EntryPoint entryPoint, std::unique_ptr<KeychainBackend> keychain = nullptr,
                              DeepLinkSource* deepLinks = nullptr);
    ~MainEngineWindow();

    // Runs the entry point; false when it produced no window.
    bool start();

    QQmlApplicationEngine& engine() { return engine_; }
    QQuickWindow* window() const;

private:
    EntryPoint entryPoint_;
    std::unique_ptr<KeychainBackend> keychain_;
    DeepLinkSource* deepLinks_;
    QQmlApplicationEngine engine_;
    std::unique_ptr<SecretStoreChannel> secretStore_;
};
