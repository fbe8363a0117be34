#pragma once

#include <QString>

#include <optional>

// The class of a failure code stored on a sync record, which decides how many attempts a push
// gets and whether a `syncNow` pass reopens a failed record. Transient codes ("connection_error",
// "timeout", "network_unavailable", "missing_access_token") have no status; "http_429",
// "http_500" and "http_503" give their status; every other code counts as 400.
std::optional<int> statusFromFailureCode(const QString& code);

// True for the codes that a pass queued by `syncNow` turns back to pending: the transient ones
// and those of 429, 500 and 503.
bool isRetryableFailureCode(const QString& code);
