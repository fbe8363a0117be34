#pragma once

#include "core/view_model/data_kind.h"
#include "features/sync/model/sync_record.h"

inline const DataKind inboxItemDataKind{SyncResourceType::inboxItem};
