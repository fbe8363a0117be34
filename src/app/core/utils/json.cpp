/*
 * Turns bytes into JSON values and back, and reads single values without failing on a wrong shape.
 * Both parse overloads end in the UTF-8 one, and integerAt leaves type and range to integer.
 */
#include "core/utils/json.h"

#include <limits>

namespace json {

Json parse(const QByteArray& utf8)
{
    Json value = Json::parse(utf8.cbegin(), utf8.cend(), nullptr, /*allow_exceptions=*/false);
    // With exceptions off, the parser reports bad text as a discarded value, which must not travel
    // on as a document.
    if (value.is_discarded()) {
        throw JsonFormatError();
    }
    return value;
}

Json parse(const QString& text)
{
    return parse(text.toUtf8());
}

QByteArray serialize(const Json& value)
{
    const std::string text = value.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::optional<QString> stringAt(const Json& object, std::string_view key)
{
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return toQString(found->get_ref<const std::string&>());
}

std::optional<qint64> integer(const Json& value)
{
    // Comes first because is_number_integer is also true for unsigned values: 9223372036854775808
    // would wrap to a negative number there instead of giving none.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<qint64>::max()) ? std::optional(qint64(number))
                                                                             : std::nullopt;
    }
    return value.is_number_integer() ? std::optional(value.get<qint64>()) : std::nullopt;
}

std::optional<qint64> integerAt(const Json& object, std::string_view key)
{
    if (!object.is_object()) {
        return std::nullopt;
    }
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : integer(*found);
}

} // namespace json
