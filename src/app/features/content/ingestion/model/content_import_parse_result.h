#pragma once

#include "features/content/model/content_draft.h"

#include <QStringList>

// What a pasted manuscript became: the draft to preview, and the hints for the user in the order
// they arose (empty when the text parsed cleanly).
struct ContentImportParseResult {
    ContentDraft draft;
    QStringList issues;
};
