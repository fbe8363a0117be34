#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

// What the sync engine needs of the sign-in: who is signed in, whether an access token is held and
// how to renew it, and how to sign out a session the cloud no longer accepts. The wiring implements
// it over the sign-in objects; the engine never reaches them otherwise.
class SyncSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual std::optional<QString> currentUserId() const = 0;
    // True when a non-empty access token is held.
    virtual bool hasAccessToken() const = 0;
    // True when a token is held afterwards, false when the server refused; may throw AuthException
    // (for example "network_unavailable").
    [[nodiscard]] virtual QCoro::Task<bool> refreshAccessToken() = 0;
    // Signs the user out after the cloud refused the session.
    [[nodiscard]] virtual QCoro::Task<> signOutExpiredSession() = 0;

signals:
    // The signed-in user may have changed.
    void userChanged();
};
