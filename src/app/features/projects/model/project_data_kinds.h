#pragma once

#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"

// The user's projects, their progress included.
inline const DataKind projectDataKind{SyncResourceType::project};
inline const DataKind milestoneDataKind{SyncResourceType::milestone};
