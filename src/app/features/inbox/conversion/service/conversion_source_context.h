#pragma once

#include "features/inbox/model/inbox_item.h"

#include <QString>

// The text that tells the AI what an inbox item holds: one "label：value" line per field, the
// fields as stored (untrimmed), the optional ones only when not blank and the tags only when there
// are any, joined with "、". Pure.
QString conversionSourceContext(const InboxItem& item);
