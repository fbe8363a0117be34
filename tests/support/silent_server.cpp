/*
 * Accepts connections and keeps their sockets without reading or answering, so a client's wait
 * ends only on its own side.
 */
#include "support/silent_server.h"

#include <algorithm>

SilentServer::SilentServer()
{
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        // One signal can stand for several waiting connections, so the queue is drained until it
        // returns null.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            sockets_.append(socket); // owned by the server, kept open
        }
    });
}

QString SilentServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

int SilentServer::openConnections() const
{
    return int(std::count_if(sockets_.cbegin(), sockets_.cend(), [](const QTcpSocket* socket) {
        return socket->state() == QAbstractSocket::ConnectedState;
    }));
}
