/*
 * Sends JSON requests with a bearer token to the API and decodes the answers. General calls run
 * through requestOnce, which returns the status with a JSON object, and the two identity calls run
 * through identity, which demands a 2xx status and yields a profile. Both paths share bearer, send
 * and renewAfterUnauthorized: a first 401 renews the token and repeats the call, a second one ends
 * in "session_expired". The coroutines hold the shared Config rather than the client object.
 */
#include "features/auth/service/ostrel_api_client.h"

#include "core/platform/clock.h"
#include "core/platform/http_exchange.h"
#include "features/auth/model/account_label.h"
#include "features/auth/model/auth_exception.h"
#include "features/auth/service/api_response_decoder.h"

#include <QNetworkAccessManager>
#include <QPointer>

// The two callbacks are stored here, but whatever they capture stays the creator's responsibility
// and must remain valid while calls run.
struct OstrelApiClient::Config {
    QString baseUrl;
    QPointer<QNetworkAccessManager> http;
    std::shared_ptr<Clock> clock;
    AccessTokenGetter accessToken;
    RefreshCallback refresh;
    std::chrono::milliseconds timeout;
};

namespace {

using Config = OstrelApiClient::Config;

// Holds the call by value so that it can be sent a second time after a 401. A missing body means
// that neither a body nor a content type is sent.
struct ApiCall {
    QByteArray method;
    QString path;
    std::optional<Json> body;
    FormFields query;
};

// An unset getter, no token and an empty token all fail here, before anything goes out. The getter
// is asked again on every attempt, which is how a repeated call picks up the renewed token.
QByteArray bearer(const Config& config)
{
    const std::optional<QString> token = config.accessToken ? config.accessToken() : std::nullopt;
    if (!token || token->isEmpty()) {
        throw AuthException(QStringLiteral("missing_access_token"));
    }
    return "Bearer " + token->toUtf8();
}

QCoro::Task<HttpAnswer> send(std::shared_ptr<const Config> config, HttpRequest request)
{
    // Set here so that general and identity calls share the same size limit.
    request.maxAnswerBytes = OstrelApiClient::maxAnswerBytes;
    try {
        // Head and body get the full time-out one after the other, so with 10 seconds a slow
        // exchange may take close to 20.
        co_return co_await exchangeHttp(config->http, *config->clock, std::move(request),
                                        HttpTimeouts::headThenBody(config->timeout, config->timeout));
    } catch (const HttpTransportError& failure) {
        // An oversized answer gets its own code; the remaining transport failures count as a
        // network problem.
        const bool tooLarge = failure.kind() == HttpTransportError::Kind::tooLarge;
        throw AuthException(tooLarge ? QStringLiteral("ostrel_response_too_large")
                                     : QStringLiteral("network_unavailable"));
    }
}

// A server failure's body: gateways and proxies in front of the API answer with pages that are
// not JSON, which say nothing beyond their status.
QCoro::Task<Json> decodeServerFailure(QString text)
{
    try {
        Json decoded = co_await api_response::decodeResponse(std::move(text));
        co_return decoded.is_object() ? std::move(decoded) : Json::object();
    } catch (const JsonFormatError&) {
        co_return Json::object();
    }
}

// The answer is taken by reference, so the caller has to keep it alive until the task finishes, as
// requestOnce does by awaiting it at once.
QCoro::Task<Json> decodeAnswer(const HttpAnswer& answer)
{
    // A bodiless answer such as a 204 becomes an empty object and so passes the object check in
    // requestOnce.
    if (answer.body.isEmpty()) {
        co_return Json::object();
    }
    QString text = QString::fromUtf8(answer.body);
    // A 502 with an HTML page yields an empty object and keeps its status, while the same page
    // with a 404 raises JsonFormatError.
    if (answer.status >= 500) {
        co_return co_await decodeServerFailure(std::move(text));
    }
    co_return co_await api_response::decodeResponse(std::move(text));
}

// After a 401: true when the request should be repeated with a renewed token.
QCoro::Task<bool> renewAfterUnauthorized(std::shared_ptr<const Config> config, bool retried)
{
    // This check stops the recursion: the repeated call passes true, so a call is sent at most
    // twice and renewed at most once.
    if (retried) {
        throw AuthException(QStringLiteral("session_expired"));
    }
    const bool renewed = co_await config->refresh();
    if (!renewed) {
        throw AuthException(QStringLiteral("session_expired"));
    }
    co_return true;
}

QUrl addressOf(const Config& config, const ApiCall& call)
{
    QUrl url(config.baseUrl + call.path);
    if (!call.query.isEmpty()) {
        url.setQuery(QString::fromLatin1(encodeFormFields(call.query)), QUrl::StrictMode);
    }
    return url;
}

// Returns failure statuses such as 404 or 500 to the caller as results, not exceptions.
QCoro::Task<ApiHttpResult> requestOnce(std::shared_ptr<const Config> config, ApiCall call, bool retried)
{
    HttpRequest request;
    // Copied, not moved, because the call is needed whole for a repeat after a 401.
    request.method = call.method;
    request.url = addressOf(*config, call);
    request.headers = {{"authorization", bearer(*config)}, {"accept", "application/json"}};
    if (call.body) {
        request.headers.append(std::pair<QByteArray, QByteArray>("content-type", "application/json"));
        request.body = json::serialize(*call.body);
    }
    const HttpAnswer answer = co_await send(config, std::move(request));
    // Checked before decoding, so the body of a 401 is never looked at.
    if (answer.status == 401) {
        co_await renewAfterUnauthorized(config, retried);
        co_return co_await requestOnce(config, std::move(call), true);
    }
    Json decoded = co_await decodeAnswer(answer);
    // Catches arrays and bare values below status 500; for higher statuses decodeServerFailure has
    // already replaced them with an empty object.
    if (!decoded.is_object()) {
        throw AuthException(QStringLiteral("ostrel_response_invalid"));
    }
    co_return ApiHttpResult{answer.status, std::move(decoded)};
}

OstrelProfile profileOf(const Json& answer)
{
    // An answer that is no object takes the same route as one without a user: both end at end()
    // and fail on the missing id.
    const auto user = answer.is_object() ? answer.find("user") : answer.end();
    const std::optional<QString> id =
        user != answer.end() ? json::stringAt(*user, "id") : std::nullopt;
    if (!id) {
        throw AuthException(QStringLiteral("ostrel_response_invalid"));
    }
    const AccountLabel label = AccountLabel::fallback();
    return {*id, label.displayName, label.avatarLabel};
}

// Follows the pattern of requestOnce, but with the status check ahead of decoding and no body in
// the request, for POST as well.
QCoro::Task<OstrelProfile> identity(std::shared_ptr<const Config> config, QByteArray method, QString path,
                                    bool retried)
{
    HttpRequest request;
    request.method = method;
    request.url = QUrl(config->baseUrl + path);
    request.headers = {{"authorization", bearer(*config)}, {"content-type", "application/json"}};
    const HttpAnswer answer = co_await send(config, std::move(request));
    if (answer.status == 401) {
        co_await renewAfterUnauthorized(config, retried);
        co_return co_await identity(config, std::move(method), std::move(path), true);
    }
    // A failure's body is not decoded, so an HTML error page cannot turn this into a
    // JsonFormatError.
    if (answer.status < 200 || answer.status > 299) {
        throw AuthException(QStringLiteral("ostrel_request_failed"));
    }
    // An empty body goes to the decoder as it is, without the empty object that decodeAnswer would
    // substitute.
    QString text = QString::fromUtf8(answer.body);
    const Json decoded = co_await api_response::decodeResponse(std::move(text));
    co_return profileOf(decoded);
}

} // namespace

// Reads the nested form: {"error": {"code": "busy"}} gives "busy", and an answer without "error"
// gives none.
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
    // Returns a copy, so it stays usable after this result is gone.
    return *resource;
}

OstrelApiClient::OstrelApiClient(QString baseUrl, QNetworkAccessManager& http, std::shared_ptr<Clock> clock,
                                 AccessTokenGetter accessToken, RefreshCallback refresh,
                                 std::chrono::milliseconds timeout)
    : config_(std::make_shared<Config>(
        Config{std::move(baseUrl), &http, std::move(clock), std::move(accessToken), std::move(refresh), timeout}))
{
}

// Moves the arguments into the call that the coroutine owns, so the caller's values need not
// outlive this function. The false marks a first attempt.
QCoro::Task<ApiHttpResult> OstrelApiClient::request(QByteArray method, QString path, std::optional<Json> body,
                                                    FormFields query)
{
    return requestOnce(config_, ApiCall{std::move(method), std::move(path), std::move(body), std::move(query)},
                       false);
}

QCoro::Task<OstrelProfile> OstrelApiClient::bootstrap()
{
    return identity(config_, "POST", QStringLiteral("/v1/bootstrap"), false);
}

QCoro::Task<OstrelProfile> OstrelApiClient::currentUser()
{
    return identity(config_, "GET", QStringLiteral("/v1/me"), false);
}
