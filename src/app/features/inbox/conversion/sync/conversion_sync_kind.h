#pragma once

#include <memory>

class ConversionRemoteDataSource;
struct SyncKind;

// Conversion sessions as the sync engine handles them (see SyncKind): written last of all, deleted
// first. Sessions are never deleted in the cloud: a pending delete is sent as the session's write.
// A pulled session that does not carry its current revision is skipped (stored without it, it
// could never be read again); one waits for its inbox item, which it cannot live without (an
// overdue one is dropped), and for the content item it was converted into (an overdue one drops
// the link).
std::shared_ptr<const SyncKind> conversionSyncKind(ConversionRemoteDataSource& remote);
