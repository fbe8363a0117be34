#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "core/utils/storage_names.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string_view>

// A JSON object that lacks a required key, or holds under a key a value of another type than its
// reader expects. The message names the key, never the value (which may be a user's text).
class JsonShapeError : public std::runtime_error {
public:
    explicit JsonShapeError(std::string_view key);

    const QString& key() const { return key_; }

private:
    QString key_;
};

// Strict reading of the fields of one JSON object, as records read their wire forms. A missing key
// reads like null; a value of any other type than the reader's fails with JsonShapeError naming
// the key. The object is referred to, not copied: it must outlive the reader.
class JsonFields {
public:
    // Fails with JsonShapeError(`what`) when `value` is not an object.
    explicit JsonFields(const Json& value, std::string_view what = "object");

    const Json& object() const { return object_; }
    // The value under `key`; none when the key is missing.
    const Json* find(std::string_view key) const;
    // The value under `key`; null when the key is missing.
    const Json& value(std::string_view key) const;
    // True when the key is missing or holds null.
    bool isNull(std::string_view key) const;

    QString string(std::string_view key) const;
    // None for null.
    std::optional<QString> optionalString(std::string_view key) const;
    // A JSON integer that a 64-bit integer holds; a float such as 3.0 is not one.
    qint64 integer(std::string_view key) const;
    std::optional<qint64> optionalInteger(std::string_view key) const;
    // The same within the range of `int`: a larger value is refused, never cut.
    int smallInteger(std::string_view key) const;
    std::optional<int> optionalSmallInteger(std::string_view key) const;
    // A string holding an ISO-8601 date and time.
    Instant instant(std::string_view key) const;
    // None for null; otherwise as `instant`.
    std::optional<Instant> optionalInstant(std::string_view key) const;
    // A stored enumeration text: its value, the enumeration's fallback for an unknown text, and
    // `whenNull` for null.
    template <typename Enum>
    Enum storedValue(std::string_view key, Enum whenNull) const
    {
        const std::optional<QString> stored = optionalString(key);
        return stored ? fromStorage<Enum>(*stored) : whenNull;
    }
    // True only for the JSON literal true; any other value, or none, is false.
    bool isTrue(std::string_view key) const;
    // An array, each element's text form in order (see json::textForm); null gives an empty list.
    QStringList textForms(std::string_view key) const;

private:
    const Json& object_;
};

namespace json {

// Writers of optional values: JSON null for none, so every key of a written object is present.
Json textOrNull(const std::optional<QString>& value);
// ISO-8601 in UTC ending in "Z", with milliseconds (and microseconds when not zero).
Json instantOrNull(const std::optional<Instant>& value);
// A calendar day as the instant text of its UTC midnight: "2024-05-03T00:00:00.000Z".
Json utcMidnightOrNull(const std::optional<QDate>& day);

// A string as itself; any other value as its compact JSON text (3 is "3", true is "true").
QString textForm(const Json& value);

// The elements of an array that are objects, in order; for any other value, none.
QList<Json> objectElements(const Json& value);

} // namespace json
