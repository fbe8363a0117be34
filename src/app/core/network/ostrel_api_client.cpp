/*
 * Runs authenticated API calls as a chain of free coroutines. request() packs an optional JSON
 * body into an ApiCall and goes through decodedExchange(); exchange() enters one step lower, at
 * authorizedExchange(), and hands back the raw answer. Each attempt builds its HTTP request anew
 * and passes it to send(), which turns transport failures into AuthException. The coroutines hold
 * the Config by shared pointer and do not refer to the client object.
 */
#include "core/network/ostrel_api_client.h"

#include "core/network/api_response_decoder.h"
#include "core/network/auth_exception.h"
#include "core/platform/clock.h"

#include <QNetworkAccessManager>
#include <QPointer>

struct OstrelApiClient::Config {
    QString baseUrl;
    // Not owned: a running call can keep the Config alive longer than the manager, and this
    // pointer then turns null instead of dangling.
    QPointer<QNetworkAccessManager> http;
    std::shared_ptr<Clock> clock;
    AccessTokenGetter accessToken;
    RefreshCallback refresh;
    std::chrono::milliseconds timeout;
};

namespace {

using Config = OstrelApiClient::Config;

// What stays the same between two attempts of one call. The bearer token is not part of it,
// because it may change in between.
struct ApiCall {
    QByteArray method;
    QString path;
    // After the authorization header.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    FormFields query;
};

QByteArray bearer(const Config& config)
{
    // An unset getter, an absent token and an empty token all end in the same error, thrown before
    // anything is sent.
    const std::optional<QString> token = config.accessToken ? config.accessToken() : std::nullopt;
    if (!token || token->isEmpty()) {
        throw AuthException(QStringLiteral("missing_access_token"));
    }
    return "Bearer " + token->toUtf8();
}

QCoro::Task<HttpAnswer> send(std::shared_ptr<const Config> config, HttpRequest request)
{
    request.maxAnswerBytes = OstrelApiClient::maxAnswerBytes;
    try {
        co_return co_await exchangeHttp(config->http, *config->clock, std::move(request),
                                        HttpTimeouts::headThenBody(config->timeout, config->timeout));
    } catch (const HttpTransportError& failure) {
        // Every kind of transport failure other than tooLarge counts as "network_unavailable";
        // exceptions of other types pass through untranslated.
        const bool tooLarge = failure.kind() == HttpTransportError::Kind::tooLarge;
        throw AuthException(tooLarge ? QStringLiteral("ostrel_response_too_large")
                                     : QStringLiteral("network_unavailable"));
    }
}

// After a 401: true when the request should be repeated with a renewed token.
QCoro::Task<bool> renewAfterUnauthorized(std::shared_ptr<const Config> config, bool retried)
{
    // A 401 on the repeat means the renewed token was refused too, so the callback is not asked
    // again and a call makes at most two attempts.
    if (retried) {
        throw AuthException(QStringLiteral("session_expired"));
    }
    // A false result becomes "session_expired", while an exception from the callback reaches the
    // caller as it is.
    const bool renewed = co_await config->refresh();
    if (!renewed) {
        throw AuthException(QStringLiteral("session_expired"));
    }
    co_return true;
}

QUrl addressOf(const Config& config, const ApiCall& call)
{
    QUrl url(config.baseUrl + call.path);
    // An empty list leaves a query that the path itself carries in place.
    if (!call.query.isEmpty()) {
        url.setQuery(QString::fromLatin1(encodeFormFields(call.query)), QUrl::StrictMode);
    }
    return url;
}

// One exchange of `call` with the bearer token; after a 401 the token is renewed once and the same
// call sent again.
QCoro::Task<HttpAnswer> authorizedExchange(std::shared_ptr<const Config> config, ApiCall call, bool retried)
{
    HttpRequest request;
    // The fields are copied out of `call`, not moved, because a 401 sends the same call again
    // below.
    request.method = call.method;
    request.url = addressOf(*config, call);
    request.headers = {{"authorization", bearer(*config)}};
    request.headers.append(call.headers);
    request.body = call.body;
    const HttpAnswer answer = co_await send(config, std::move(request));
    if (answer.status == 401) {
        co_await renewAfterUnauthorized(config, retried);
        // Reached only after a successful renewal, since renewAfterUnauthorized() throws
        // otherwise. The new attempt reads the token again through bearer().
        co_return co_await authorizedExchange(config, std::move(call), true);
    }
    co_return answer;
}

QCoro::Task<ApiHttpResult> decodedExchange(std::shared_ptr<const Config> config, ApiCall call)
{
    const HttpAnswer answer = co_await authorizedExchange(config, std::move(call), false);
    Json decoded = co_await api_response::decodeAnswer(answer.status, QString::fromUtf8(answer.body));
    // An empty body has already become an empty object and passes. A body such as [] with status
    // 200 fails here, while with status 500 the decoder has already replaced it by an empty
    // object.
    if (!decoded.is_object()) {
        throw AuthException(QStringLiteral("ostrel_response_invalid"));
    }
    co_return ApiHttpResult{answer.status, std::move(decoded)};
}

} // namespace

std::optional<QString> ApiHttpResult::errorCode() const
{
    const auto error = json.find("error");
    return error != json.end() ? json::stringAt(*error, "code") : std::nullopt;
}

std::optional<Json> ApiHttpResult::resource() const
{
    const auto resource = json.find("resource");
    if (resource == json.end() || !resource->is_object()) {
        return std::nullopt;
    }
    return *resource;
}

OstrelApiClient::OstrelApiClient(QString baseUrl, QNetworkAccessManager& http, std::shared_ptr<Clock> clock,
                                 AccessTokenGetter accessToken, RefreshCallback refresh,
                                 std::chrono::milliseconds timeout)
    : config_(std::make_shared<Config>(
        Config{std::move(baseUrl), &http, std::move(clock), std::move(accessToken), std::move(refresh), timeout}))
{
}

QCoro::Task<ApiHttpResult> OstrelApiClient::request(QByteArray method, QString path, std::optional<Json> body,
                                                    FormFields query)
{
    ApiCall call{std::move(method), std::move(path), {{"accept", "application/json"}}, {}, std::move(query)};
    if (body) {
        call.headers.append(std::pair<QByteArray, QByteArray>("content-type", "application/json"));
        call.body = json::serialize(*body);
    }
    return decodedExchange(config_, std::move(call));
}

QCoro::Task<HttpAnswer> OstrelApiClient::exchange(QByteArray method, QString path,
                                                  QList<std::pair<QByteArray, QByteArray>> headers)
{
    return authorizedExchange(config_, ApiCall{std::move(method), std::move(path), std::move(headers), {}, {}}, false);
}
