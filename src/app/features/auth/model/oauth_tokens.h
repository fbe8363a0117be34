#pragma once

#include <QDebug>
#include <QString>

#include <optional>

// The token endpoint's answer: a non-empty access token and, when the server sent one, a refresh
// token. Its text form is the bare word "OAuthTokens": the values never reach a log.
struct OAuthTokens {
    QString accessToken;
    std::optional<QString> refreshToken;
};

inline QDebug operator<<(QDebug debug, const OAuthTokens&)
{
    return debug << "OAuthTokens";
}
