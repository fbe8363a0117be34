/*
 * Runs one mutation at a time and holds the loading flags. `mutate` drops a call made while busy,
 * and reloads only after the action succeeds.
 */
#include "core/view_model/view_model.h"

#include <QPointer>

QCoro::Task<> ViewModel::mutate(Mutation action)
{
    if (isBusy_) {
        co_return;
    }
    isBusy_ = true;
    emit changed();
    QPointer<ViewModel> self(this);
    std::exception_ptr failure;
    try {
        co_await action();
        if (self) {
            co_await reloadAfterMutation();
        }
    } catch (...) {
        // Held until the busy flag is cleared, then rethrown to the caller.
        failure = std::current_exception();
    }
    if (self) {
        isBusy_ = false;
        emit changed();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ViewModel::startLoading()
{
    isLoading_ = true;
    error_ = nullptr;
}

void ViewModel::clearLoadState()
{
    isLoading_ = false;
    error_ = nullptr;
}
