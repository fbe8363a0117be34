#pragma once

#include "features/content/model/content_asset_input.h"
#include "features/content/model/content_create_input.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_item.h"
#include "features/content/model/content_source.h"

#include <QList>
#include <QString>

// The content items and origin records the content repository writes, built from what its callers
// ask for. Typed texts are normalised here: the title trimmed (empty fails with ArgumentError
// "title", "Title cannot be empty"), optional texts trimmed and none when empty, topics trimmed
// without empty ones and repeats. Pure.
namespace content_item_builders {

// A new item of the list page: no topics, asset texts or recording day yet; created and updated
// at `now`.
ContentItem fromCreateInput(const ContentCreateInput& input, const QString& id, const QString& userId, Instant now);
// The primary platform first, then the others in their order, each once.
QList<ContentPlatform> targetPlatformsOf(const ContentCreateInput& input);
// The origin record of an item made by hand: source name "Ostrel", fingerprint "manual:<id>".
ContentSource manualSourceOf(const ContentItem& item);

// A new item from a normalised draft, taken as it is: its summary as description, its initial stage,
// the first target platform in the canonical order as primary platform; created and updated at
// `now`.
ContentItem fromDraft(const ContentDraft& draft, const QString& id, const QString& userId, Instant now);
// The origin record of an item made from the draft, created when the draft's origin was.
ContentSource sourceOfDraft(const ContentDraft& draft, const ContentItem& item, const QString& fingerprint);

// The stored item with the detail page's fields, updated at `now`; its primary platform, planned
// publish day, publish time and creation time kept.
ContentItem withAsset(ContentItem stored, const ContentAssetInput& input, Instant now);

} // namespace content_item_builders
