/*
 * Runs the launch as one coroutine: look for a link in the arguments, offer it to a running
 * instance except on macOS, open the window, deliver the link, then listen for more. An early end
 * is reported through `finished`; a launch that opens its window emits nothing.
 */
#include "host/host_launch.h"

#include "core/platform/plugin_registry.h"
#include "host/link_handoff.h"
#include "host/url_scheme_handler.h"

#include <QPointer>

HostLaunch::HostLaunch(MainEngineWindow::EntryPoint entryPoint, QString handoffServerName, QObject* parent)
    : QObject(parent), entryPoint_(std::move(entryPoint)), handoffServerName_(std::move(handoffServerName))
{
}

QString HostLaunch::defaultHandoffName()
{
    return LinkHandoffServer::defaultServerName();
}

// Members are destroyed in reverse order, so the window goes before the link source it points to.
HostLaunch::~HostLaunch() = default;

std::optional<QUrl> HostLaunch::linkArgument(const QStringList& arguments)
{
    // Skips the program name; strict parsing makes a malformed argument an invalid URL, which
    // `isAppLink` rejects.
    for (const QString& argument : arguments.mid(1)) {
        const QUrl url(argument, QUrl::StrictMode);
        if (DeepLinkSource::isAppLink(url)) {
            return url;
        }
    }
    return std::nullopt;
}

QCoro::Task<> HostLaunch::run(QStringList arguments)
{
    QPointer<HostLaunch> self(this);
    const std::optional<QUrl> link = linkArgument(arguments);
#ifdef Q_OS_MACOS
    deepLinks_ = std::make_unique<UrlSchemeHandler>();
#else
    if (link) {
        const bool handedOff = co_await handOffLink(handoffServerName_, *link);
        // The object may have been destroyed during the await, so no member is touched before this
        // check.
        if (!self) {
            co_return;
        }
        if (handedOff) {
            emit finished(0);
            co_return;
        }
    }
    auto server = std::make_unique<LinkHandoffServer>(handoffServerName_);
    LinkHandoffServer& listener = *server;
    deepLinks_ = std::move(server);
#endif
    mainWindow_ = std::make_unique<MainEngineWindow>(entryPoint_, nullptr, deepLinks_.get());
    if (!mainWindow_->start()) {
        emit finished(1);
        co_return;
    }
    if (link) {
        PluginRegistry::of(mainWindow_->engine()).deepLinks().deliver(*link);
    }
#ifndef Q_OS_MACOS
    // Only once the window is made, so the first frame waits for no socket. When another live
    // instance holds the socket, this one opens its window all the same and gets no links.
    co_await listener.listen();
#endif
}
