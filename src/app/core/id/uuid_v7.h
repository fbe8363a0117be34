#pragma once

#include "core/utils/instant.h"

#include <QString>

#include <optional>

// Identifiers made on the device before any server has seen the record. Records of a cloud user
// get a UUIDv7 (RFC 9562), which the cloud API accepts as the record's own id; records of the two
// built-in local users get a readable "<prefix>-<microseconds>[-<index>]" id. Whether an id is a
// UUIDv7 decides everywhere whether its record takes part in cloud sync.

// A new UUIDv7 for `time` (now when absent). Throws ArgumentError("time") when the millisecond
// count lies outside 0 .. 2^48 - 1.
QString createUuidV7(std::optional<Instant> time = std::nullopt);

// The id of a new record of `userId`: a UUIDv7 of `time` for a cloud identity (prefix and index
// unused), else the local id made of the prefix, the microseconds of `time` and the batch index.
QString createScopedId(const QString& userId, const QString& prefix, Instant time,
                       std::optional<int> index = std::nullopt);

// True only when the whole string is a lower-case UUIDv7; a trailing line break is not forgiven.
bool isUuidV7(const QString& id);

// False for the two built-in local users, true for every other id (the empty one included).
bool usesCloudIdentity(const QString& userId);
