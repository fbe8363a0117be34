/*
 * Awaits the pass, swallows its failure, then asks again whether the owner exists, because it may
 * have gone during the wait.
 */
#include "core/view_model/sync_then_reload.h"

#include "core/view_model/start_action.h"

#include <exception>

QCoro::Task<> syncThenReload(LifeGuard owner, RefreshStep sync, RefreshStep reload)
{
    if (sync) {
        try {
            co_await sync();
        } catch (...) {
            page_action::noteFailure(QStringLiteral("the sync pass of a refresh"), std::current_exception());
        }
    }
    if (owner) {
        co_await reload();
    }
}
