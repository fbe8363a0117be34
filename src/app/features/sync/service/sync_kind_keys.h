#pragma once

#include "features/sync/model/sync_record.h"
#include "features/sync/service/sync_kind.h"

// The key of each synced resource kind, for the kinds that name themselves and their parents.
namespace SyncKindKeys {
inline const SyncKindKey project{SyncResourceType::project};
inline const SyncKindKey milestone{SyncResourceType::milestone};
inline const SyncKindKey task{SyncResourceType::task};
inline const SyncKindKey content{SyncResourceType::content};
inline const SyncKindKey publication{SyncResourceType::platformPublication};
inline const SyncKindKey inboxItem{SyncResourceType::inboxItem};
inline const SyncKindKey conversion{SyncResourceType::conversionSession};
} // namespace SyncKindKeys
