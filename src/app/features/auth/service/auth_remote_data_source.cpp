/*
 * Builds the browser address for sign-in and runs the token, revoke and userinfo exchanges. The
 * requests go through send, which turns transport failures into AuthException and returns an
 * answer of whatever status to its caller. Both token grants share requestTokens and leave the
 * judging of the answer to readTokenAnswer, while revoke and accountLabel look at the status
 * themselves. The settings sit in one shared Config that a running coroutine holds, so a request
 * in flight does not depend on the data source object.
 */
#include "features/auth/service/auth_remote_data_source.h"

#include "core/network/auth_exception.h"
#include "core/platform/clock.h"
#include "core/platform/http_exchange.h"
#include "core/utils/form_encoding.h"
#include "core/utils/json.h"
#include "features/auth/service/token_answer.h"

#include <QNetworkAccessManager>
#include <QPointer>

// The QPointer turns null when the network manager is destroyed, so a coroutine that still holds
// this Config does not keep a dangling pointer.
struct HttpAuthRemoteDataSource::Config {
    AppEndpoints endpoints;
    QPointer<QNetworkAccessManager> http;
    std::shared_ptr<Clock> clock;
    std::chrono::milliseconds timeout;

    // Joins the two as plain text without resolving them, so the path has to bring its own leading
    // slash.
    QUrl address(const char* path) const { return QUrl(endpoints.authBaseUrl() + QLatin1String(path)); }
};

namespace {

using Config = HttpAuthRemoteDataSource::Config;

// Takes the shared pointer by value so that the coroutine frame keeps the configuration alive
// while it is suspended; a reference could dangle there.
QCoro::Task<HttpAnswer> send(std::shared_ptr<const Config> config, HttpRequest request)
{
    try {
        // The await has to happen inside the try block: handing the task on unawaited would let a
        // transport error surface outside the catch below.
        co_return co_await exchangeHttp(config->http, *config->clock, std::move(request),
                                        HttpTimeouts::whole(config->timeout));
    } catch (const HttpTransportError&) {
        throw AuthException(QStringLiteral("network_unavailable"));
    }
}

HttpRequest formPost(QUrl url, const FormFields& fields)
{
    return {"POST", std::move(url), {{"content-type", "application/x-www-form-urlencoded"}}, encodeFormFields(fields)};
}

// The fields are encoded into the request body before the first suspension, and exceptions of
// readTokenAnswer pass through to the awaiting caller.
QCoro::Task<OAuthTokens> requestTokens(std::shared_ptr<const Config> config, FormFields fields)
{
    HttpRequest request = formPost(config->address("/api/auth/oauth2/token"), fields);
    co_return readTokenAnswer(co_await send(config, std::move(request)));
}

} // namespace

// Keeps a pointer to the manager but does not own it.
HttpAuthRemoteDataSource::HttpAuthRemoteDataSource(const AppEndpoints& endpoints, QNetworkAccessManager& http,
                                                   std::shared_ptr<Clock> clock, std::chrono::milliseconds timeout)
    : config_(std::make_shared<Config>(Config{endpoints, &http, std::move(clock), timeout}))
{
}

// The challenge must come from the verifier later given to exchangeCode, since the server compares
// the two under S256. The server sends the state back unchanged, which lets the caller match the
// callback to this attempt.
QUrl HttpAuthRemoteDataSource::authorizeUri(const QString& challenge, const QString& state) const
{
    const AppEndpoints& endpoints = config_->endpoints;
    QUrl url = config_->address("/api/auth/oauth2/authorize");
    const FormFields query{
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), endpoints.oauthClientId()},
        {QStringLiteral("redirect_uri"), endpoints.oauthRedirectUri()},
        {QStringLiteral("state"), state},
        {QStringLiteral("code_challenge"), challenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("scope"), QStringLiteral("openid profile email offline_access")},
        {QStringLiteral("resource"), endpoints.apiBaseUrl()},
    };
    // The query is already percent-encoded at this point, so strict mode takes it as it stands
    // instead of trying to repair it.
    url.setQuery(QString::fromLatin1(encodeFormFields(query)), QUrl::StrictMode);
    return url;
}

// The redirect address must be the same one authorizeUri sent, so both read it from the endpoints.
// This is a plain function that passes config_ by value into the coroutine, so the returned task
// does not refer back to this object.
QCoro::Task<OAuthTokens> HttpAuthRemoteDataSource::exchangeCode(QString code, QString verifier)
{
    const AppEndpoints& endpoints = config_->endpoints;
    return requestTokens(config_, FormFields{
                                      {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                      {QStringLiteral("code"), code},
                                      {QStringLiteral("redirect_uri"), endpoints.oauthRedirectUri()},
                                      {QStringLiteral("client_id"), endpoints.oauthClientId()},
                                      {QStringLiteral("code_verifier"), verifier},
                                      {QStringLiteral("resource"), endpoints.apiBaseUrl()},
                                  });
}

// The result may come without a refresh token, because readTokenAnswer insists on the access token
// alone.
QCoro::Task<OAuthTokens> HttpAuthRemoteDataSource::refresh(QString refreshToken)
{
    const AppEndpoints& endpoints = config_->endpoints;
    return requestTokens(config_, FormFields{
                                      {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                      {QStringLiteral("refresh_token"), refreshToken},
                                      {QStringLiteral("client_id"), endpoints.oauthClientId()},
                                      {QStringLiteral("resource"), endpoints.apiBaseUrl()},
                                  });
}

QCoro::Task<> HttpAuthRemoteDataSource::revoke(QString refreshToken)
{
    const FormFields fields{
        {QStringLiteral("token"), refreshToken},
        {QStringLiteral("token_type_hint"), QStringLiteral("refresh_token")},
        {QStringLiteral("client_id"), config_->endpoints.oauthClientId()},
    };
    // A local copy keeps the configuration alive across the await, after which no member is read.
    const std::shared_ptr<const Config> config = config_;
    HttpRequest request = formPost(config->address("/api/auth/oauth2/revoke"), fields);
    const HttpAnswer answer = co_await send(config, std::move(request));
    // For example, a 400 for a token the server no longer knows completes normally, while a 503
    // throws.
    if (answer.status >= 500) {
        throw AuthException(QStringLiteral("revoke_failed"));
    }
}

QCoro::Task<AccountLabel> HttpAuthRemoteDataSource::accountLabel(QString accessToken)
{
    const std::shared_ptr<const Config> config = config_;
    HttpRequest request;
    request.method = "GET";
    request.url = config->address("/api/auth/oauth2/userinfo");
    request.headers = {{"authorization", "Bearer " + accessToken.toUtf8()}, {"accept", "application/json"}};
    HttpAnswer answer;
    // The try covers the exchange alone, so the JsonFormatError of the parse further down still
    // reaches the caller.
    try {
        answer = co_await send(config, std::move(request));
    } catch (const AuthException&) {
        co_return AccountLabel::fallback();
    }
    if (answer.status != 200) {
        co_return AccountLabel::fallback();
    }
    const Json decoded = json::parse(answer.text());
    if (!decoded.is_object()) {
        co_return AccountLabel::fallback();
    }
    co_return AccountLabel::fromUserInfo(json::stringAt(decoded, "email"), json::stringAt(decoded, "name"));
}
