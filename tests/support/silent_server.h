#pragma once

#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

// A TCP server on 127.0.0.1 that accepts every connection and never says a word: the peer of a
// client's time-outs.
class SilentServer {
public:
    SilentServer();

    QString baseUrl() const;
    int connections() const { return int(sockets_.size()); }
    // Connections the client has not closed yet.
    int openConnections() const;

private:
    QTcpServer server_;
    QList<QTcpSocket*> sockets_;
};
