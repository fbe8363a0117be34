#include "features/auth/oauth/oauth_callback.h"
#include "fuzz_support.h"

// The sign-in redirect, against a fixed state and the app's redirect address.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QUrl callback(fuzz::textOf(data, size));
    try {
        const OAuthCallback accepted = parseOAuthCallback(callback, QStringLiteral("fuzz-state"),
                                                          QStringLiteral("com.quenlor.corvadi:/oauth/callback"));
        fuzz::require(!accepted.code.isEmpty(), "an accepted redirect has a code");
    } catch (const OAuthCallbackError&) {
    }
    return 0;
}
