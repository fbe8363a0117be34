#pragma once

#include <QString>

#include <stdexcept>

// The failure of sign-in, token renewal and the cloud API client: one stable English snake_case
// code ("session_expired", "network_unavailable", ...). Only the auth controller turns codes into
// sentences for the user. The text form is "AuthException(<code>)" and never carries a token.
class AuthException : public std::runtime_error {
public:
    explicit AuthException(QString code)
        : std::runtime_error(QStringLiteral("AuthException(%1)").arg(code).toStdString()), code_(std::move(code))
    {
    }

    const QString& code() const { return code_; }

private:
    QString code_;
};
