/*
 * Builds content items and their origin records in memory from the list page's input, a draft or
 * the detail page's input; storing them is left to the caller. Typed input is normalised on the
 * way, while draft values are copied as they are. Items leave here with empty publications,
 * because those are rows of their own that the caller writes or reads afterwards. An origin record
 * is built from a finished item, whose id, user and creation time it takes over.
 */
#include "features/content/repository/content_item_builders.h"

#include "core/id/uuid_v7.h"
#include "features/planning/repository/planning_input.h"

using planning_input::optionalText;

namespace content_item_builders {

namespace {

QString requiredTitle(const QString& title)
{
    return planning_input::requiredText(title, QStringLiteral("title"), QStringLiteral("Title cannot be empty"));
}

} // namespace

// Only the planned publish day is taken from the input; publishedAt stays empty even when the
// given stage is a published one, so a caller that needs it must set it.
ContentItem fromCreateInput(const ContentCreateInput& input, const QString& id, const QString& userId, Instant now)
{
    return ContentItem{
        .id = id,
        .userId = userId,
        .projectId = input.projectId,
        .title = requiredTitle(input.title),
        .subtitle = std::nullopt,
        .description = optionalText(input.description),
        .contentType = input.contentType,
        .stage = input.stage,
        .platform = input.platform,
        .hook = std::nullopt,
        .script = std::nullopt,
        .visualPlan = std::nullopt,
        .coverTitle = std::nullopt,
        .coverSubtitle = std::nullopt,
        .topics = {},
        .plannedRecordDate = std::nullopt,
        .plannedPublishAt = input.plannedPublishAt,
        .publishedAt = std::nullopt,
        .notes = optionalText(input.notes),
        .publications = {},
        .createdAt = now,
        .updatedAt = now,
    };
}

QList<ContentPlatform> targetPlatformsOf(const ContentCreateInput& input)
{
    // Starting with the primary platform and skipping what is already there removes repeats:
    // primary A with platforms A, B, B gives A, B. The list is never empty, even when no further
    // platforms were chosen.
    QList<ContentPlatform> targets{input.platform};
    for (const ContentPlatform platform : input.platforms) {
        if (!targets.contains(platform)) {
            targets << platform;
        }
    }
    return targets;
}

ContentSource manualSourceOf(const ContentItem& item)
{
    // Without a request id this record can't answer a draft's request id lookup. The item id in
    // the fingerprint keeps two handmade items from sharing one.
    return ContentSource{
        .id = createUuidV7(item.createdAt),
        .userId = item.userId,
        .contentId = item.id,
        .sourceType = ContentSourceType::manual,
        .sourceName = QStringLiteral("Ostrel"),
        .sourceAgent = std::nullopt,
        .originalUrl = std::nullopt,
        .rawSourceText = std::nullopt,
        .sourceRequestId = std::nullopt,
        .draftFingerprint = QStringLiteral("manual:") + item.id,
        .createdAt = item.createdAt,
    };
}

ContentItem fromDraft(const ContentDraft& draft, const QString& id, const QString& userId, Instant now)
{
    // The primary platform does not depend on the order in which the draft lists its targets,
    // since they are put in canonical order first. For an empty list value(0, ...) yields douyin
    // rather than reading out of range; content_draft_creation::create rejects such a draft before
    // calling this.
    return ContentItem{
        .id = id,
        .userId = userId,
        .projectId = draft.projectId,
        .title = draft.title,
        .subtitle = draft.subtitle,
        .description = draft.summary,
        .contentType = draft.contentType,
        .stage = draft.initialStage,
        .platform = inCanonicalOrder(draft.targetPlatforms).value(0, ContentPlatform::douyin),
        .hook = draft.hook,
        .script = draft.script,
        .visualPlan = draft.visualPlan,
        .coverTitle = draft.coverTitle,
        .coverSubtitle = draft.coverSubtitle,
        .topics = draft.topics,
        .plannedRecordDate = draft.plannedRecordDate,
        .plannedPublishAt = std::nullopt,
        .publishedAt = std::nullopt,
        .notes = draft.notes,
        .publications = {},
        .createdAt = now,
        .updatedAt = now,
    };
}

ContentSource sourceOfDraft(const ContentDraft& draft, const ContentItem& item, const QString& fingerprint)
{
    const ContentDraftOrigin& origin = draft.origin;
    // Two times meet here: the record's id is made from the item's creation time, while its
    // createdAt is that of the draft's origin, so the two can differ.
    return ContentSource{
        .id = createUuidV7(item.createdAt),
        .userId = item.userId,
        .contentId = item.id,
        .sourceType = origin.sourceType,
        .sourceName = origin.sourceName,
        .sourceAgent = origin.sourceAgent,
        .originalUrl = origin.originalUrl,
        .rawSourceText = origin.rawSourceText,
        .sourceRequestId = origin.sourceRequestId,
        .draftFingerprint = fingerprint,
        .createdAt = origin.createdAt,
    };
}

// Works on its own copy, so a title that fails leaves the caller's item as it was. Fields not
// assigned below, such as the primary platform and publishedAt, keep their stored values.
ContentItem withAsset(ContentItem stored, const ContentAssetInput& input, Instant now)
{
    stored.title = requiredTitle(input.title);
    stored.subtitle = optionalText(input.subtitle);
    stored.description = optionalText(input.description);
    stored.contentType = input.contentType;
    stored.stage = input.stage;
    stored.projectId = input.projectId;
    stored.hook = optionalText(input.hook);
    stored.script = optionalText(input.script);
    stored.visualPlan = optionalText(input.visualPlan);
    stored.coverTitle = optionalText(input.coverTitle);
    stored.coverSubtitle = optionalText(input.coverSubtitle);
    stored.topics = planning_input::distinctTags(input.topics);
    stored.plannedRecordDate = input.plannedRecordDate;
    stored.notes = optionalText(input.notes);
    // Drops the publications read with the item, as they may no longer fit the input; the caller
    // fills in the new ones.
    stored.publications = {};
    // content_publication_writes::applyInputs stamps the publications it writes with this value,
    // so it must be set before that call.
    stored.updatedAt = now;
    return stored;
}

} // namespace content_item_builders
