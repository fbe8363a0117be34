#pragma once

#include <QString>

#include <exception>

// The text the conversion page shows for a failure: "操作失败，请重试。" for none, else the
// failure's own text, a state or argument failure after its kind's prefix, with one leading
// "Exception: " removed.
QString conversionErrorText(std::exception_ptr failure);
