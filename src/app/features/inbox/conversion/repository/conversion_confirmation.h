#pragma once

#include "core/utils/instant.h"
#include "features/content/ingestion/model/prepared_content_draft.h"
#include "features/content/service/drift_content_data_source.h"
#include "features/inbox/conversion/service/drift_conversion_local_data_source.h"
#include "features/inbox/service/drift_inbox_local_data_source.h"
#include "features/sync/service/sync_outbox.h"

#include <QString>

#include <utility>

class SqlConnection;

// The confirm of a conversion as one write job: the content item, the converted inbox item and the
// completed session commit together or not at all (see ConversionRepository::confirm). Repeating
// it makes no second content item: an inbox item converted already keeps its content item, and the
// session's request id gives back the item it made before.
class ConversionConfirmation {
public:
    explicit ConversionConfirmation(SyncOutbox outbox) : outbox_(std::move(outbox)) {}

    // The content item's id; a new content item gets `contentId`, and every change is stamped `now`.
    std::pair<QString, LocalChangeReceipt> run(SqlConnection& sql, const QString& sessionId, const QString& userId,
                                               const PreparedContentDraft& draft, const QString& contentId,
                                               Instant now) const;

private:
    InboxItem requireVisibleItem(SqlConnection& sql, const QString& id, const QString& userId) const;
    LocalChangeReceipt markConverted(SqlConnection& sql, InboxItem item, const QString& contentId, Instant now) const;

    DriftConversionLocalDataSource conversions_;
    DriftInboxLocalDataSource inboxItems_;
    DriftContentDataSource contents_;
    SyncOutbox outbox_;
};
