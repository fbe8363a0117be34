#pragma once

#include <QLoggingCategory>

// Sign-in, renewal and the cloud API. Messages name steps and failure codes only, never an
// address, a code, a verifier or a token.
Q_DECLARE_LOGGING_CATEGORY(lcAuth)
