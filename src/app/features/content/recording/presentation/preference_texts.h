#pragma once

#include <QString>

// The value texts of the teleprompter controls, shared by the settings section, the panel and the
// recording page.
namespace preference_texts {

// Rounded to a whole number: "40".
QString whole(double value);
// Rounded, then " px/s": "36 px/s".
QString speed(double pixelsPerSecond);
// A fraction as a rounded percentage: "82%".
QString percent(double fraction);

} // namespace preference_texts
