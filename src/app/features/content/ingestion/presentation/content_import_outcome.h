#pragma once

#include "features/content/model/content_draft.h"
#include "features/content/model/content_ingestion_result.h"

#include <optional>

// How a confirmed import preview ended: the content item it created (creating), or the draft to
// apply to the existing item (merging; nothing is written then).
struct ContentImportOutcome {
    std::optional<ContentIngestionResult> result;
    std::optional<ContentDraft> mergedDraft;
};
