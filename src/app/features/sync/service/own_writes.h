#pragma once

#include "core/utils/json.h"
#include "features/sync/model/sync_record.h"

#include <optional>

struct PushRow;

// How the engine tells its own writes in a copy the cloud holds. An answer can be lost after the
// cloud applied the write (a dropped connection, a time-out, a kill); the write is then sent again
// and refused (409), or the feed brings it back while the record still waits. A cloud copy that
// holds every field of what was sent, compared in their cloud forms, is that write, not a conflict.
// None of these touches the database.

// What a push of `row` sends, as it is compared with the cloud's copy: the create body or the patch
// body, without "version" and without what is drawn anew for each send.
Json sentForm(const PushRow& row, bool create);

// Whether the push of `record` sends `row` as a create: its change is a create, or the server never
// gave it a version.
bool sendsCreate(const SyncRecord& record);

// Whether `copy` holds every field of `sent` with the same value: objects key by key (keys the copy
// has beyond them do not count), lists element by element in the same number (lists of objects
// with ids matched by id, in any order), anything else equal.
bool holdsSent(const Json& copy, const Json& sent);

// The unanswered writes (a JSON array, see SyncMetadataStore::unansweredWrites) with `sent` among
// them. Kept until an answer tells where the cloud stands (an accepted write, a refusal); at most a
// few are kept, the earliest first, as the one sent before the connection went is the likeliest to
// have been applied.
Json withUnansweredWrite(const Json& writes, const Json& sent);

// Whether `copy` holds one of the unanswered writes.
bool holdsUnansweredWrite(const Json& writes, const Json& copy);

// Whether `copy` holds what this device sent or would send for a record: the current form of its
// row (none when the row is gone) or one of its unanswered writes.
bool isOwnWrite(const Json& unansweredWrites, const std::optional<Json>& currentForm, const Json& copy);
