#pragma once

#include "features/content/model/platform_publication_input.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/sync/service/sync_outbox.h"

#include <QList>

// How the content repository's jobs write an item's publications. Inside the caller's job.
namespace content_publication_writes {

// One new publication per platform, in the given order, for a content item just inserted: its
// planned publish day as planned time, the given status and actual time, created at `createdAt`.
// Nothing is recorded for sync: the item's own create carries them to the cloud.
QList<PlatformPublication> insertInitial(SqlConnection& sql, const DriftContentDataSource& contents,
                                         const ContentItem& item, const QList<ContentPlatform>& platforms,
                                         PublicationStatus status, std::optional<Instant> actualPublishTime,
                                         Instant createdAt);

// Makes the stored publications of `item` what `inputs` (normalised) ask for, stamped with the
// item's `updatedAt`: a stored platform left out is removed (a hidden tombstone whose delete is
// recorded, when the cloud knows the item already; otherwise deleted at once), a new platform gets
// a new publication, a changed one (or a tombstone asked for again) is rewritten, an equal one is
// left alone. Each write is noted for sync. StateError when a publication to rewrite is gone.
LocalChangeReceipt applyInputs(SqlConnection& sql, const DriftContentDataSource& contents, const SyncOutbox& outbox,
                               const ContentItem& item, const QList<PlatformPublicationInput>& inputs);

} // namespace content_publication_writes
