/*
 * Converts between string lists and JSON arrays: decoding parses and then filters through
 * stringElements, encoding serializes what stringArray builds.
 */
#include "core/utils/json_string_list.h"

namespace json {

QStringList stringElements(const Json& value)
{
    QStringList strings;
    if (!value.is_array()) {
        return strings;
    }
    for (const Json& element : value) {
        // ["a", 3, "b"] reads as "a", "b": later entries move up, so positions may differ from the
        // stored array.
        if (element.is_string()) {
            strings << toQString(element.get_ref<const std::string&>());
        }
    }
    return strings;
}

QStringList decodeStringList(const QString& text)
{
    try {
        return stringElements(parse(text));
    } catch (const JsonFormatError&) {
        return {};
    }
}

Json stringArray(const QStringList& strings)
{
    // Starts as an array because a default Json is null, and an empty list would then be written
    // as null instead of [].
    Json array = Json::array();
    for (const QString& string : strings) {
        array.push_back(string.toStdString());
    }
    return array;
}

QString encodeStringList(const QStringList& strings)
{
    return QString::fromUtf8(serialize(stringArray(strings)));
}

} // namespace json
