#pragma once

#include "features/inbox/model/inbox_item.h"

#include <QString>

// The material library's search: an item matches when the lower-cased text of its title, summary,
// source label and tags, joined with single spaces, contains the query as typed (trimmed and
// lower-cased). The query is plain text: "%" and "_" match only themselves.
namespace inbox_search {

// What a query is looked for in; made once per loaded item.
QString searchTextOf(const InboxItem& item);
// The query of what was typed; empty matches every item.
QString queryOf(const QString& typed);
bool matches(const QString& searchText, const QString& query);

} // namespace inbox_search
