#pragma once

#include "features/sync/service/sync_session.h"

#include <functional>

class UserSession;

// The sign-in as the sync engine sees it: the user session's current user and its changes, with
// the token and sign-out steps of the sign-in objects given as functions (the sign-in repository's
// access token and renewal, the auth controller's sign-out). The session must outlive it.
class UserSyncSession final : public SyncSession {
    Q_OBJECT

public:
    struct Steps {
        std::function<bool()> hasAccessToken;
        std::function<QCoro::Task<bool>()> refreshAccessToken;
        std::function<QCoro::Task<>()> signOut;
    };

    UserSyncSession(UserSession& session, Steps steps, QObject* parent = nullptr);

    std::optional<QString> currentUserId() const override;
    bool hasAccessToken() const override;
    QCoro::Task<bool> refreshAccessToken() override;
    QCoro::Task<> signOutExpiredSession() override;

private:
    UserSession& session_;
    Steps steps_;
};
