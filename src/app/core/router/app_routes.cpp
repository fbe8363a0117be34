/*
 * Builds locations that fit the route table's patterns, the longer ones by extending a detail
 * location. An empty id leaves an empty last segment, as in "/content/", which matches no route.
 */
#include "core/router/app_routes.h"

#include "core/router/route_location.h"

QString AppRoutes::contentDetail(const QString& id)
{
    return QStringLiteral("/content/") + encodePathSegment(id);
}

QString AppRoutes::contentRecording(const QString& id)
{
    return contentDetail(id) + QStringLiteral("/record");
}

QString AppRoutes::inboxDetail(const QString& id)
{
    return inbox + u'/' + encodePathSegment(id);
}

QString AppRoutes::inboxConversion(const QString& id)
{
    return inboxDetail(id) + QStringLiteral("/create");
}

QString AppRoutes::projectDetail(const QString& id)
{
    return projects + u'/' + encodePathSegment(id);
}
