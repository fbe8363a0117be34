#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// A location as the router reads it: the path split at its slashes first and each segment
// percent-decoded afterwards, so an encoded "/" (or "?", "#", "%") stays inside its segment, and
// the query's values decoded. A fragment is ignored. A location that does not start with "/" has
// no segments and so matches no route.
struct RouteLocation {
    QStringList segments;
    QVariantMap query;

    static RouteLocation parse(const QString& location);
};

// A value as one path segment: everything but the unreserved characters (letters, digits, "-",
// ".", "_", "~") is percent-encoded, so no value can add a segment, a query or a fragment.
QString encodePathSegment(const QString& value);
