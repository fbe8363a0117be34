#pragma once

#include "host/keychain_backend.h"
#include "host/panel_geometry_store.h"
#include "host/teleprompter_panel.h"

#include <QQmlApplicationEngine>

#include <functional>
#include <memory>

class DeepLinkSource;
class QQuickWindow;
class SecretStoreChannel;
class TeleprompterPanelController;

// The main window and its engine: registers the host's plug-ins on the engine, runs the
// application's entry point on it, then answers the secret-store channel from the keychain and
// the teleprompter channel with the floating panel, which closes with the main window. The engine,
// and with it the application's wiring, lives as long as this object.
class MainEngineWindow {
public:
    using EntryPoint = std::function<void(QQmlApplicationEngine&)>;

    // `keychain` answers the secret-store channel (the platform keychain when none is given);
    // `deepLinks`, when given, feeds the engine's deep-link receiver and must outlive this object;
    // the panel keeps its geometry in `panelGeometry` (the user's settings when none is given) and
    // runs `panelEntryPoint` on each of its engines.
    explicit MainEngineWindow(EntryPoint entryPoint, std::unique_ptr<KeychainBackend> keychain = nullptr,
                              DeepLinkSource* deepLinks = nullptr,
                              std::unique_ptr<PanelGeometryStore> panelGeometry = nullptr,
                              TeleprompterPanel::EntryPoint panelEntryPoint = {});
    ~MainEngineWindow();

    // Runs the entry point; false when it produced no window.
    bool start();

    QQmlApplicationEngine& engine() { return engine_; }
    QQuickWindow* window() const;
    // Once started.
    TeleprompterPanelController* teleprompterPanel() const { return teleprompterPanel_.get(); }

private:
    EntryPoint entryPoint_;
    std::unique_ptr<KeychainBackend> keychain_;
    DeepLinkSource* deepLinks_;
    std::unique_ptr<PanelGeometryStore> panelGeometry_;
    TeleprompterPanel::EntryPoint panelEntryPoint_;
    QQmlApplicationEngine engine_;
    std::unique_ptr<SecretStoreChannel> secretStore_;
    std::unique_ptr<TeleprompterPanelController> teleprompterPanel_;
};
