#include "host/link_handoff.h"

#include "core/utils/completer.h"
#include "core/utils/detached_task.h"

#include <QCoro/QCoroLocalSocket>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {

constexpr char acknowledged = '1';

// Connects `socket`; false as soon as the connection is refused (QCoro's connect would wait for
// its whole time-out), or when nothing happened within `timeout`.
QCoro::Task<bool> connectLocal(QLocalSocket& socket, const QString& serverName, std::chrono::milliseconds timeout)
{
    Completer<bool> outcome;
    QObject connections;
    QTimer timer;
    QObject::connect(&socket, &QLocalSocket::connected, &connections, [&outcome] { outcome.complete(true); });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &connections, [&outcome] { outcome.complete(false); });
    QObject::connect(&timer, &QTimer::timeout, &connections, [&outcome] { outcome.complete(false); });
    timer.start(timeout);
    socket.connectToServer(serverName);
    co_return co_await outcome.wait();
}

struct DeferredDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};

QCoro::Task<> serve(QPointer<LinkHandoffServer> server, std::unique_ptr<QLocalSocket, DeferredDelete> socket,
                    std::chrono::milliseconds timeout)
{
    // One whole line: a longer one is cut off without its line break and refused.
    const QByteArray line = co_await qCoro(socket.get()).readLine(LinkHandoffServer::maxLinkLength + 2, timeout);
    const QUrl link = QUrl::fromEncoded(line.trimmed(), QUrl::StrictMode);
    if (!server || !line.endsWith('\n') || !DeepLinkSource::isAppLink(link)) {
        socket->abort();
        co_return;
    }
    socket->write(QByteArray(1, acknowledged));
    socket->flush();
    emit server->received(link);
    co_await qCoro(socket.get()).waitForBytesWritten(timeout);
    socket->disconnectFromServer();
}

} // namespace

QString LinkHandoffServer::defaultServerName()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/com.quenlor.corvadi.links");
}

LinkHandoffServer::LinkHandoffServer(QString serverName, std::chrono::milliseconds timeout, QObject* parent)
    : DeepLinkSource(parent), serverName_(std::move(serverName)), timeout_(timeout)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &LinkHandoffServer::acceptPending);
}

QCoro::Task<bool> LinkHandoffServer::listen()
{
    // Listening would silently take the name over from a live instance (the user-only socket is
    // moved into place), so ask first whether anyone answers there.
    QPointer<LinkHandoffServer> self(this);
    QLocalSocket probe;
    const bool alive = co_await connectLocal(probe, serverName_, timeout_);
    if (alive || !self) {
        co_return false;
    }
    QLocalServer::removeServer(serverName_);
    co_return server_.listen(serverName_);
}

void LinkHandoffServer::acceptPending()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(nullptr);
        startDetached(serve(this, std::unique_ptr<QLocalSocket, DeferredDelete>(socket), timeout_));
    }
}

QCoro::Task<bool> handOffLink(QString serverName, QUrl link, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    const bool connected = co_await connectLocal(socket, serverName, timeout);
    if (!connected) {
        co_return false;
    }
    socket.write(link.toEncoded() + '\n');
    const QByteArray answer = co_await qCoro(socket).read(1, timeout);
    co_return answer == QByteArray(1, acknowledged);
}
