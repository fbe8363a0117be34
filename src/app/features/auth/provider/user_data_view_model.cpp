/*
 * Keeps a view model's data in step with the current user: it drops the data at sign-out, loads
 * when the user changes and loads again after a sync. The fetching and forgetting themselves are
 * left to fetchForUser and forgetUserData. Overlapping loads are told apart by a generation
 * counter, so that only the newest one reports its result.
 */
#include "features/auth/provider/user_data_view_model.h"

#include "core/utils/detached_task.h"
#include "features/auth/provider/user_session.h"
#include "features/sync/service/sync_applied_signal.h"

UserDataViewModel::UserDataViewModel(UserSession& session, SyncAppliedSignal& syncApplied, QObject* parent)
    : ViewModel(parent), session_(session)
{
    sessionConnection_ = connect(&session_, &UserSession::changed, this, &UserDataViewModel::handleSessionChanged);
    syncConnection_ = connect(&syncApplied, &SyncAppliedSignal::applied, this, &UserDataViewModel::reloadAfterSync);
}

void UserDataViewModel::dispose()
{
    disconnect(syncConnection_);
    disconnect(sessionConnection_);
}

void UserDataViewModel::followSession()
{
    handleSessionChanged();
}

std::optional<QString> UserDataViewModel::currentUserId() const
{
    return session_.currentUserId();
}

void UserDataViewModel::handleSessionChanged()
{
    const auto userId = currentUserId();
    if (!userId) {
        // Makes a load still running for the old user outdated, so its end reports nothing.
        ++loadGeneration_;
        loadedUserId_.reset();
        forgetUserData();
        clearLoadState();
        emit changed();
        return;
    }
    // The session notifies even when the same user is adopted again; the loaded data must survive
    // that.
    if (userId == loadedUserId_) {
        return;
    }
    forgetUserData();
    loadedUserId_ = userId;
    // The load notifies when it starts.
    startDetached(loadForCurrentUser());
}

void UserDataViewModel::reloadAfterSync()
{
    if (currentUserId()) {
        startDetached(loadForCurrentUser());
    }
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
        // Kept until the generation is checked, so the failure of an outdated load is dropped too.
        failure = std::current_exception();
    }
    if (!load.isNewest()) {
        co_return;
    }
    if (failure) {
        keepFailure(failure);
    }
    finishLoading();
    emit changed();
}
