#pragma once

#include <QLoggingCategory>

// The sync engine: passes, pushes and pulled pages. Messages name kinds, operations, counts,
// statuses and failure codes only, never a payload, a token or an address.
Q_DECLARE_LOGGING_CATEGORY(lcSync)
