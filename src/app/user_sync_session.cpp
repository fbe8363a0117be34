/*
 * Adapts the user session and three supplied functions to the sync engine's session interface,
 * asking them anew at each call.
 */
#include "user_sync_session.h"

#include "features/auth/provider/user_session.h"

// All three steps must be set, since calling an empty std::function throws.
UserSyncSession::UserSyncSession(UserSession& session, Steps steps, QObject* parent)
    : SyncSession(parent), session_(session), steps_(std::move(steps))
{
    connect(&session_, &UserSession::changed, this, &SyncSession::userChanged);
}

std::optional<QString> UserSyncSession::currentUserId() const
{
    return session_.currentUserId();
}

bool UserSyncSession::hasAccessToken() const
{
    return steps_.hasAccessToken();
}

QCoro::Task<bool> UserSyncSession::refreshAccessToken()
{
    return steps_.refreshAccessToken();
}

QCoro::Task<> UserSyncSession::signOutExpiredSession()
{
    return steps_.signOut();
}
