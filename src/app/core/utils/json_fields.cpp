/*
 * Reads typed fields from one JSON object and writes optional values back as JSON. Lookups go
 * through find; the strict readers throw JsonShapeError on a missing or mistyped value, and the
 * optional ones test isNull first and then hand over to their strict counterpart. So only absence
 * or null reads as none, while a wrong type still fails.
 */
#include "core/utils/json_fields.h"

#include "core/utils/iso_date_time.h"

#include <limits>

// The view's length is passed on because a string_view need not end in a zero byte.
JsonShapeError::JsonShapeError(std::string_view key)
    : std::runtime_error("The JSON value under \"" + std::string(key) + "\" is missing or has another type.")
    , key_(QString::fromUtf8(key.data(), qsizetype(key.size())))
{
}

JsonFields::JsonFields(const Json& value, std::string_view what) : object_(value)
{
    // The readers rely on this check: find looks keys up without testing again that the value is
    // an object.
    if (!value.is_object()) {
        throw JsonShapeError(what);
    }
}

const Json* JsonFields::find(std::string_view key) const
{
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
}

const Json& JsonFields::value(std::string_view key) const
{
    // Static, so that the reference returned for a missing key stays valid after the call.
    static const Json null;
    const Json* found = find(key);
    return found == nullptr ? null : *found;
}

bool JsonFields::isNull(std::string_view key) const
{
    const Json* value = find(key);
    return value == nullptr || value->is_null();
}

QString JsonFields::string(std::string_view key) const
{
    const Json* value = find(key);
    if (value == nullptr || !value->is_string()) {
        throw JsonShapeError(key);
    }
    return json::toQString(value->get_ref<const std::string&>());
}

std::optional<QString> JsonFields::optionalString(std::string_view key) const
{
    if (isNull(key)) {
        return std::nullopt;
    }
    return string(key);
}

qint64 JsonFields::integer(std::string_view key) const
{
    // A missing key arrives here as null, which json::integer refuses, so it fails with the same
    // error as a float or a text.
    const std::optional<qint64> number = json::integer(value(key));
    if (!number) {
        throw JsonShapeError(key);
    }
    return *number;
}

std::optional<qint64> JsonFields::optionalInteger(std::string_view key) const
{
    if (isNull(key)) {
        return std::nullopt;
    }
    return integer(key);
}

int JsonFields::smallInteger(std::string_view key) const
{
    const qint64 number = integer(key);
    // The range is tested before the cast: 3000000000 fits qint64 but not a 32-bit int, and throws
    // instead of turning into another number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        throw JsonShapeError(key);
    }
    return int(number);
}

std::optional<int> JsonFields::optionalSmallInteger(std::string_view key) const
{
    if (isNull(key)) {
        return std::nullopt;
    }
    return smallInteger(key);
}

Instant JsonFields::instant(std::string_view key) const
{
    // string already throws for a missing or non-string value; the test below adds text that names
    // no instant, such as "2025-02-30".
    const std::optional<Instant> parsed = iso_date_time::parseInstant(string(key));
    if (!parsed) {
        throw JsonShapeError(key);
    }
    return *parsed;
}

std::optional<Instant> JsonFields::optionalInstant(std::string_view key) const
{
    if (isNull(key)) {
        return std::nullopt;
    }
    return instant(key);
}

bool JsonFields::isTrue(std::string_view key) const
{
    const Json* value = find(key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

QStringList JsonFields::textForms(std::string_view key) const
{
    if (isNull(key)) {
        return {};
    }
    // Not a null pointer here: isNull has already returned for a missing key.
    const Json* value = find(key);
    if (!value->is_array()) {
        throw JsonShapeError(key);
    }
    QStringList texts;
    for (const Json& element : *value) {
        texts << json::textForm(element);
    }
    return texts;
}

namespace json {

Json textOrNull(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json instantOrNull(const std::optional<Instant>& value)
{
    return value ? Json(iso_date_time::formatInstant(*value).toStdString()) : Json(nullptr);
}

Json utcMidnightOrNull(const std::optional<QDate>& day)
{
    return day ? instantOrNull(instant::atUtcMidnight(*day)) : Json(nullptr);
}

QString textForm(const Json& value)
{
    // Strings skip serialize, which would add quotes and escapes. The text "3" and the number 3
    // therefore give the same result, and the type can't be recovered from it.
    if (value.is_string()) {
        return toQString(value.get_ref<const std::string&>());
    }
    return QString::fromUtf8(serialize(value));
}

QList<Json> objectElements(const Json& value)
{
    QList<Json> objects;
    if (!value.is_array()) {
        return objects;
    }
    for (const Json& element : value) {
        if (element.is_object()) {
            // Stores a copy, so the list may outlive the value it was read from.
            objects << element;
        }
    }
    return objects;
}

} // namespace json
