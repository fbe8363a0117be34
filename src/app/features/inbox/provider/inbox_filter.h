#pragma once

#include "features/inbox/model/inbox_item.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace InboxFilters {
Q_NAMESPACE
QML_NAMED_ELEMENT(InboxFilter)

// The material library's filter chips, in their order. Every filter but `unprocessed`, `converted`
// and `archived` leaves archived items out; archived items show only under `archived`.
enum class InboxFilter { all, unprocessed, idea, discussion, reference, converted, archived };
Q_ENUM_NS(InboxFilter)

} // namespace InboxFilters

using InboxFilters::InboxFilter;

// The chip's label: "全部", "待处理", "灵感", "讨论总结", "收藏", "已转内容", "归档".
QString labelOf(InboxFilter filter);
// Whether the item is listed under the filter.
bool passesFilter(InboxFilter filter, const InboxItem& item);
