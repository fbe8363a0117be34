#pragma once

#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"

// The user's tasks, wherever a view lists them.
inline const DataKind taskDataKind{SyncResourceType::task};
