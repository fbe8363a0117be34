#pragma once

#include "core/utils/instant.h"
#include "features/inbox/conversion/model/conversion_session.h"
#include "features/sync/service/sync_outbox.h"

#include <QString>

#include <optional>
#include <utility>

class DriftConversionLocalDataSource;
class SqlConnection;

// The changes of a conversion session as steps of the caller's write job, shared by the
// repository's operations and the confirm, which runs a status change inside its own transaction.
// Each step records the session's change for the push and gives back the session as stored.
namespace conversion_session_steps {

// The owned session; StateError(conversion_failures::sessionMissing) when there is none.
ConversionSession requireOwned(SqlConnection& sql, const DriftConversionLocalDataSource& conversions,
                               const QString& id, const QString& userId);

// A new active session of the item with the draft as its first revision, by the AI.
ConversionSession newSession(const QString& userId, const QString& inboxItemId, const ContentDraft& draft, Instant now);

// Appends the next revision and makes it current. A closed session fails with
// StateError(conversion_failures::noLongerActive); a blank instruction is stored as none.
std::pair<ConversionSession, LocalChangeReceipt> appendRevision(SqlConnection& sql,
                                                                const DriftConversionLocalDataSource& conversions,
                                                                const SyncOutbox& outbox,
                                                                const ConversionSession& session,
                                                                const ContentDraft& draft,
                                                                const std::optional<QString>& instruction,
                                                                DraftRevisionSource source, Instant now);

// Moves the owned session to `target` (completed with `contentId`, or cancelled without). A session
// already there (completed with that content id) is given back without a write; another closed
// session fails with StateError(conversion_failures::statusLocked); a row gone by the write with
// StateError(conversion_failures::sessionMissing).
std::pair<ConversionSession, LocalChangeReceipt> changeStatus(SqlConnection& sql,
                                                              const DriftConversionLocalDataSource& conversions,
                                                              const SyncOutbox& outbox, const QString& sessionId,
                                                              const QString& userId, ConversionSessionStatus target,
                                                              const std::optional<QString>& contentId, Instant now);

} // namespace conversion_session_steps
