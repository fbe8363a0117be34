#include "host/main_engine_window.h"

#include "core/platform/channel_messenger.h"
#include "core/platform/plugin_registry.h"
#include "host/plugin_registrant.h"
#include "host/qt_keychain_backend.h"
#include "host/secret_store_channel.h"

#include <QQuickWindow>

MainEngineWindow::MainEngineWindow(EntryPoint entryPoint, std::unique_ptr<KeychainBackend> keychain,
                                   DeepLinkSource* deepLinks)
    : entryPoint_(std::move(entryPoint))
    , keychain_(keychain ? std::move(keychain) : std::make_unique<QtKeychainBackend>())
    , deepLinks_(deepLinks)
{
}

MainEngineWindow::~MainEngineWindow() = default;

bool MainEngineWindow::start()
{
    registerGeneratedPlugins(PluginRegistry::of(engine_), deepLinks_);
    entryPoint_(engine_);
    // Calls made while the entry point ran are delivered from the event loop, so they meet the
    // handler set here.
    secretStore_ = std::make_unique<SecretStoreChannel>(ChannelMessenger::of(engine_), *keychain_);
    return window() != nullptr;
}

QQuickWindow* MainEngineWindow::window() const
{
    const QList<QObject*> roots = engine_.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.constFirst());
}
