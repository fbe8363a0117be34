#pragma once

#include "core/platform/http_exchange.h"
#include "core/utils/form_encoding.h"
#include "core/utils/json.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Clock;
class QNetworkAccessManager;

// One answer of the cloud API other than 401: its status and its decoded JSON object (empty when
// the body was empty). The caller decides what the status means.
struct ApiHttpResult {
    int statusCode = 0;
    Json json = Json::object();

    // The "code" string of an "error" object; none for any other shape.
    std::optional<QString> errorCode() const;
    // The "resource" object (a conflict answer's server copy); none when it is not an object.
    std::optional<Json> resource() const;
};

// The road to the cloud REST API, which sign-in and sync share. Every request carries the
// signed-in user's bearer token, read through the getter at each attempt; a 401 renews the token
// once through the refresh callback and repeats the request with the same body and query. Each
// attempt waits at most the time-out for the status and headers and then at most the time-out
// again for the body; a time-out or failed connection is AuthException "network_unavailable", an
// answer body beyond `maxAnswerBytes` is "ostrel_response_too_large" (abandoned as soon as it is
// known to be too large). A 5xx answer whose body is not a JSON object reads as an empty object, so
// its status speaks for it. Redirects are never followed. The client holds no token and no state
// between requests; requests may overlap, and a request in flight survives the client object. It
// never logs a token, a body or an address.
class OstrelApiClient {
public:
    using AccessTokenGetter = std::function<std::optional<QString>()>;
    // True when a new access token is held; may throw (for example "network_unavailable").
    using RefreshCallback = std::function<QCoro::Task<bool>()>;

    static constexpr std::chrono::milliseconds defaultTimeout{20'000};
    // The largest answer body read: well above a full change-feed page of long scripts, far below
    // what would strain memory.
    static constexpr qint64 maxAnswerBytes = 32 * 1024 * 1024;

    // `baseUrl` has no trailing slash; paths are appended to it as text.
    OstrelApiClient(QString baseUrl, QNetworkAccessManager& http, std::shared_ptr<Clock> clock,
                    AccessTokenGetter accessToken, RefreshCallback refresh,
                    std::chrono::milliseconds timeout = defaultTimeout);

    // `method` is "GET", "POST", "PATCH" or "DELETE"; `path` begins with "/v1/". A non-empty
    // `query` replaces the address's query, in its order. Fails with "missing_access_token" (no
    // traffic), "network_unavailable", "session_expired", "ostrel_response_too_large",
    // "ostrel_response_invalid" (an answer below 500 that is JSON but not an object) or
    // JsonFormatError (an answer below 500 that is not JSON).
    [[nodiscard]] QCoro::Task<ApiHttpResult> request(QByteArray method, QString path,
                                                     std::optional<Json> body = std::nullopt,
                                                     FormFields query = {});

    // The same road without a body and with the answer left unread: its status and body as
    // received, for calls that read their answers otherwise (the identity calls of the sign-in).
    // `headers` follow the authorization header. Fails like `request` short of reading the answer.
    [[nodiscard]] QCoro::Task<HttpAnswer> exchange(QByteArray method, QString path,
                                                   QList<std::pair<QByteArray, QByteArray>> headers);

    struct Config;

private:
    std::shared_ptr<const Config> config_;
};
