#pragma once

#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"

#include <QString>

// The user's inbox items.
inline const DataKind inboxItemDataKind{SyncResourceType::inboxItem};
// The sync status of each inbox item, which the material library shows (a conflict).
inline const DataKind inboxSyncStatusDataKind{QStringLiteral("inbox_sync_status")};
