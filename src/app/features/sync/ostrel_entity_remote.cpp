/*
 * Maps each create, patch and delete of projects, milestones and tasks to one API request and
 * returns its result as it comes. Bodies from the caller are passed on unread, and ids enter a
 * path only through cloud_wire::path, which encodes them.
 */
#include "features/sync/ostrel_entity_remote.h"

#include "features/sync/cloud_wire.h"

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::createProject(Json body)
{
    return api_.request("POST", QStringLiteral("/v1/projects"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::patchProject(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/projects/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::deleteProject(QString id, qint64 version)
{
    // A delete carries the version in its JSON body, not in the path or a query.
    return api_.request("DELETE", cloud_wire::path(u"/v1/projects/", id), cloud_wire::versionBody(version));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::createMilestone(QString projectId, Json body)
{
    // Only creation is nested under the project; patching and deleting a milestone address it by
    // its own id alone.
    return api_.request("POST", cloud_wire::path(u"/v1/projects/", projectId, u"/milestones"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::patchMilestone(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/milestones/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::deleteMilestone(QString id, qint64 version)
{
    return api_.request("DELETE", cloud_wire::path(u"/v1/milestones/", id), cloud_wire::versionBody(version));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::createTask(Json body)
{
    // The path names just the collection, so anything identifying the new task has to be in the
    // body.
    return api_.request("POST", QStringLiteral("/v1/tasks"), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::patchTask(QString id, Json body)
{
    return api_.request("PATCH", cloud_wire::path(u"/v1/tasks/", id), std::move(body));
}

QCoro::Task<ApiHttpResult> HttpOstrelEntityRemote::deleteTask(QString id, qint64 version)
{
    return api_.request("DELETE", cloud_wire::path(u"/v1/tasks/", id), cloud_wire::versionBody(version));
}
