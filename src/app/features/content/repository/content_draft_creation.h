#pragma once

#include "core/utils/instant.h"
#include "features/content/model/content_draft.h"
#include "features/content/model/content_ingestion_result.h"
#include "features/sync/service/sync_outbox.h"

#include <QString>

#include <utility>

class DriftContentDataSource;
class SqlConnection;

// The making of a content item from a draft, as a step of the caller's write job, so that a caller
// can make the item together with writes of its own in one transaction (a conversion's confirm
// does). Idempotent by the draft's request id: a request id seen before with the same fingerprint
// gives that request's item and writes nothing; with another fingerprint it fails with
// ContentIngestionConflictException; when that item is gone, StateError("Idempotent Content no
// longer exists."). No target platform: ArgumentError("draft.targetPlatforms"); a project that is
// not the user's: StateError("Project does not exist for this user.").
namespace content_draft_creation {

// `draft` is normalised and `fingerprint` is its draftFingerprint; a new item gets `id`, made at
// `now`, with one planned publication per target platform and the draft's origin as its origin
// record, and is recorded for the push.
std::pair<ContentIngestionResult, LocalChangeReceipt> create(SqlConnection& sql, const DriftContentDataSource& contents,
                                                             const SyncOutbox& outbox, const ContentDraft& draft,
                                                             const QString& fingerprint, const QString& id,
                                                             const QString& userId, Instant now);

} // namespace content_draft_creation
