/*
 * Joins the QML engine to the host in a fixed order: plug-ins, the application's entry point, the
 * secret-store and teleprompter handlers, then the connection that closes the panel with the
 * window. The constructor only stores its collaborators, with defaults for those left out; nothing
 * runs until `start`.
 */
#include "host/main_engine_window.h"

#include "app/main.h"
#include "core/platform/channel_messenger.h"
#include "core/platform/plugin_registry.h"
#include "host/plugin_registrant.h"
#include "host/qt_keychain_backend.h"
#include "host/secret_store_channel.h"
#include "host/teleprompter_panel_controller.h"

#include <QQuickWindow>

MainEngineWindow::MainEngineWindow(EntryPoint entryPoint, std::unique_ptr<KeychainBackend> keychain,
                                   DeepLinkSource* deepLinks, std::unique_ptr<PanelGeometryStore> panelGeometry,
                                   TeleprompterPanel::EntryPoint panelEntryPoint)
    : entryPoint_(std::move(entryPoint))
    , keychain_(keychain ? std::move(keychain) : std::make_unique<QtKeychainBackend>())
    , deepLinks_(deepLinks)
    , panelGeometry_(panelGeometry ? std::move(panelGeometry) : std::make_unique<SettingsPanelGeometryStore>())
    , panelEntryPoint_(panelEntryPoint ? std::move(panelEntryPoint) : &corvadi::teleprompterWindowMain)
{
}

MainEngineWindow::~MainEngineWindow()
{
    // The panel goes before the engine whose channel it reports to.
    teleprompterPanel_.reset();
}

bool MainEngineWindow::start()
{
    // Comes before the entry point, so application code finds the plug-ins registered when it
    // runs.
    registerGeneratedPlugins(PluginRegistry::of(engine_), deepLinks_);
    entryPoint_(engine_);
    // Calls made while the entry point ran are delivered from the event loop, so they meet the
    // handler set here.
    secretStore_ = std::make_unique<SecretStoreChannel>(ChannelMessenger::of(engine_), *keychain_);
    teleprompterPanel_ =
        std::make_unique<TeleprompterPanelController>(ChannelMessenger::of(engine_), *panelGeometry_, panelEntryPoint_);
    QQuickWindow* shown = window();
    if (shown) {
        // With the controller as context object, the connection ends when the destructor resets
        // it, so a later hide does not reach a null pointer.
        QObject::connect(shown, &QWindow::visibleChanged, teleprompterPanel_.get(), [this](bool visible) {
            if (!visible) {
                teleprompterPanel_->closePanel();
            }
        });
    }
    return shown != nullptr;
}

QQuickWindow* MainEngineWindow::window() const
{
    const QList<QObject*> roots = engine_.rootObjects();
    // A first root of another type casts to null, which `start` reports as failure just like an
    // empty list.
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}
