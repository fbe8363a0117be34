/*
 * Loads one page's data and drops results that have been overtaken. Announced changes, `reload`
 * and a change of user all lead to `load`, which awaits the subclass's `fetch`. `generation_` ties
 * them together: each load that starts and each change of user raises it.
 */
#include "core/view_model/page_data_view_model.h"

#include "core/utils/detached_task.h"
#include "core/view_model/current_user_source.h"

#include <utility>

PageDataViewModel::PageDataViewModel(CurrentUserSource& currentUser, DataChanges& changes, DataKinds shownKinds,
                                     QObject* parent)
    : ViewModel(parent)
    , currentUser_(currentUser)
    , reloads_(changes, std::move(shownKinds), *this, [this] { return load(); })
{
    currentUserConnection_ =
        connect(&currentUser_, &CurrentUserSource::changed, this, &PageDataViewModel::handleCurrentUserChanged);
}

void PageDataViewModel::dispose()
{
    reloads_.stopFollowing();
    disconnect(currentUserConnection_);
}

std::optional<QString> PageDataViewModel::currentUserId() const
{
    return currentUser_.currentUserId();
}

QCoro::Task<> PageDataViewModel::load()
{
    const auto userId = currentUserId();
    if (!userId) {
        co_return;
    }
    const PageLoad pageLoad(*this, ++generation_, *userId);
    startLoading();
    emit changed();
    std::exception_ptr failure;
    try {
        co_await fetch(pageLoad);
    } catch (...) {
        failure = std::current_exception();
    }
    // Asked through the load's own pointer, since the view model may be gone. An overtaken load
    // leaves the loading state to the newer one.
    if (!pageLoad.isNewest()) {
        co_return;
    }
    if (failure) {
        resetState();
        keepFailure(failure);
    }
    finishLoading();
    emit changed();
}

void PageDataViewModel::handleCurrentUserChanged()
{
    // If load 4 is running, this makes it 5, so load 4 is stale even when nobody is signed in and
    // no new load starts.
    ++generation_;
    resetState();
    // The load in flight is stale now and will not end the loading state itself.
    clearLoadState();
    emit changed();
    startDetached(load());
}

void PageDataViewModel::reload()
{
    startDetached(load());
}
