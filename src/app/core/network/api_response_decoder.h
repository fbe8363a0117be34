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

// `decode(text)` on the calling thread, or on a worker created for this one answer when the text
// is longer than `inPlaceLimit`. Either way the caller resumes on its own thread with the value or
// with the decoder's exception, unchanged.
[[nodiscard]] QCoro::Task<Json> decodeResponse(QString text, Decoder decode = decodeJson);

} // namespace api_response
