#pragma once

#include "core/utils/coded_error.h"

#include <QString>

#include <functional>

// The code of the AuthException or OAuthCallbackError that `call` throws; "(no failure)" when it
// throws none. Any other exception passes through.
inline QString failureCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CodedError& error) {
        return error.code();
    }
    return QStringLiteral("(no failure)");
}
