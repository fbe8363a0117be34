/*
 * Sends the cloud writes of content items and publications, each method building a path and body
 * and passing them to the shared API client. None of the methods awaits anything: the client's
 * task goes straight back, so status and errors reach the caller untouched.
 */
#include "features/content/sync/content_remote_data_source.h"

#include "features/sync/cloud_wire.h"

QCoro::Task<ApiHttpResult> HttpContentRemoteDataSource::createContent(Json body)
{
    return api_.request("POST", QStringLiteral("/v1/contents"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpContentRemoteDataSource::patchContent(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/contents/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpContentRemoteDataSource::deleteContent(QString id, qint64 version)
{
    return api_.request("DELETE", cloud_wire::path(u"/v1/contents/", id), cloud_wire::versionBody(version));
}

QCoro::Task<ApiHttpResult> HttpContentRemoteDataSource::createPublication(QString contentId, Json body)
{
    // A publication is created under its item, so the item's id sits inside the path; later
    // patches and deletes use the publication's own id.
    return api_.request("POST", cloud_wire::path(u"/v1/contents/", contentId, u"/publications"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpContentRemoteDataSource::patchPublication(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/publications/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpContentRemoteDataSource::deletePublication(QString id, qint64 version)
{
    return api_.request("DELETE", cloud_wire::path(u"/v1/publications/", id), cloud_wire::versionBody(version));
}
