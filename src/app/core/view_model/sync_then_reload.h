#pragma once

#include "core/utils/life_guard.h"

#include <QCoro/QCoroTask>

#include <functional>

using RefreshStep = std::function<QCoro::Task<>()>;

// What every page's refresh does: one sync pass, then the page's local reload. The reload runs
// after a failed pass too, so local data still shows offline; the pass keeps its failure on the
// records, so here it is only logged, never shown. Without a pass (an empty `sync`) it only
// reloads. Nothing reloads once `owner` is gone. A failure of the reload reaches the caller.
[[nodiscard]] QCoro::Task<> syncThenReload(LifeGuard owner, RefreshStep sync, RefreshStep reload);
