#pragma once

#include <QtGlobal>

// How many columns the project page's four task groups stand in, from the width they really have:
// four side by side, two by two, or one above the other, whichever is the most that leaves every
// group `minimumGroupWidth` wide. Three would leave one group alone on a second row. The minimum is
// what a task row lives in: its check box and menu button, a two-line title of a few words, and
// its date line ("已逾期 · 2026.12.24") uncut.
namespace task_group_columns {

inline constexpr qreal minimumGroupWidth = 260;

int columnsFor(qreal width, qreal spacing);

} // namespace task_group_columns
