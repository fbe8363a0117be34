#pragma once

#include "core/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

// Decoding of cloud API answers. Large answers (the change feed's pages) are decoded on a
// short-lived worker thread so the UI thread never stalls on them; small ones in place.
namespace api_response {

// Answers longer than this many UTF-16 code units leave the calling thread.
inline constexpr qsizetype inPlaceLimit = 65535;

using Decoder = std::function<Json(const QString& text)>;

// The plain decoder: JSON text to a value; JsonFormatError for anything else.
Json decodeJson(const QString& text);

// The body of an API answer with `status`: an empty body is an empty object; below 500 the text
// must be JSON (JsonFormatError otherwise); from 500 on, a text that is no JSON object reads as an
// empty object, because gateways in front of the API answer with pages that say nothing beyond
// their status.
Json decodeAnswerBody(int status, const QString& text);

// `decode(text)` on the calling thread, or on a worker created for this one answer when the text
// is longer than `inPlaceLimit`. Either way the caller resumes on its own thread with the value or
// with the decoder's exception, unchanged.
[[nodiscard]] QCoro::Task<Json> decodeResponse(QString text, Decoder decode = decodeJson);

// decodeAnswerBody by the same road.
[[nodiscard]] QCoro::Task<Json> decodeAnswer(int status, QString text);

} // namespace api_response
