#pragma once

#include "core/config/app_endpoints.h"
#include "support/fake_cloud_resources.h"
#include "support/fake_http_server.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

// The maker's cloud as the tests see it, inside the test process: the OAuth 2 authorization
// server (authorize, token, revoke, userinfo), the REST API's identity calls ("/v1/bootstrap",
// "/v1/me") and its synced resources with the change feed (`resources()`, see
// fake_cloud_resources.h), with an in-memory model of clients, codes and tokens. Access tokens
// expire on the test's clock. Everything is reachable through `server()` for scripted answers and
// the request log.
class FakeCloud {
public:
    static inline const QString clientId = QStringLiteral("CorvadiTestClient");

    struct Account {
        QString id;
        std::optional<QString> email;
        std::optional<QString> name;
    };

    explicit FakeCloud(std::shared_ptr<Clock> clock);

    FakeHttpServer& server() { return server_; }
    FakeCloudResources& resources() { return resources_; }
    // Both the auth server's and the API's base URL.
    QString baseUrl() const { return server_.baseUrl(); }
    // The endpoints of a configured build of `env` pointed at this fake.
    AppEndpoints endpoints(AppEnv env = AppEnv::production) const;

    // The account that the authorize page signs in. Default: "user-1", "ada@example.com".
    void setAccount(Account account) { account_ = std::move(account); }
    const Account& account() const { return account_; }
    // When set, the authorize page redirects with this "error" instead of a code.
    void setAuthorizeError(std::optional<QString> error) { authorizeError_ = std::move(error); }
    // Whether a refresh grant issues a new refresh token (and retires the old one) or keeps it.
    void setRotatesRefreshTokens(bool rotates) { rotatesRefreshTokens_ = rotates; }
    void setAccessTokenLifetime(std::chrono::seconds lifetime) { accessTokenLifetime_ = lifetime; }
    // When set, "/v1/me" names this user id instead of the signed-in one.
    void setCurrentUserOverride(std::optional<QString> id) { currentUserOverride_ = std::move(id); }

    // A refresh token for the current account, as an earlier sign-in would have left it.
    QString issueRefreshToken();
    // An access token of `userId`, as a sign-in or renewal would have left it.
    QString issueAccessToken(const QString& userId);
    bool isRefreshTokenActive(const QString& token) const { return refreshTokens_.contains(token); }
    void revokeAllRefreshTokens() { refreshTokens_.clear(); }
    void expireAccessTokens();
    // The account id a bearer request acts for; none without a valid, unexpired access token.
    std::optional<QString> bearerUser(const RecordedRequest& request) const;

    // Every code, verifier and token that passed through the fake, for tests that look for
    // leaks.
    QStringList secretsSeen() const;

private:
    struct Grant {
        QString clientId;
        QString redirectUri;
        QString challenge;
        QString resource;
        QString userId;
    };
    struct AccessToken {
        QString userId;
        Instant expiresAt;
    };

    ScriptedAnswer authorize(const RecordedRequest& request);
    ScriptedAnswer token(const RecordedRequest& request);
    ScriptedAnswer exchangeCode(const RecordedRequest& request);
    ScriptedAnswer refresh(const RecordedRequest& request);
    ScriptedAnswer revoke(const RecordedRequest& request);
    ScriptedAnswer userinfo(const RecordedRequest& request);
    ScriptedAnswer identity(const RecordedRequest& request, bool current);
    ScriptedAnswer issueTokens(const QString& userId, std::optional<QString> refreshToken);
    QString newSecret(const char* prefix);

    std::shared_ptr<Clock> clock_;
    FakeHttpServer server_;
    FakeCloudResources resources_{server_, clock_,
                                  [this](const RecordedRequest& request) { return bearerUser(request); }};
    Account account_{QStringLiteral("user-1"), QStringLiteral("ada@example.com"), QStringLiteral("Ada")};
    std::optional<QString> authorizeError_;
    std::optional<QString> currentUserOverride_;
    bool rotatesRefreshTokens_ = true;
    std::chrono::seconds accessTokenLifetime_{3600};
    QHash<QString, Grant> codes_;
    QHash<QString, AccessToken> accessTokens_;
    QHash<QString, QString> refreshTokens_; // token -> user id
    QStringList secretsSeen_;
    int issued_ = 0;
};
