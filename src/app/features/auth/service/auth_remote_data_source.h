#pragma once

#include "core/config/app_endpoints.h"
#include "features/auth/model/account_label.h"
#include "features/auth/model/oauth_tokens.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

class Clock;
class QNetworkAccessManager;

// The authorization server's side of sign-in: the authorize address and the token, revoke and
// userinfo requests.
class AuthRemoteDataSource {
public:
    virtual ~AuthRemoteDataSource() = default;

    virtual QUrl authorizeUri(const QString& challenge, const QString& state) const = 0;
    [[nodiscard]] virtual QCoro::Task<OAuthTokens> exchangeCode(QString code, QString verifier) = 0;
    [[nodiscard]] virtual QCoro::Task<OAuthTokens> refresh(QString refreshToken) = 0;
    [[nodiscard]] virtual QCoro::Task<> revoke(QString refreshToken) = 0;
    [[nodiscard]] virtual QCoro::Task<AccountLabel> accountLabel(QString accessToken) = 0;
};

// The OAuth 2 endpoints under the auth base URL's "/api/auth/oauth2/". Form bodies are sent
// percent-encoded in their fixed field order. Every request waits at most the time-out for its
// complete answer (revocation included, so sign-out never hangs), never follows a redirect, and
// maps a time-out or failed connection to AuthException "network_unavailable".
//
// Token answers are read by readTokenAnswer (token_answer.h), failures included. It never logs a
// code, verifier or token, and no exception carries one.
class HttpAuthRemoteDataSource final : public AuthRemoteDataSource {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{20'000};

    HttpAuthRemoteDataSource(const AppEndpoints& endpoints, QNetworkAccessManager& http,
                             std::shared_ptr<Clock> clock, std::chrono::milliseconds timeout = defaultTimeout);

    QUrl authorizeUri(const QString& challenge, const QString& state) const override;
    QCoro::Task<OAuthTokens> exchangeCode(QString code, QString verifier) override;
    QCoro::Task<OAuthTokens> refresh(QString refreshToken) override;
    // Fails with "revoke_failed" for a status of 500 or more; any lower status is done.
    QCoro::Task<> revoke(QString refreshToken) override;
    // The fallback label for any status but 200, a time-out or a failed connection, and for a 200
    // answer that is not an object; JsonFormatError for one that is not JSON.
    QCoro::Task<AccountLabel> accountLabel(QString accessToken) override;

    struct Config;

private:
    std::shared_ptr<const Config> config_;
};
