#pragma once

#include "core/config/app_endpoints.h"
#include "core/utils/completer.h"
#include "features/auth/model/oauth_tokens.h"
#include "features/auth/model/ostrel_profile.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AuthRemoteDataSource;
class AuthSecretStore;
class Clock;
class DeepLinkReceiver;
class OstrelApiClient;
class Timer;

// The owner of sign-in: the browser round trip with PKCE, the code exchange, the profile load, the
// single-flight token renewal, restore at start-up and sign-out. The access token lives only here,
// in memory; the refresh token only in the keychain behind the secret store. Only one sign-in
// waits at a time; it ends at the first callback, at `cancelLogin` or after 180 s, and callbacks
// that arrive while none waits are ignored. A sign-in that fails after the code exchange leaves no
// tokens behind: the access token is cleared, the stored refresh token deleted and the new one
// revoked without waiting. Operations still running when the repository is destroyed end with a
// StateError. It never logs a code, a verifier, a token or a callback address.
class AuthRepository : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds callbackTimeout{180'000};

    // Opens an address in the system browser; true when the platform accepted it.
    using BrowserLauncher = std::function<QCoro::Task<bool>(const QUrl& url)>;

    // Subscribes to `deepLinks` at once.
    AuthRepository(const AppEndpoints& endpoints, AuthRemoteDataSource& remote, AuthSecretStore& secrets,
                   OstrelApiClient& api, BrowserLauncher browser, DeepLinkReceiver& deepLinks,
                   std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~AuthRepository() override;

    // Fails with AuthException ("auth_not_configured", "browser_launch_failed", "login_timed_out",
    // "login_cancelled", token and API codes), OAuthCallbackError, ChannelError or JsonFormatError.
    [[nodiscard]] QCoro::Task<OstrelProfile> login();
    // Ends a waiting sign-in with "login_cancelled"; does nothing when none waits.
    void cancelLogin();
    // The signed-in profile from the stored refresh token; none when the build is not configured,
    // nothing is stored or the server refused the token. "network_unavailable" passes through.
    [[nodiscard]] QCoro::Task<std::optional<OstrelProfile>> restore();
    // Single flight: every caller during one renewal gets that renewal's outcome. True when a new
    // access token is held; false (with the stored token deleted) when the server refused it;
    // "network_unavailable" leaves both tokens as they were.
    [[nodiscard]] QCoro::Task<bool> refreshAccessToken();
    const std::optional<QString>& accessToken() const { return accessToken_; }
    [[nodiscard]] QCoro::Task<bool> hasRefreshToken();
    // Clears both tokens locally first, then revokes the refresh token at the server, best effort
    // and bounded in time. Keychain failures propagate.
    [[nodiscard]] QCoro::Task<> logout();
    // Ends the deep-link subscription.
    void dispose();
    void deliverCallback(const QUrl& url);

private:
    QCoro::Task<OstrelProfile> redeem(QUrl callbackUrl, QString state, QString verifier);
    QCoro::Task<bool> renew();
    QCoro::Task<> store(OAuthTokens tokens, std::optional<QString> previousRefreshToken);
    QCoro::Task<OstrelProfile> loadProfile();
    QCoro::Task<> discardNewSession(std::optional<QString> refreshToken);
    void endWaitingLogin(const char* code);

    AppEndpoints endpoints_;
    AuthRemoteDataSource& remote_;
    AuthSecretStore& secrets_;
    OstrelApiClient& api_;
    BrowserLauncher browser_;
    std::unique_ptr<Timer> loginTimer_;
    QMetaObject::Connection linkSubscription_;
    std::optional<QString> accessToken_;
    std::shared_ptr<Completer<QUrl>> pendingLogin_;
    std::shared_ptr<Completer<bool>> renewal_;
};
