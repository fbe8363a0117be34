#pragma once

#include "core/database/app_database.h"
#include "core/view_model/announced_write.h"
#include "features/sync/service/content_sync_coordinator.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <type_traits>
#include <utility>

namespace synced_write_detail {

// A change job returns the receipt of what it recorded, alone or after the value it made.
template <typename Result>
struct ValueOf {
    using type = typename Result::first_type;
};
template <>
struct ValueOf<LocalChangeReceipt> {
    using type = void;
};

// The coordinator may have been torn down while the job ran.
inline void afterCommit(const QPointer<ContentSyncCoordinator>& sync, LocalChangeReceipt receipt)
{
    if (sync) {
        sync->afterLocalChange(receipt);
    }
}

} // namespace synced_write_detail

// The end of every repository change: `change` runs as one write job of `database` (its rows and
// its outbox entries commit or roll back together), `kinds` are announced, then the coordinator
// starts a sync pass for what it recorded, without waiting. `change` captures values only (a copy
// of the outbox, never the coordinator). The job's failure reaches the caller unchanged, announces
// nothing and starts nothing; a coordinator or an announcer torn down while the job ran does
// nothing either.
template <typename Change,
          typename Value = typename synced_write_detail::ValueOf<std::invoke_result_t<Change&, SqlConnection&>>::type>
[[nodiscard]] QCoro::Task<Value> writeAndSync(const AppDatabase& database, ContentSyncCoordinator& sync,
                                              DataChanges& changes, DataKinds kinds, Change change)
{
    const QPointer<ContentSyncCoordinator> coordinator(&sync);
    if constexpr (std::is_void_v<Value>) {
        const LocalChangeReceipt receipt =
            co_await writeAndAnnounce(database, changes, std::move(kinds), std::move(change));
        synced_write_detail::afterCommit(coordinator, receipt);
    } else {
        auto [value, receipt] = co_await writeAndAnnounce(database, changes, std::move(kinds), std::move(change));
        synced_write_detail::afterCommit(coordinator, receipt);
        co_return value;
    }
}
