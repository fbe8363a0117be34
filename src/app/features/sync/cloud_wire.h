#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "core/utils/json_fields.h"
#include "core/utils/storage_names.h"

#include <QDate>
#include <QString>

#include <optional>
#include <string_view>

// The value forms that the cloud API's bodies and resources share, for the body builders and
// mappers of every synced kind. Writers give JSON null for an absent value, so every key of a body
// is present; texts and instants are written by json::textOrNull and json::instantOrNull.
namespace cloud_wire {

// Year-month-day of the calendar day: "2025-03-07".
Json date(const std::optional<QDate>& day);
// A link to another synced record: its id when that is a UUIDv7, otherwise null, because a record
// with a local-only id never reaches the cloud.
Json reference(const std::optional<QString>& id);
// The body of every delete: {"version": <version>}.
Json versionBody(qint64 version);

// A create body: "id" first, then the fields that `addFields(body, record)` appends.
template <typename Record, typename AddFields>
Json createBody(const Record& record, AddFields addFields)
{
    Json body{{"id", record.id.toStdString()}};
    addFields(body, record);
    return body;
}

// A patch body: the server version the change is based on first, then the same fields.
template <typename Record, typename AddFields>
Json patchBody(const Record& record, qint64 version, AddFields addFields)
{
    Json body = versionBody(version);
    addFields(body, record);
    return body;
}

// `prefix` followed by the percent-encoded id and `suffix`: ids never change the path's shape.
QString path(QStringView prefix, const QString& id, QStringView suffix = {});

// A date field of the planning resources: none when the value is not a non-empty string; the
// calendar day it names otherwise (see iso_date_time::parseCalendarDay). A string that is no
// ISO-8601 date fails with JsonShapeError.
std::optional<QDate> strictDate(const JsonFields& resource, std::string_view key);
// The same for content resources, where a string that is no date also gives none.
std::optional<QDate> lenientDate(const JsonFields& resource, std::string_view key);
// An instant field of content resources: the instant a non-empty string names, else none.
std::optional<Instant> lenientInstant(const JsonFields& resource, std::string_view key);

// The record's enumeration value of a name, for the strict planning mappers: any other name fails
// with JsonShapeError naming `key`.
template <typename Enum>
Enum strictName(const QString& name, std::string_view key)
{
    const std::optional<Enum> value = parseStorage<Enum>(name);
    if (!value) {
        throw JsonShapeError(key);
    }
    return *value;
}

} // namespace cloud_wire

// The server version of any resource or write answer: its "version", which must be a JSON integer
// (3.0, "3" and a missing version fail with JsonShapeError).
qint64 versionOf(const Json& resource);
