#pragma once

#include <QString>
#include <QUrl>

#include <stdexcept>

// The authorization code taken from the sign-in redirect; never empty.
struct OAuthCallback {
    QString code;
};

// Why a redirect was refused: "redirect_mismatch", "state_mismatch", "authorization_failed" or
// "missing_code". The text form is "OAuthCallbackError(<code>)"; it never quotes the URL.
class OAuthCallbackError : public std::runtime_error {
public:
    explicit OAuthCallbackError(QString code)
        : std::runtime_error(QStringLiteral("OAuthCallbackError(%1)").arg(code).toStdString()), code_(std::move(code))
    {
    }

    const QString& code() const { return code_; }

private:
    QString code_;
};

// Checks, in this order: the scheme and path of `callback` against `redirectUri` (the path may
// lack its leading "/"; host and port are not compared), the "state" against `expectedState`
// (also for an error redirect), an "error" parameter, and a non-empty "code".
OAuthCallback parseOAuthCallback(const QUrl& callback, const QString& expectedState, const QString& redirectUri);
