#pragma once

#include "features/content/model/content_draft.h"

#include <QString>

// A draft ready to become content: normalised, found valid, and with the fingerprint that makes
// its creation idempotent by request id.
struct PreparedContentDraft {
    ContentDraft draft;
    QString fingerprint;
};
