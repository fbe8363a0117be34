#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

// Lists of texts kept in a TEXT column as a JSON array of strings (tags, topics). Reading is
// tolerant: whatever is not a string element of an array is dropped, so a damaged column reads as
// fewer (or no) entries instead of failing the whole row.
namespace json {

// The string elements of `value` in their order when it is an array; otherwise empty.
QStringList stringElements(const Json& value);

// The string elements of the array that `text` holds; empty for other JSON and for text that is
// not JSON.
QStringList decodeStringList(const QString& text);

// The strings as a JSON array, in order.
Json stringArray(const QStringList& strings);

// A compact JSON array of the strings, in order.
QString encodeStringList(const QStringList& strings);

} // namespace json
