#pragma once

#include "features/auth/model/ostrel_profile.h"

#include <QCoro/QCoroTask>

class OstrelApiClient;

// The identity calls of the sign-in, through the cloud API client: the signed-in cloud user, with
// the fallback label (the real label comes from the identity provider). Beyond the failures of
// OstrelApiClient::exchange: a 2xx answer without a string "id" in a "user" object is
// "ostrel_response_invalid", any other status but 401 is "ostrel_request_failed", and an empty or
// non-JSON 2xx body is JsonFormatError. A call in flight survives the client object.
namespace ostrel_identity {

// POST /v1/bootstrap
[[nodiscard]] QCoro::Task<OstrelProfile> bootstrap(OstrelApiClient& api);
// GET /v1/me
[[nodiscard]] QCoro::Task<OstrelProfile> currentUser(OstrelApiClient& api);

} // namespace ostrel_identity
