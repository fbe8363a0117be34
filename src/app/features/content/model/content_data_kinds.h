#pragma once

#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"

#include <QString>

// The user's content items with their publications and origin records.
inline const DataKind contentDataKind{SyncResourceType::content};
// The sync status of each content item, which the content board shows per item.
inline const DataKind contentSyncStatusDataKind{QStringLiteral("content_sync_status")};
