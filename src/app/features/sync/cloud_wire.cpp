/*
 * Converts single values between the app's types and the cloud API's JSON and paths. Readers of
 * optional text fields share nonEmptyString, then differ in whether unparsable text is an error or
 * simply no value. Writers turn an unusable value into JSON null.
 */
#include "features/sync/cloud_wire.h"

#include "core/id/uuid_v7.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/json_fields.h"

#include <QUrl>

namespace cloud_wire {

namespace {

// The text of a non-empty string field; none for anything else.
std::optional<QString> nonEmptyString(const JsonFields& resource, std::string_view key)
{
    const Json* value = resource.find(key);
    // The type is tested before get_ref, which must not be asked for a string when the value is of
    // another type.
    if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return json::toQString(value->get_ref<const std::string&>());
}

} // namespace

Json date(const std::optional<QDate>& day)
{
    return day ? Json(iso_date_time::formatDate(*day).toStdString()) : Json(nullptr);
}

Json reference(const std::optional<QString>& id)
{
    return id && isUuidV7(*id) ? Json(id->toStdString()) : Json(nullptr);
}

Json versionBody(qint64 version)
{
    return Json{{"version", version}};
}

QString path(QStringView prefix, const QString& id, QStringView suffix)
{
    // An id "a/b" becomes "a%2Fb" and stays one path segment. The encoded bytes are plain ASCII,
    // so reading them as Latin-1 loses nothing.
    return prefix.toString() + QString::fromLatin1(QUrl::toPercentEncoding(id)) + suffix.toString();
}

std::optional<QDate> strictDate(const JsonFields& resource, std::string_view key)
{
    const std::optional<QString> written = nonEmptyString(resource, key);
    if (!written) {
        return std::nullopt;
    }
    // Only non-empty text gets this far: a missing field, null, a number or "" has already given
    // none, while "soon" throws.
    const std::optional<QDate> day = iso_date_time::parseCalendarDay(*written);
    if (!day) {
        throw JsonShapeError(key);
    }
    return day;
}

std::optional<QDate> lenientDate(const JsonFields& resource, std::string_view key)
{
    const std::optional<QString> written = nonEmptyString(resource, key);
    return written ? iso_date_time::parseCalendarDay(*written) : std::nullopt;
}

std::optional<Instant> lenientInstant(const JsonFields& resource, std::string_view key)
{
    const std::optional<QString> written = nonEmptyString(resource, key);
    return written ? iso_date_time::parseInstant(*written) : std::nullopt;
}

} // namespace cloud_wire

qint64 versionOf(const Json& resource)
{
    return JsonFields(resource, "resource").integer("version");
}
