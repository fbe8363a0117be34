/*
 * Plays the auth server and the API for a client under test, on one HTTP server. A sign-in passes
 * through authorize(), which stores a grant under a new code, then token(), which trades the code
 * for tokens; later calls present an access token, which bearerUser() looks up. The tables of
 * codes, access tokens and refresh tokens are the shared state: issuing fills them, while
 * exchange, rotation and revocation take entries out. Expiry is judged on the given clock, so a
 * test can move time past it.
 */
#include "support/fake_cloud.h"

#include "features/auth/oauth/pkce.h"

#include <QUrlQuery>

namespace {

const QString redirectUri = QStringLiteral("com.quenlor.corvadi:/oauth/callback");

ScriptedAnswer oauthError(int status, const char* error)
{
    // OAuth endpoints put the error code straight under "error"; the API's answer in
    // apiUnauthorized() nests it in an object.
    return ScriptedAnswer::json(status, Json{{"error", error}});
}

ScriptedAnswer apiUnauthorized()
{
    return ScriptedAnswer::json(401, Json{{"error", {{"code", "unauthorized"}}}});
}

ScriptedAnswer redirectTo(const QString& target, const FormFields& fields)
{
    // The fields are form-encoded into the query, so a "+" or "/" in a code survives the trip
    // through the URL.
    QByteArray location = target.toUtf8() + '?' + encodeFormFields(fields);
    return {302, {{"location", location}}, {}, {}, ScriptedAnswer::Fault::none};
}

} // namespace

// clock_ copies the pointer and server_ then takes it by move, so clock_ has to be declared before
// server_ in the class.
FakeCloud::FakeCloud(std::shared_ptr<Clock> clock) : clock_(clock), server_(std::move(clock))
{
    server_.route("GET", QStringLiteral("/api/auth/oauth2/authorize"),
                  [this](const RecordedRequest& request) { return authorize(request); });
    server_.route("POST", QStringLiteral("/api/auth/oauth2/token"),
                  [this](const RecordedRequest& request) { return token(request); });
    server_.route("POST", QStringLiteral("/api/auth/oauth2/revoke"),
                  [this](const RecordedRequest& request) { return revoke(request); });
    server_.route("GET", QStringLiteral("/api/auth/oauth2/userinfo"),
                  [this](const RecordedRequest& request) { return userinfo(request); });
    // The flag tells identity() whether the user override applies: it does for /v1/me, not for
    // bootstrap.
    server_.route("POST", QStringLiteral("/v1/bootstrap"),
                  [this](const RecordedRequest& request) { return identity(request, false); });
    server_.route("GET", QStringLiteral("/v1/me"),
                  [this](const RecordedRequest& request) { return identity(request, true); });
}

AppEndpoints FakeCloud::endpoints(AppEnv env) const
{
    // Any environment other than preview is named production.
    const QString envName = env == AppEnv::preview ? QStringLiteral("preview") : QStringLiteral("production");
    // Auth and API share one origin here, the same baseUrl() that refresh() demands as the
    // resource.
    return AppEndpoints::resolve(
        {
            {AppEndpoints::appEnvKey, envName},
            {AppEndpoints::authBaseUrlKey, baseUrl()},
            {AppEndpoints::authIssuerKey, baseUrl() + QStringLiteral("/api/auth")},
            {AppEndpoints::apiBaseUrlKey, baseUrl()},
            {AppEndpoints::oauthClientIdKey, clientId},
            {AppEndpoints::oauthRedirectUriKey, redirectUri},
        },
        KnownUrlSets::forTesting(baseUrl(), baseUrl()));
}

// The counter is shared by codes and both kinds of token, so no two secrets are equal: with
// issued_ at 4, the next refresh token begins "rt+5/". Each one is also noted for secretsSeen().
QString FakeCloud::newSecret(const char* prefix)
{
    // A "+" and a "/" in every secret: a client that sends them unencoded is caught at once.
    const QString secret = QStringLiteral("%1+%2/%3").arg(QLatin1String(prefix)).arg(++issued_).arg(createOAuthState());
    secretsSeen_.append(secret);
    return secret;
}

// Gives a test a working refresh token without a sign-in, bound to the account's id at the time of
// the call.
QString FakeCloud::issueRefreshToken()
{
    const QString token = newSecret("rt");
    refreshTokens_.insert(token, account_.id);
    return token;
}

QString FakeCloud::issueAccessToken(const QString& userId)
{
    const QString token = newSecret("at");
    // The expiry is fixed at issue, so a later change of the lifetime touches only new tokens.
    accessTokens_.insert(token, {userId, clock_->now() + accessTokenLifetime_});
    return token;
}

void FakeCloud::expireAccessTokens()
{
    for (AccessToken& token : accessTokens_) {
        // bearerUser() refuses a token whose expiry equals now, so these stop working at once
        // without moving the clock. Refresh tokens stay valid.
        token.expiresAt = clock_->now();
    }
}

// Gives none alike for a missing or different scheme, an unknown token and an expired one, so
// callers answer all of these the same way.
std::optional<QString> FakeCloud::bearerUser(const RecordedRequest& request) const
{
    const QByteArray authorization = request.header("authorization");
    if (!authorization.startsWith("Bearer ")) {
        return std::nullopt;
    }
    // "Bearer " is 7 characters long: "Bearer at+1/x" leaves "at+1/x".
    const auto token = accessTokens_.constFind(QString::fromUtf8(authorization.mid(7)));
    if (token == accessTokens_.constEnd() || token->expiresAt <= clock_->now()) {
        return std::nullopt;
    }
    return token->userId;
}

QStringList FakeCloud::secretsSeen() const
{
    QStringList secrets = secretsSeen_;
    // Adds what clients sent in forms, since a code verifier is made by the client and never
    // passes through newSecret(). Issued tokens that were sent back appear twice until the
    // duplicates are removed.
    for (const RecordedRequest& request : server_.requests()) {
        for (const char* field : {"code", "code_verifier", "refresh_token", "token"}) {
            const QString value = request.formValue(QString::fromLatin1(field));
            if (!value.isEmpty()) {
                secrets.append(value);
            }
        }
    }
    secrets.removeDuplicates();
    return secrets;
}

ScriptedAnswer FakeCloud::authorize(const RecordedRequest& request)
{
    // These two are checked first and answered directly: until the client and its redirect address
    // are known to match, nothing may be sent to that address. Later failures go back by redirect,
    // with the state, so the client can tie them to its request.
    if (request.queryValue(QStringLiteral("client_id")) != clientId
        || request.queryValue(QStringLiteral("redirect_uri")) != redirectUri) {
        return oauthError(400, "invalid_request");
    }
    const QString state = request.queryValue(QStringLiteral("state"));
    // A scripted error stands for a refusal at the sign-in page and comes before the PKCE checks.
    if (authorizeError_) {
        return redirectTo(redirectUri, {{QStringLiteral("error"), *authorizeError_}, {QStringLiteral("state"), state}});
    }
    const QString challenge = request.queryValue(QStringLiteral("code_challenge"));
    if (request.queryValue(QStringLiteral("response_type")) != QLatin1String("code") || challenge.isEmpty()
        || request.queryValue(QStringLiteral("code_challenge_method")) != QLatin1String("S256")) {
        return redirectTo(redirectUri, {{QStringLiteral("error"), QStringLiteral("invalid_request")},
                                        {QStringLiteral("state"), state}});
    }
    const QString code = newSecret("code");
    // The grant keeps what the exchange must match: the redirect address, the PKCE challenge and
    // the resource. It also fixes the user, so changing the account afterwards doesn't alter who
    // the code signs in.
    codes_.insert(code, {clientId, redirectUri, challenge, request.queryValue(QStringLiteral("resource")), account_.id});
    return redirectTo(redirectUri, {{QStringLiteral("code"), code}, {QStringLiteral("state"), state}});
}

ScriptedAnswer FakeCloud::token(const RecordedRequest& request)
{
    // The match is exact, so a content type with a charset parameter is refused too.
    if (request.header("content-type") != "application/x-www-form-urlencoded") {
        return oauthError(400, "invalid_request");
    }
    if (request.formValue(QStringLiteral("client_id")) != clientId) {
        return oauthError(401, "invalid_client");
    }
    const QString grant = request.formValue(QStringLiteral("grant_type"));
    if (grant == QLatin1String("authorization_code")) {
        return exchangeCode(request);
    }
    if (grant == QLatin1String("refresh_token")) {
        return refresh(request);
    }
    return oauthError(400, "unsupported_grant_type");
}

ScriptedAnswer FakeCloud::exchangeCode(const RecordedRequest& request)
{
    const QString code = request.formValue(QStringLiteral("code"));
    // Taking the code out before the other checks makes it single-use: even an exchange that fails
    // on a wrong verifier spends it, and a second try gets invalid_grant.
    const std::optional<Grant> grant = codes_.contains(code) ? std::optional(codes_.take(code)) : std::nullopt;
    // The client sent only the challenge to authorize(); hashing the verifier it presents now must
    // give the same value, which ties both requests to one client.
    if (!grant || grant->redirectUri != request.formValue(QStringLiteral("redirect_uri"))
        || grant->resource != request.formValue(QStringLiteral("resource"))
        || grant->challenge != pkceChallenge(request.formValue(QStringLiteral("code_verifier")))) {
        return oauthError(400, "invalid_grant");
    }
    return issueTokens(grant->userId, newSecret("rt"));
}

ScriptedAnswer FakeCloud::refresh(const RecordedRequest& request)
{
    const QString presented = request.formValue(QStringLiteral("refresh_token"));
    const auto found = refreshTokens_.constFind(presented);
    if (found == refreshTokens_.constEnd() || request.formValue(QStringLiteral("resource")) != baseUrl()) {
        return oauthError(400, "invalid_grant");
    }
    // Copied before the removal below, which invalidates the iterator.
    const QString userId = *found;
    // Without rotation the answer carries no refresh token, and the client has to keep using the
    // one it presented.
    if (!rotatesRefreshTokens_) {
        return issueTokens(userId, std::nullopt);
    }
    // With rotation the old token dies as the new one is issued, so presenting it again gives
    // invalid_grant.
    refreshTokens_.remove(presented);
    return issueTokens(userId, newSecret("rt"));
}

// Both grant types end here. A refresh token that is passed in becomes usable only by being stored
// here; none means the answer leaves the member out.
ScriptedAnswer FakeCloud::issueTokens(const QString& userId, std::optional<QString> refreshToken)
{
    const QString accessToken = issueAccessToken(userId);
    Json answer{{"access_token", accessToken.toStdString()},
                {"token_type", "Bearer"},
                {"expires_in", accessTokenLifetime_.count()}};
    if (refreshToken) {
        refreshTokens_.insert(*refreshToken, userId);
        answer["refresh_token"] = refreshToken->toStdString();
    }
    return ScriptedAnswer::json(200, answer);
}

ScriptedAnswer FakeCloud::revoke(const RecordedRequest& request)
{
    if (request.formValue(QStringLiteral("client_id")) != clientId) {
        return oauthError(401, "invalid_client");
    }
    const QString token = request.formValue(QStringLiteral("token"));
    // The request doesn't have to say which kind of token it is, so both tables are tried. Only
    // the named token goes: revoking a refresh token leaves its access tokens working. An unknown
    // token also gets 200.
    refreshTokens_.remove(token);
    accessTokens_.remove(token);
    return ScriptedAnswer::empty(200);
}

ScriptedAnswer FakeCloud::userinfo(const RecordedRequest& request)
{
    // The bearer token only has to be valid; the claims come from the account as it stands now.
    if (!bearerUser(request)) {
        return oauthError(401, "invalid_token");
    }
    Json answer{{"sub", account_.id.toStdString()}};
    // An account without an email or name gets an answer without that member, not one with null.
    if (account_.email) {
        answer["email"] = account_.email->toStdString();
    }
    if (account_.name) {
        answer["name"] = account_.name->toStdString();
    }
    return ScriptedAnswer::json(200, answer);
}

ScriptedAnswer FakeCloud::identity(const RecordedRequest& request, bool current)
{
    const std::optional<QString> userId = bearerUser(request);
    if (!userId) {
        return apiUnauthorized();
    }
    // The override lets /v1/me name a different user than the token's owner, while bootstrap still
    // names the owner.
    const QString named = current && currentUserOverride_ ? *currentUserOverride_ : *userId;
    return ScriptedAnswer::json(200, Json{{"user", {{"id", named.toStdString()}}}});
}
