/*
 * Reads the same bytes as the body of a 200 and of a 400 answer, and checks that the outcome,
 * tokens or one of two exceptions, fits the status.
 */
#include "core/network/auth_exception.h"
#include "features/auth/service/token_answer.h"
#include "fuzz_support.h"

#include <algorithm>

namespace {

bool isClean(const QString& token)
{
    // The empty case needs its own test: none_of over no characters is true.
    return !token.isEmpty() && std::none_of(token.cbegin(), token.cend(), [](QChar character) {
        return character.category() == QChar::Other_Control;
    });
}

void readAs(int status, const QByteArray& body)
{
    try {
        const OAuthTokens tokens = readTokenAnswer(HttpAnswer{status, "application/json", body});
        // Reached only when nothing was thrown, so a 400 answer that yields tokens is a finding
        // whatever its body holds.
        fuzz::require(status == 200, "only a 200 answer gives tokens");
        fuzz::require(isClean(tokens.accessToken), "the access token is clean");
        fuzz::require(!tokens.refreshToken || isClean(*tokens.refreshToken), "the refresh token is clean");
    } catch (const AuthException& failure) {
        fuzz::require(!failure.code().isEmpty(), "a failure has a code");
    } catch (const JsonFormatError&) {
        fuzz::require(status == 200, "only a 200 answer must be JSON");
    }
}

} // namespace

// The token endpoint's answer, as a success and as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const int status : {200, 400}) {
        readAs(status, fuzz::bytesOf(data, size));
    }
    return 0;
}
