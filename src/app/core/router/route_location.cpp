/*
 * Splits locations into decoded parts and encodes single segments for them.
 */
#include "core/router/route_location.h"

#include <QUrl>
#include <QUrlQuery>

RouteLocation RouteLocation::parse(const QString& location)
{
    const QString withoutFragment = location.section(u'#', 0, 0);
    const qsizetype queryStart = withoutFragment.indexOf(u'?');
    const QString path = queryStart < 0 ? withoutFragment : withoutFragment.left(queryStart);

    RouteLocation parsed;
    if (path.startsWith(u'/')) {
        // Empty parts are kept: "/" gives one empty segment, and "/inbox/" gives "inbox" and an
        // empty one, so it does not match "/inbox".
        for (const QString& segment : path.mid(1).split(u'/')) {
            parsed.segments << QUrl::fromPercentEncoding(segment.toUtf8());
        }
    }
    if (queryStart >= 0) {
        const QUrlQuery query(withoutFragment.mid(queryStart + 1));
        // A repeated key keeps its last value: "?a=1&a=2" leaves 2.
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
            parsed.query.insert(key, value);
        }
    }
    return parsed;
}

QString encodePathSegment(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
