/*
 * Sorts stored failure codes and HTTP statuses into those worth retrying and those that are final,
 * with one list of statuses behind both answers.
 */
#include "features/sync/model/sync_failure_code.h"

#include <QStringList>

#include <algorithm>

std::optional<int> statusFromFailureCode(const QString& code)
{
    static const QStringList transient{QStringLiteral("connection_error"), QStringLiteral("timeout"),
                                       QStringLiteral("network_unavailable"), QStringLiteral("missing_access_token")};
    if (transient.contains(code)) {
        return std::nullopt;
    }
    for (const int status : retryableHttpStatuses) {
        if (code == QStringLiteral("http_%1").arg(status)) {
            return status;
        }
    }
    // Stands for every final failure: "http_404" also gives 400, while "http_503" gives 503. It
    // works as a marker because 400 is not among the retryable statuses.
    return 400;
}

bool isRetryableFailureCode(const QString& code)
{
    const std::optional<int> status = statusFromFailureCode(code);
    return !status || *status != 400;
}

bool isRetryableHttpStatus(int status)
{
    return std::find(retryableHttpStatuses.begin(), retryableHttpStatuses.end(), status)
           != retryableHttpStatuses.end();
}
