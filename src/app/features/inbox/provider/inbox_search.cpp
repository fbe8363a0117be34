/*
 * Folds item text and query to lower case, because the substring test itself is case-sensitive.
 */
#include "features/inbox/provider/inbox_search.h"

#include <QStringList>

namespace inbox_search {

QString searchTextOf(const InboxItem& item)
{
    QStringList parts{item.title, item.summary, item.sourceLabel.value_or(QString())};
    parts << item.tags;
    return parts.join(u' ').toLower();
}

QString queryOf(const QString& typed)
{
    return typed.trimmed().toLower();
}

bool matches(const QString& searchText, const QString& query)
{
    // Every string contains the empty string, so an empty query matches.
    return searchText.contains(query);
}

} // namespace inbox_search
