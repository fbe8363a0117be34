#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace TaskFilters {
Q_NAMESPACE
QML_NAMED_ELEMENT(TaskFilter)

// The lists of the tasks page: open tasks of today, open tasks of later days, completed tasks of
// any day, and every task of one chosen day.
enum class TaskFilter { today, future, completed, date };
Q_ENUM_NS(TaskFilter)

} // namespace TaskFilters

using TaskFilters::TaskFilter;
