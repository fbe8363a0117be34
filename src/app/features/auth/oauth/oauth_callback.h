#pragma once

#include "core/utils/coded_error.h"

#include <QString>
#include <QUrl>

// The authorization code taken from the sign-in redirect; never empty.
struct OAuthCallback {
    QString code;
};

// Why a redirect was refused: "redirect_mismatch", "state_mismatch", "authorization_failed" or
// "missing_code". The text form is "OAuthCallbackError(<code>)"; it never quotes the URL.
class OAuthCallbackError : public CodedError {
public:
    explicit OAuthCallbackError(QString code) : CodedError("OAuthCallbackError", std::move(code)) {}
};

// Checks, in this order: the scheme and path of `callback` against `redirectUri` (the path may
// lack its leading "/"; host and port are not compared), the "state" against `expectedState`
// (also for an error redirect), an "error" parameter, and a non-empty "code".
OAuthCallback parseOAuthCallback(const QUrl& callback, const QString& expectedState, const QString& redirectUri);
