#pragma once

#include "features/content/service/drift_content_data_source.h"

// Keeps a content item's primary platform the first platform, in the canonical order, that has a
// stored publication (one waiting for its cloud delete still counts). Runs inside the caller's job
// and records nothing for sync: the caller records the item's change in the same job. Stateless.
class ContentPlatformMirrorService {
public:
    // The item as stored afterwards, without publications; written (with `updatedAt` = `now`) only
    // when the primary platform changes. StateError for an item that is not the user's, one gone
    // meanwhile, or one without any publication.
    ContentItem synchronize(SqlConnection& sql, const QString& contentId, const QString& userId, Instant now) const;

private:
    DriftContentDataSource contents_;
};
