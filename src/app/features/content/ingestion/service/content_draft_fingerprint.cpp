/*
 * Reduces a draft to one JSON object of its content fields and hashes the serialised bytes, so
 * equal fields give an equal fingerprint. The title is taken exactly as held, so one stray space
 * in it gives a different digest; a draft should go through normalizeDraft first.
 */
#include "features/content/ingestion/service/content_draft_fingerprint.h"

#include "core/utils/json.h"
#include "core/utils/json_fields.h"
#include "core/utils/json_string_list.h"

#include <QCryptographicHash>

namespace {

// Reorders before writing, so the same platforms picked in another order give the same array and
// leave the digest unchanged.
Json platformTexts(const QList<ContentPlatform>& platforms)
{
    Json texts = Json::array();
    for (const ContentPlatform platform : inCanonicalOrder(platforms)) {
        texts.push_back(json::storageText(platform));
    }
    return texts;
}

} // namespace

QString draftFingerprint(const ContentDraft& draft)
{
    // Renaming a key or changing how a value is written alters the digest of unchanged drafts,
    // which would then no longer match the stored ones.
    const Json fields{
        {"version", 1},
        {"title", draft.title.toStdString()},
        {"subtitle", json::textOrNull(draft.subtitle)},
        {"summary", json::textOrNull(draft.summary)},
        {"contentType", json::storageText(draft.contentType)},
        {"initialStage", json::storageText(draft.initialStage)},
        {"hook", json::textOrNull(draft.hook)},
        {"script", json::textOrNull(draft.script)},
        {"visualPlan", json::textOrNull(draft.visualPlan)},
        {"coverTitle", json::textOrNull(draft.coverTitle)},
        {"coverSubtitle", json::textOrNull(draft.coverSubtitle)},
        {"topics", json::stringArray(draft.topics)},
        {"targetPlatforms", platformTexts(draft.targetPlatforms)},
        {"projectId", json::textOrNull(draft.projectId)},
        {"plannedRecordDate", json::utcMidnightOrNull(draft.plannedRecordDate)},
        {"notes", json::textOrNull(draft.notes)},
        {"sourceType", json::storageText(draft.origin.sourceType)},
        {"sourceAgent", json::textOrNull(draft.origin.sourceAgent)},
        {"sourceRequestId", json::textOrNull(draft.origin.sourceRequestId)},
    };
    return QString::fromLatin1(QCryptographicHash::hash(json::serialize(fields), QCryptographicHash::Sha256).toHex());
}
