#pragma once

#include "core/utils/instant.h"
#include "core/utils/json.h"
#include "features/content/ingestion/model/content_source.h"
#include "features/content/model/content_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An editable proposal for a content item before it exists: what an import or the AI produces and
// what each revision of a conversion session keeps. `targetPlatforms` holds each platform once, in
// the order they were added.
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
    std::optional<Instant> plannedRecordDate;
    std::optional<QString> notes;
    ContentDraftOrigin origin;

    friend bool operator==(const ContentDraft&, const ContentDraft&) = default;

    // The draft's JSON object, as stored in a revision's "draft_json" and sent as its "draft":
    // every key present (null for an absent value), enumerations by storage text, instants as UTC
    // text ending in "Z".
    Json toJson() const;

    // Reads what toJson writes. Missing or null keys take their defaults (title "", short video,
    // idea, no topics or platforms, an origin of source type inbox created at the epoch); unknown
    // enumeration texts read as their fallbacks; a zone-less instant text is local time and an
    // unparseable one gives none. Fails with JsonShapeError when `json` is not an object, a text key
    // holds another type, "topics" or "targetPlatforms" is not an array, or "origin" not an object.
    static ContentDraft fromJson(const Json& json);
};
