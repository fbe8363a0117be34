#pragma once

#include "core/platform/http_exchange.h"
#include "features/auth/model/oauth_tokens.h"

// Reads the token endpoint's answer; nothing of it reaches a request header unchecked.
//
// A 200 answer gives its tokens: a non-empty "access_token" and, when present and not empty, the
// "refresh_token". It fails with AuthException "token_response_invalid" when the body is not well
// formed in its charset, is no object, lacks the access token, or holds a token with a control
// character; with JsonFormatError when it is not JSON.
//
// Any other status fails with AuthException of a code: a revoking code of the server
// ("invalid_grant", "revoked", "invalid_token", "unauthorized") as it is; otherwise 401 is
// "invalid_grant", and 408, 429 or 500 and above are the transient "network_unavailable" (rate
// limiting must not cost the user a stored session); any other status gives the server's "error"
// string or "token_request_failed". No exception carries a token.
OAuthTokens readTokenAnswer(const HttpAnswer& answer);
