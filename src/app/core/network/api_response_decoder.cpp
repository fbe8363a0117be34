#include "core/network/api_response_decoder.h"

#include "core/utils/own_thread.h"

namespace api_response {

Json decodeJson(const QString& text)
{
    return json::parse(text);
}

Json decodeAnswerBody(int status, const QString& text)
{
    if (text.isEmpty()) {
        return Json::object();
    }
    if (status < 500) {
        return decodeJson(text);
    }
    try {
        Json decoded = decodeJson(text);
        return decoded.is_object() ? std::move(decoded) : Json::object();
    } catch (const JsonFormatError&) {
        return Json::object();
    }
}

QCoro::Task<Json> decodeResponse(QString text, Decoder decode)
{
    if (text.size() <= inPlaceLimit) {
        co_return decode(text);
    }
    // Not QtConcurrent: it would wrap the decoder's exception and lose its type. A named call, not a
    // temporary inside the co_await: GCC 12 destroys such temporaries twice.
    auto call = [text = std::move(text), decode = std::move(decode)] { return decode(text); };
    co_return co_await runOnOwnThread(std::move(call));
}

QCoro::Task<Json> decodeAnswer(int status, QString text)
{
    return decodeResponse(std::move(text), [status](const QString& body) { return decodeAnswerBody(status, body); });
}

} // namespace api_response
