/*
 * Keeps one user's data in step with the session. `handleCurrentUserChanged` either forgets
 * everything or starts `loadForCurrentUser`, which awaits the subclass's `fetchForUser`.
 * `loadedUserId_` tells a new user from a repeated notification, and `loadGeneration_` tells the
 * newest load from stale ones.
 */
#include "core/view_model/user_data_view_model.h"

#include "core/utils/detached_task.h"
#include "core/view_model/current_user_source.h"

#include <utility>

UserDataViewModel::UserDataViewModel(CurrentUserSource& currentUser, DataChanges& changes, DataKinds shownKinds,
                                     QObject* parent)
    : ViewModel(parent)
    , currentUser_(currentUser)
    , reloads_(changes, std::move(shownKinds), *this, [this] { return loadForCurrentUser(); })
{
    currentUserConnection_ =
        connect(&currentUser_, &CurrentUserSource::changed, this, &UserDataViewModel::handleCurrentUserChanged);
}

void UserDataViewModel::dispose()
{
    reloads_.stopFollowing();
    disconnect(currentUserConnection_);
}

void UserDataViewModel::followSession()
{
    handleCurrentUserChanged();
}

std::optional<QString> UserDataViewModel::currentUserId() const
{
    return currentUser_.currentUserId();
}

void UserDataViewModel::handleCurrentUserChanged()
{
    const auto userId = currentUserId();
    if (!userId) {
        ++loadGeneration_;
        // Without this, the same user signing in again would count as already loaded and see no
        // data.
        loadedUserId_.reset();
        forgetUserData();
        clearLoadState();
        emit changed();
        return;
    }
    // The id is set when a load starts, so a repeated notification neither doubles a running load
    // nor retries a failed one.
    if (userId == loadedUserId_) {
        return;
    }
    forgetUserData();
    loadedUserId_ = userId;
    // The load notifies when it starts.
    startDetached(loadForCurrentUser());
}

QCoro::Task<> UserDataViewModel::loadForCurrentUser()
{
    const auto userId = currentUserId();
    if (!userId) {
        co_return;
    }
    const UserLoad load(*this, ++loadGeneration_, *userId);
    loadedUserId_ = userId;
    startLoading();
    emit changed();
    std::exception_ptr failure;
    try {
        co_await fetchForUser(load);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before any member is touched, as the view model may be gone after the wait.
    if (!load.isNewest()) {
        co_return;
    }
    if (failure) {
        // The data held so far stays; only the error is added.
        keepFailure(failure);
    }
    finishLoading();
    emit changed();
}

void UserDataViewModel::reload()
{
    startDetached(loadForCurrentUser());
}
