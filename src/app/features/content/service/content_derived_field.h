#pragma once

#include "core/utils/errors.h"
#include "features/content/service/content_failures.h"
#include "features/content/service/drift_content_data_source.h"

#include <optional>

// The frame of the two rules that keep a derived field of a content item true to its publications
// (the primary platform, the actual publish time). Inside the caller's job: reads the user's item
// and every stored publication of it, those waiting for their cloud delete included; `derive`
// gives the item with the field changed, or none when the stored value holds. A changed item is
// written with `updatedAt` = `now`. Returns the item as stored afterwards, without publications.
template <typename Derive>
ContentItem rewriteDerivedField(SqlConnection& sql, const DriftContentDataSource& contents, const QString& contentId,
                                const QString& userId, Instant now, Derive derive)
{
    std::optional<ContentItem> stored = contents.readByIdForUser(sql, contentId, userId);
    if (!stored) {
        throw StateError(content_failures::contentMissing);
    }
    std::optional<ContentItem> changed = derive(*stored, contents.readForContent(sql, contentId, userId));
    if (!changed) {
        return *std::move(stored);
    }
    changed->updatedAt = now;
    if (!contents.updateForUser(sql, *changed)) {
        throw StateError(content_failures::contentGone);
    }
    return *std::move(changed);
}
