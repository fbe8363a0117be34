#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "features/content/model/content_enums.h"
#include "features/content/model/content_source.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An editable proposal for a content item before it exists: what an import or the AI produces and
// what each revision of a conversion session keeps. `targetPlatforms` holds each platform once, in
// the order they were added. A plain value: a copy may change or clear any field.
struct ContentDraft {
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> summary;
    ContentType contentType = ContentType::shortVideo;
    ContentStage initialStage = ContentStage::idea;
    std::optional<QString> hook;
    std::optional<QString> script;
    std::optional<QString> visualPlan;
    std::optional<QString> coverTitle;
    std::optional<QString> coverSubtitle;
    QStringList topics;
    QList<ContentPlatform> targetPlatforms;
    std::optional<QString> projectId;
    // A calendar day, the same in every time zone.
    std::optional<QDate> plannedRecordDate;
    std::optional<QString> notes;
    ContentDraftOrigin origin;

    friend bool operator==(const ContentDraft&, const ContentDraft&) = default;

    // The draft's JSON object, as stored in a revision's "draft_json" and sent as its "draft":
    // every key present (null for an absent value), enumerations by storage text, the origin's
    // instant as UTC text ending in "Z", the planned recording day as its UTC midnight
    // ("2024-05-03T00:00:00.000Z").
    Json toJson() const;

    // Reads what toJson writes. Missing or null keys take their defaults (title "", short video,
    // idea, no topics or platforms, an origin of source type inbox created at the epoch); unknown
    // enumeration texts read as their fallbacks; a zone-less instant text is local time and an
    // unparseable one gives none. The planned recording day is the day a zone-less text names, or
    // the UTC day of an instant with a zone. Fails with JsonShapeError when `json` is not an object, a text key
    // holds another type, "topics" or "targetPlatforms" is not an array, or "origin" not an object.
    static ContentDraft fromJson(const Json& json);
};
