/*
 * Converts a draft and its nested origin to a JSON object and back. Writer and reader each spell
 * out the keys, so a field added to one side only is lost on a round trip. Reading goes through
 * JsonFields, with small helpers for what needs more than one step: instants, calendar days, the
 * platform list and the origin.
 */
#include "features/content/model/content_draft.h"

#include "core/utils/iso_date_time.h"
#include "core/utils/json.h"
#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"

namespace {

// An instant key: none when null or unparseable.
std::optional<Instant> instantAt(const JsonFields& fields, std::string_view key)
{
    const std::optional<QString> written = fields.optionalString(key);
    return written ? iso_date_time::parseInstant(*written) : std::nullopt;
}

Json originToJson(const ContentDraftOrigin& origin)
{
    return Json{
        {"sourceType", json::storageText(origin.sourceType)},
        {"sourceName", json::textOrNull(origin.sourceName)},
        {"sourceAgent", json::textOrNull(origin.sourceAgent)},
        {"originalUrl", json::textOrNull(origin.originalUrl)},
        {"rawSourceText", json::textOrNull(origin.rawSourceText)},
        {"sourceRequestId", json::textOrNull(origin.sourceRequestId)},
        {"createdAt", json::instantOrNull(origin.createdAt)},
    };
}

// A calendar-day key: none when null or unparseable.
std::optional<QDate> calendarDayAt(const JsonFields& fields, std::string_view key)
{
    // A day written by toJson as "2024-05-03T00:00:00.000Z" reads back as 3 May. A text with
    // another offset can name a different day than it shows: "2024-05-03T23:30:00-02:00" is 01:30
    // UTC on the 4th, so it gives 4 May.
    const std::optional<QString> written = fields.optionalString(key);
    return written ? iso_date_time::parseCalendarDay(*written) : std::nullopt;
}

ContentDraftOrigin originFromJson(const Json& json)
{
    const JsonFields fields(json, "origin");
    // Two different defaults apply to the source type: a missing or null key gives inbox, while an
    // unknown text gives the enumeration's own fallback, manual.
    return ContentDraftOrigin{
        .sourceType = fields.storedValue("sourceType", ContentSourceType::inbox),
        .sourceName = fields.optionalString("sourceName"),
        .sourceAgent = fields.optionalString("sourceAgent"),
        .originalUrl = fields.optionalString("originalUrl"),
        .rawSourceText = fields.optionalString("rawSourceText"),
        .sourceRequestId = fields.optionalString("sourceRequestId"),
        .createdAt = instantAt(fields, "createdAt").value_or(Instant{}),
    };
}

QList<ContentPlatform> platformsFrom(const QStringList& texts)
{
    QList<ContentPlatform> platforms;
    for (const QString& text : texts) {
        // Repeats are looked for after the conversion, since different texts can give the same
        // platform: an unknown text reads as douyin, so "bilibili", "unknown", "douyin" becomes
        // bilibili, douyin. The first appearance decides the place.
        const ContentPlatform platform = fromStorage<ContentPlatform>(text);
        if (!platforms.contains(platform)) {
            platforms << platform;
        }
    }
    return platforms;
}

} // namespace

Json ContentDraft::toJson() const
{
    // Made an array from the start, so a draft without platforms writes an empty list.
    Json platformTexts = Json::array();
    for (const ContentPlatform platform : targetPlatforms) {
        platformTexts.push_back(json::storageText(platform));
    }
    // The title is the one text written without textOrNull: it is not optional, so an empty title
    // is written as "" and never as null.
    return Json{
        {"title", title.toStdString()},
        {"subtitle", json::textOrNull(subtitle)},
        {"summary", json::textOrNull(summary)},
        {"contentType", json::storageText(contentType)},
        {"initialStage", json::storageText(initialStage)},
        {"hook", json::textOrNull(hook)},
        {"script", json::textOrNull(script)},
        {"visualPlan", json::textOrNull(visualPlan)},
        {"coverTitle", json::textOrNull(coverTitle)},
        {"coverSubtitle", json::textOrNull(coverSubtitle)},
        {"topics", json::stringArray(topics)},
        {"targetPlatforms", std::move(platformTexts)},
        {"projectId", json::textOrNull(projectId)},
        {"plannedRecordDate", json::utcMidnightOrNull(plannedRecordDate)},
        {"notes", json::textOrNull(notes)},
        {"origin", originToJson(origin)},
    };
}

ContentDraft ContentDraft::fromJson(const Json& json)
{
    const JsonFields fields(json, "draft");
    // Designated initialisers have to follow the declaration order in ContentDraft, and a field
    // left out here would silently keep its default. A null origin is replaced by an empty object
    // so that originFromJson fills in the defaults; any other value is handed on, and one of the
    // wrong type fails there.
    return ContentDraft{
        .title = fields.optionalString("title").value_or(QString()),
        .subtitle = fields.optionalString("subtitle"),
        .summary = fields.optionalString("summary"),
        .contentType = fields.storedValue("contentType", ContentType::shortVideo),
        .initialStage = fields.storedValue("initialStage", ContentStage::idea),
        .hook = fields.optionalString("hook"),
        .script = fields.optionalString("script"),
        .visualPlan = fields.optionalString("visualPlan"),
        .coverTitle = fields.optionalString("coverTitle"),
        .coverSubtitle = fields.optionalString("coverSubtitle"),
        .topics = fields.textForms("topics"),
        .targetPlatforms = platformsFrom(fields.textForms("targetPlatforms")),
        .projectId = fields.optionalString("projectId"),
        .plannedRecordDate = calendarDayAt(fields, "plannedRecordDate"),
        .notes = fields.optionalString("notes"),
        .origin = originFromJson(fields.isNull("origin") ? Json::object() : fields.value("origin")),
    };
}
