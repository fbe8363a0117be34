#include "core/network/api_response_decoder.h"
#include "fuzz_support.h"

namespace {

// Decodes the body as an answer of `status`; what it accepts is written and decoded again into
// the same value.
void requireRoundTrip(int status, const QString& text)
{
    Json decoded;
    try {
        decoded = api_response::decodeAnswerBody(status, text);
    } catch (const JsonFormatError&) {
        fuzz::require(status < 500, "a server failure's body never fails to decode");
        return;
    }
    const QString written = QString::fromUtf8(json::serialize(decoded));
    fuzz::require(api_response::decodeAnswerBody(status, written) == decoded, "an answer decodes back as written");
}

} // namespace

// The cloud API's answer decoding, for an answer and for a server failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const int status : {200, 503}) {
        requireRoundTrip(status, fuzz::textOf(data, size));
    }
    return 0;
}
