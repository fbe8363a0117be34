/*
 * Holds the current user in memory; adopting goes through the repository first, while clearing
 * leaves the persisted user, which an offline restore needs.
 */
#include "features/auth/provider/user_session.h"

#include "core/utils/errors.h"
#include "features/auth/repository/user_repository.h"

#include <QPointer>

UserSession::UserSession(UserRepository& repository, QObject* parent)
    : CurrentUserSource(parent), repository_(repository)
{
}

const LocalUser& UserSession::requireCurrentUser() const
{
    if (!currentUser_) {
        throw StateError(noCurrentUserMessage);
    }
    return *currentUser_;
}

QCoro::Task<> UserSession::adoptCloudUser(LocalUser user)
{
    QPointer<UserSession> self(this);
    LocalUser stored = co_await repository_.upsertCloudUser(std::move(user));
    if (!self) {
        co_return;
    }
    // What the repository returned becomes current, not the argument, which was moved away.
    currentUser_ = std::move(stored);
    emit changed();
}

QCoro::Task<> UserSession::clear()
{
    currentUser_.reset();
    emit changed();
    // Makes the function a coroutine, though it waits for nothing.
    co_return;
}

QCoro::Task<std::optional<LocalUser>> UserSession::persistedCloudUser()
{
    return repository_.readPersistedCloudUser();
}
