#pragma once

#include "features/content/service/drift_content_data_source.h"

// Keeps a content item's `publishedAt` the earliest actual publish time among its stored
// publications, whatever their status (one waiting for its cloud delete still counts), or none
// when no publication has one. Runs inside the caller's job and records nothing for sync: the
// caller records the item's change in the same job. Stateless.
class ContentActualPublishDateService {
public:
    // The item as stored afterwards, without publications; written (with `updatedAt` = `now`) only
    // when `publishedAt` changes. StateError for an item that is not the user's or one gone
    // meanwhile.
    ContentItem synchronize(SqlConnection& sql, const QString& contentId, const QString& userId, Instant now) const;

private:
    DriftContentDataSource contents_;
};
