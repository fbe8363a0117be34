#pragma once

#include "core/utils/storage_names.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// JSON values of the wire: objects keep the order of their keys, integers stay apart from floats,
// and any value, not only an object, may be a whole document.
using Json = nlohmann::ordered_json;

// Text that is not JSON. The message is fixed: it never quotes the text, which may hold a token.
class JsonFormatError : public std::runtime_error {
public:
    JsonFormatError() : std::runtime_error("The text is not valid JSON.") {}
};

namespace json {

// Parses UTF-8 text; throws JsonFormatError for anything that is not one JSON document.
Json parse(const QByteArray& utf8);
Json parse(const QString& text);

QByteArray serialize(const Json& value);

// The string under `key` of an object; none when the value is missing or not a string, or when
// `object` is not an object.
std::optional<QString> stringAt(const Json& object, std::string_view key);

// The value as a 64-bit integer; none when it is no JSON integer (3.0 is not one) or lies beyond
// that range.
std::optional<qint64> integer(const Json& value);

// The integer under `key` of an object, as `integer` reads it; none when the value is missing or
// when `object` is not an object.
std::optional<qint64> integerAt(const Json& object, std::string_view key);

inline QString toQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// An enumeration's storage string (its `toStorage`), as JSON text.
template <typename Enum>
std::string storageText(Enum value)
{
    return toStorage(value).toStdString();
}

} // namespace json
