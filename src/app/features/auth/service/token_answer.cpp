#include "features/auth/service/token_answer.h"

#include "core/network/auth_exception.h"
#include "core/utils/json.h"

#include <algorithm>

namespace {

bool revokesRefreshToken(const QString& code)
{
    return code == QLatin1String("invalid_grant") || code == QLatin1String("revoked")
        || code == QLatin1String("invalid_token") || code == QLatin1String("unauthorized");
}

// The server's "error" string, or "token_request_failed" when the text has none.
QString errorCodeOf(const QString& text)
{
    try {
        const std::optional<QString> error = json::stringAt(json::parse(text), "error");
        if (error && !error->isEmpty()) {
            return *error;
        }
    } catch (const JsonFormatError&) {
    }
    return QStringLiteral("token_request_failed");
}

QString failureCode(int status, const QString& text)
{
    const QString code = errorCodeOf(text);
    if (revokesRefreshToken(code)) {
        return code;
    }
    if (status == 401) {
        return QStringLiteral("invalid_grant");
    }
    if (status == 408 || status == 429 || status >= 500) {
        return QStringLiteral("network_unavailable");
    }
    return code;
}

AuthException invalidAnswer()
{
    return AuthException(QStringLiteral("token_response_invalid"));
}

// A token goes into request headers and form bodies as it is: a control character there could
// end a header line or change what the request says.
bool holdsControlCharacter(const QString& token)
{
    return std::any_of(token.cbegin(), token.cend(),
                       [](QChar character) { return character.category() == QChar::Other_Control; });
}

// The token under `key`: none when missing or empty.
std::optional<QString> tokenAt(const Json& answer, std::string_view key)
{
    std::optional<QString> token = json::stringAt(answer, key);
    if (!token || token->isEmpty()) {
        return std::nullopt;
    }
    if (holdsControlCharacter(*token)) {
        throw invalidAnswer();
    }
    return token;
}

} // namespace

OAuthTokens readTokenAnswer(const HttpAnswer& answer)
{
    if (answer.status != 200) {
        throw AuthException(failureCode(answer.status, answer.text()));
    }
    const std::optional<QString> text = answer.wellFormedText();
    if (!text) {
        throw invalidAnswer();
    }
    const Json decoded = json::parse(*text);
    const std::optional<QString> accessToken = tokenAt(decoded, "access_token");
    if (!accessToken) {
        throw invalidAnswer();
    }
    return OAuthTokens{*accessToken, tokenAt(decoded, "refresh_token")};
}
