#pragma once

#include "core/database/app_database.h"
#include "core/view_model/data_changes.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <type_traits>
#include <utility>

// A repository's write that only this device keeps: `change` runs as one write job of `database`,
// and once it has committed, `kinds` are announced. The job's failure reaches the caller unchanged
// and announces nothing; so does an announcer torn down while the job ran.
template <typename Change, typename Result = std::invoke_result_t<Change&, SqlConnection&>>
[[nodiscard]] QCoro::Task<Result> writeAndAnnounce(const AppDatabase& database, DataChanges& changes, DataKinds kinds,
                                                   Change change)
{
    const QPointer<DataChanges> announcer(&changes);
    Result result = co_await database.write(std::move(change));
    if (announcer) {
        announcer->announce(kinds);
    }
    co_return result;
}
