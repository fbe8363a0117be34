#pragma once

#include <QString>

#include <array>
#include <optional>

// The class of a failure code stored on a sync record, which decides how many attempts a push
// gets and whether a `syncNow` pass reopens a failed record. Transient codes ("connection_error",
// "timeout", "network_unavailable", "missing_access_token") have no status; "http_<status>" of a
// retryable status gives that status; every other code counts as 400.
std::optional<int> statusFromFailureCode(const QString& code);

// The answers a push tries again: rate limiting, server failures and the gateway failures in
// front of the server (502, 504), which say nothing about the request itself.
inline constexpr std::array retryableHttpStatuses{429, 500, 502, 503, 504};

bool isRetryableHttpStatus(int status);

// True for the codes that a pass queued by `syncNow` turns back to pending: the transient ones
// and those of the retryable statuses.
bool isRetryableFailureCode(const QString& code);
