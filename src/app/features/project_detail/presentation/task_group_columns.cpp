/*
 * Tries four columns, then two, and falls back to one however narrow the width is.
 */
#include "features/project_detail/presentation/task_group_columns.h"

namespace task_group_columns {

int columnsFor(qreal width, qreal spacing)
{
    for (const int columns : {4, 2}) {
        // The gaps come off first: with spacing 16, four columns need 4 * 260 + 3 * 16 = 1088.
        if ((width - (columns - 1) * spacing) / columns >= minimumGroupWidth) {
            return columns;
        }
    }
    return 1;
}

} // namespace task_group_columns
