/*
 * Checks a sign-in redirect and returns its authorization code, or throws OAuthCallbackError for
 * the first check that fails. The state is compared before the error and code parameters are read,
 * so neither counts until the callback is tied to the expected sign-in.
 */
#include "features/auth/oauth/oauth_callback.h"

#include "features/auth/oauth/pkce.h"

#include <QUrlQuery>

namespace {

bool matchesRedirect(const QUrl& callback, const QUrl& redirect)
{
    if (callback.scheme().toLower() != redirect.scheme().toLower()) {
        return false;
    }
    const QString path = redirect.path();
    // With a redirect path of "/done", a callback path of "done" matches too.
    const QString pathWithoutSlash = path.startsWith(u'/') ? path.mid(1) : path;
    return callback.path() == path || callback.path() == pathWithoutSlash;
}

} // namespace

OAuthCallback parseOAuthCallback(const QUrl& callback, const QString& expectedState, const QString& redirectUri)
{
    if (!matchesRedirect(callback, QUrl(redirectUri))) {
        throw OAuthCallbackError(QStringLiteral("redirect_mismatch"));
    }
    const QUrlQuery query(callback);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // Emptiness is tested separately, so a callback without a state fails even if the expected one
    // is empty.
    if (state.isEmpty() || !secureEquals(state, expectedState)) {
        throw OAuthCallbackError(QStringLiteral("state_mismatch"));
    }
    if (!query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded).isEmpty()) {
        throw OAuthCallbackError(QStringLiteral("authorization_failed"));
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        throw OAuthCallbackError(QStringLiteral("missing_code"));
    }
    return {code};
}
