#pragma once

#include "core/database/app_database.h"
#include "features/sync/service/content_sync_coordinator.h"

#include <QCoro/QCoroTask>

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

} // namespace synced_write_detail

// The end of every repository change: `change` runs as one write job of `database` (its rows and
// its outbox entries commit or roll back together), then the coordinator starts a sync pass for
// what it recorded, without waiting. The job's failure reaches the caller unchanged and starts
// nothing.
template <typename Change,
          typename Value = typename synced_write_detail::ValueOf<std::invoke_result_t<Change&, SqlConnection&>>::type>
[[nodiscard]] QCoro::Task<Value> writeAndSync(const AppDatabase& database, ContentSyncCoordinator& sync, Change change)
{
    if constexpr (std::is_void_v<Value>) {
        const LocalChangeReceipt receipt = co_await database.write(std::move(change));
        sync.afterLocalChange(receipt);
    } else {
        auto [value, receipt] = co_await database.write(std::move(change));
        sync.afterLocalChange(receipt);
        co_return value;
    }
}
