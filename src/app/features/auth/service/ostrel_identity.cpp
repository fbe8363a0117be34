/*
 * Runs the two identity calls through the shared API client and turns their answers into a
 * profile. Both pass from identity, which starts the exchange, to profileFrom, which checks the
 * status and decodes, and then to profileOf, which extracts the id.
 */
#include "features/auth/service/ostrel_identity.h"

#include "core/network/api_response_decoder.h"
#include "core/network/auth_exception.h"
#include "core/network/ostrel_api_client.h"
#include "features/auth/model/account_label.h"

namespace {

OstrelProfile profileOf(const Json& answer)
{
    // A non-object answer yields end(), so it fails below just like a missing user.
    const auto user = answer.is_object() ? answer.find("user") : answer.end();
    const std::optional<QString> id =
        user != answer.end() ? json::stringAt(*user, "id") : std::nullopt;
    if (!id) {
        throw AuthException(QStringLiteral("ostrel_response_invalid"));
    }
    const AccountLabel label = AccountLabel::fallback();
    return {*id, label.displayName, label.avatarLabel};
}

QCoro::Task<OstrelProfile> profileFrom(QCoro::Task<HttpAnswer> exchange)
{
    const HttpAnswer answer = co_await std::move(exchange);
    // Tested before decoding, so an error page that is not JSON still reports as a failed request.
    if (answer.status < 200 || answer.status > 299) {
        throw AuthException(QStringLiteral("ostrel_request_failed"));
    }
    QString text = QString::fromUtf8(answer.body);
    const Json decoded = co_await api_response::decodeResponse(std::move(text));
    co_return profileOf(decoded);
}

// Not a coroutine: the client is used at once to start the exchange, and the returned task holds
// no reference to it.
QCoro::Task<OstrelProfile> identity(OstrelApiClient& api, QByteArray method, QString path)
{
    return profileFrom(api.exchange(std::move(method), std::move(path), {{"content-type", "application/json"}}));
}

} // namespace

namespace ostrel_identity {

QCoro::Task<OstrelProfile> bootstrap(OstrelApiClient& api)
{
    return identity(api, "POST", QStringLiteral("/v1/bootstrap"));
}

QCoro::Task<OstrelProfile> currentUser(OstrelApiClient& api)
{
    return identity(api, "GET", QStringLiteral("/v1/me"));
}

} // namespace ostrel_identity
