#pragma once

#include "host/deep_link_source.h"

#include <QCoro/QCoroTask>
#include <QLocalServer>

#include <chrono>

// One Corvadi per user receives the app's links on Linux, where the desktop entry starts a new
// process with the link as its argument. That process hands the link to the running one over a
// local socket in the user's runtime directory, which only this user can open, and ends.
//
// The running side: a listening socket that accepts one link per connection (one line, at most
// `maxLinkLength` bytes, only the app's own scheme), acknowledges it and emits it. It never logs a
// link.
class LinkHandoffServer final : public DeepLinkSource {
    Q_OBJECT

public:
    static constexpr qsizetype maxLinkLength = 8192;

    // "com.quenlor.corvadi.links" in the user's runtime directory.
    static QString defaultServerName();

    explicit LinkHandoffServer(QString serverName, std::chrono::milliseconds timeout = std::chrono::seconds(2),
                               QObject* parent = nullptr);

    // Starts listening, replacing a socket that a crashed instance left behind. False when another
    // live instance already listens (or the socket cannot be made): this one then gets no links.
    [[nodiscard]] QCoro::Task<bool> listen();

private:
    void acceptPending();

    QString serverName_;
    std::chrono::milliseconds timeout_;
    QLocalServer server_;
};

// Hands `link` to the instance listening on `serverName`; true when it acknowledged the link,
// false when nobody listens or it did not answer within `timeout`.
[[nodiscard]] QCoro::Task<bool> handOffLink(QString serverName, QUrl link,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(2));
