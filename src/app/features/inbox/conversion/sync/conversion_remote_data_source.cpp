/*
 * Hands each body to the API client under a fixed method and returns the client's task directly,
 * without awaiting it here.
 */
#include "features/inbox/conversion/sync/conversion_remote_data_source.h"

#include "features/sync/cloud_wire.h"

QCoro::Task<ApiHttpResult> HttpConversionRemoteDataSource::create(Json body)
{
    return api_.request("POST", QStringLiteral("/v1/conversion-sessions"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpConversionRemoteDataSource::patch(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/conversion-sessions/", id), std::move(body));
}
