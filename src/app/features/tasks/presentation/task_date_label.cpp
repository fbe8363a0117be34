/*
 * Compares two calendar days and formats any day but today.
 */
#include "features/tasks/presentation/task_date_label.h"

#include "core/utils/ostrel_date_formatter.h"

QString taskDateLabel(QDate day, QDate today)
{
    return day == today ? QStringLiteral("今天") : formatOstrelDay(day);
}
