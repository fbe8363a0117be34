/*
 * Carries a sign-in from the browser to a loaded profile and keeps the tokens usable afterwards.
 * login fills pendingLogin_ and waits; a deep link, the timer, a cancellation or a newer sign-in
 * settles it, and redeem then checks the callback, exchanges the code, stores the tokens and loads
 * the profile. restore renews through refreshAccessToken, which shares one running renewal in
 * renewal_. store must precede loadProfile, which reads accessToken_. Members are touched after a
 * wait only once a QPointer shows that the repository still exists.
 */
#include "features/auth/repository/auth_repository.h"

#include "core/network/auth_exception.h"
#include "core/platform/clock.h"
#include "core/platform/deep_link_receiver.h"
#include "core/utils/detached_task.h"
#include "core/utils/errors.h"
#include "features/auth/auth_log.h"
#include "features/auth/model/account_label.h"
#include "features/auth/oauth/oauth_callback.h"
#include "features/auth/oauth/pkce.h"
#include "features/auth/service/auth_remote_data_source.h"
#include "features/auth/service/auth_secret_store.h"
#include "features/auth/service/ostrel_identity.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

// Every resume point checks this: the repository may have been torn down while it waited.
void ensureAlive(const QPointer<AuthRepository>& self)
{
    if (!self) {
        throw StateError(QStringLiteral("The sign-in objects were torn down."));
    }
}

// Takes its arguments by value because it runs detached, after the temporaries of
// refreshAccessToken are gone.
QCoro::Task<> runRenewal(QCoro::Task<bool> renewal, std::shared_ptr<Completer<bool>> outcome,
                         std::function<void()> settled)
{
    try {
        const bool renewed = co_await std::move(renewal);
        // The slot is emptied before the waiters resume, so one that renews again starts a new
        // renewal instead of joining the finished one.
        settled();
        outcome->complete(renewed);
    } catch (...) {
        settled();
        outcome->fail(std::current_exception());
    }
}

} // namespace

AuthRepository::AuthRepository(const AppEndpoints& endpoints, AuthRemoteDataSource& remote, AuthSecretStore& secrets,
                               OstrelApiClient& api, BrowserLauncher browser, DeepLinkReceiver& deepLinks,
                               std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent)
    , endpoints_(endpoints)
    , remote_(remote)
    , secrets_(secrets)
    , api_(api)
    , browser_(std::move(browser))
    , loginTimer_(clock->createTimer())
{
    linkSubscription_ = connect(&deepLinks, &DeepLinkReceiver::received, this, &AuthRepository::deliverCallback);
    connect(loginTimer_.get(), &Timer::timeout, this, [this] { endWaitingLogin("login_timed_out"); });
}

AuthRepository::~AuthRepository()
{
    if (pendingLogin_) {
        // login holds the Completer too, so its wait ends with this error instead of staying
        // suspended for good.
        pendingLogin_->fail(StateError(QStringLiteral("The sign-in objects were torn down.")));
    }
}

QCoro::Task<OstrelProfile> AuthRepository::login()
{
    if (!endpoints_.isConfigured()) {
        throw AuthException(QStringLiteral("auth_not_configured"));
    }
    endWaitingLogin("login_cancelled");
    const PkcePair pkce = createPkce();
    const QString state = createOAuthState();
    auto pending = std::make_shared<Completer<QUrl>>();
    // Filled before the browser opens, so a callback that arrives during the launch is not
    // ignored.
    pendingLogin_ = pending;
    QPointer<AuthRepository> self(this);
    const auto releaseSlot = [self, pending] {
        // By the time the first of two sign-ins unwinds, the slot and timer may belong to the
        // second; comparing the pointers keeps it from resetting them.
        if (self && self->pendingLogin_ == pending) {
            self->pendingLogin_.reset();
            self->loginTimer_->stop();
        }
    };
    // Covers the throwing exits; after the explicit release below it finds another slot or none
    // and does nothing.
    const auto releaseOnFailure = qScopeGuard(releaseSlot);

    qCDebug(lcAuth) << "sign-in: opening the authorize page";
    const QUrl authorizePage = remote_.authorizeUri(pkce.challenge, state);
    const bool opened = co_await browser_(authorizePage);
    ensureAlive(self);
    if (!opened) {
        throw AuthException(QStringLiteral("browser_launch_failed"));
    }
    // The 180 s count from the accepted launch, not from the start of the sign-in.
    loginTimer_->start(callbackTimeout, true);
    const QUrl callbackUrl = co_await pending->wait();
    ensureAlive(self);
    // The wait is over: the time-out and later links no longer concern this sign-in.
    releaseSlot();
    co_return co_await redeem(callbackUrl, state, pkce.verifier);
}

QCoro::Task<OstrelProfile> AuthRepository::redeem(QUrl callbackUrl, QString state, QString verifier)
{
    QPointer<AuthRepository> self(this);
    // A throw here or in the exchange comes before this sign-in holds a token, so there is nothing
    // to discard.
    const OAuthCallback callback = parseOAuthCallback(callbackUrl, state, endpoints_.oauthRedirectUri());
    const OAuthTokens tokens = co_await remote_.exchangeCode(callback.code, verifier);
    ensureAlive(self);
    qCDebug(lcAuth) << "sign-in: code exchanged";
    std::exception_ptr failure;
    try {
        co_await store(tokens, std::nullopt);
        ensureAlive(self);
        co_return co_await loadProfile();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        co_await discardNewSession(tokens.refreshToken);
    }
    // The original failure is thrown again after the clean-up, which cannot run inside the handler
    // because it waits.
    std::rethrow_exception(failure);
}

QCoro::Task<> AuthRepository::discardNewSession(std::optional<QString> refreshToken)
{
    qCDebug(lcAuth) << "sign-in: failed after the code exchange, discarding its tokens";
    // Dropped before the first wait, so accessToken() stops handing it out while the keychain
    // works.
    accessToken_.reset();
    QPointer<AuthRepository> self(this);
    try {
        co_await secrets_.deleteRefreshToken();
    } catch (const std::exception& error) {
        // The sign-in's own failure is what the caller must see; the token is revoked anyway.
        qCDebug(lcAuth) << "sign-in: could not delete the new refresh token:" << error.what();
    }
    if (self && refreshToken) {
        startDetached(remote_.revoke(*refreshToken));
    }
}

void AuthRepository::cancelLogin()
{
    endWaitingLogin("login_cancelled");
}

void AuthRepository::endWaitingLogin(const char* code)
{
    // The slot stays filled here; the sign-in that owns it empties it on its way out.
    if (pendingLogin_ && pendingLogin_->fail(AuthException(QString::fromLatin1(code)))) {
        qCDebug(lcAuth) << "sign-in: the wait ended with" << code;
    }
}

void AuthRepository::deliverCallback(const QUrl& url)
{
    // The address is not examined here; redeem checks it after the wait.
    if (pendingLogin_ && pendingLogin_->complete(url)) {
        qCDebug(lcAuth) << "sign-in: callback received";
    }
}

void AuthRepository::dispose()
{
    disconnect(linkSubscription_);
}

QCoro::Task<std::optional<OstrelProfile>> AuthRepository::restore()
{
    if (!endpoints_.isConfigured()) {
        co_return std::nullopt;
    }
    QPointer<AuthRepository> self(this);
    const bool stored = co_await hasRefreshToken();
    ensureAlive(self);
    if (!stored) {
        co_return std::nullopt;
    }
    const bool renewed = co_await refreshAccessToken();
    ensureAlive(self);
    if (!renewed) {
        co_return std::nullopt;
    }
    co_return co_await loadProfile();
}

QCoro::Task<bool> AuthRepository::refreshAccessToken()
{
    std::shared_ptr<Completer<bool>> renewal = renewal_;
    if (!renewal) {
        renewal = std::make_shared<Completer<bool>>();
        // Set before the renewal starts, so one that ends at once still finds its slot to empty;
        // the local pointer keeps the outcome for the wait below.
        renewal_ = renewal;
        QPointer<AuthRepository> self(this);
        startDetached(runRenewal(renew(), renewal, [self, renewal] {
            if (self && self->renewal_ == renewal) {
                self->renewal_.reset();
            }
        }));
    }
    co_return co_await renewal->wait();
}

QCoro::Task<bool> AuthRepository::renew()
{
    QPointer<AuthRepository> self(this);
    const std::optional<QString> stored = co_await secrets_.readRefreshToken();
    ensureAlive(self);
    if (!stored) {
        accessToken_.reset();
        co_return false;
    }
    std::optional<OAuthTokens> tokens;
    try {
        tokens = co_await remote_.refresh(*stored);
    } catch (const AuthException& error) {
        // Without an answer from the server the stored token may still be good, so it is kept.
        // Another code, such as invalid_grant, leaves `tokens` empty, and the stored token is
        // deleted below.
        if (error.code() == QLatin1String("network_unavailable")) {
            throw;
        }
        qCDebug(lcAuth) << "renewal refused:" << error.code();
    }
    ensureAlive(self);
    if (!tokens) {
        accessToken_.reset();
        co_await secrets_.deleteRefreshToken();
        co_return false;
    }
    co_await store(*tokens, stored);
    qCDebug(lcAuth) << "renewal: new access token held";
    co_return true;
}

QCoro::Task<> AuthRepository::store(OAuthTokens tokens, std::optional<QString> previousRefreshToken)
{
    accessToken_ = tokens.accessToken;
    // With stored token A, a response carrying B keeps B, and one without a refresh token keeps A;
    // an empty one is not written, so the keychain stays as it was.
    const std::optional<QString> keep = tokens.refreshToken ? tokens.refreshToken : previousRefreshToken;
    if (keep && !keep->isEmpty()) {
        co_await secrets_.writeRefreshToken(*keep);
    }
}

QCoro::Task<OstrelProfile> AuthRepository::loadProfile()
{
    QPointer<AuthRepository> self(this);
    const OstrelProfile bootstrapped = co_await ostrel_identity::bootstrap(api_);
    ensureAlive(self);
    const OstrelProfile current = co_await ostrel_identity::currentUser(api_);
    ensureAlive(self);
    // Both answers must name the same account before the profile is used.
    if (bootstrapped.id != current.id) {
        throw AuthException(QStringLiteral("identity_mismatch"));
    }
    AccountLabel label = AccountLabel::fallback();
    // The name and avatar come from this label, never from the API's profiles, which supply only
    // the id.
    if (accessToken_ && !accessToken_->isEmpty()) {
        label = co_await remote_.accountLabel(*accessToken_);
    }
    co_return OstrelProfile{bootstrapped.id, label.displayName, label.avatarLabel};
}

QCoro::Task<bool> AuthRepository::hasRefreshToken()
{
    const std::optional<QString> stored = co_await secrets_.readRefreshToken();
    co_return stored.has_value();
}

QCoro::Task<> AuthRepository::logout()
{
    QPointer<AuthRepository> self(this);
    // Read before the deletion, because revoking needs the token; a throw here leaves both tokens
    // untouched.
    const std::optional<QString> stored = co_await secrets_.readRefreshToken();
    ensureAlive(self);
    accessToken_.reset();
    co_await secrets_.deleteRefreshToken();
    ensureAlive(self);
    qCDebug(lcAuth) << "sign-out: local tokens cleared";
    if (!stored) {
        co_return;
    }
    try {
        co_await remote_.revoke(*stored);
    } catch (const std::exception& error) {
        // Best effort: the session is already gone from this device.
        qCDebug(lcAuth) << "sign-out: revocation failed:" << error.what();
    }
}
