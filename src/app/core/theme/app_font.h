#pragma once

#include <QFont>
#include <QStringList>

// The font families of all text, in order of preference. Each holds both CJK and Latin glyphs, so
// Chinese and Latin text on one line share one set of metrics (one baseline, one line centre) and
// Chinese punctuation keeps its CJK shape. The first family installed wins: PingFang SC on macOS,
// Microsoft YaHei on Windows, Noto Sans CJK SC on Linux (Debian's fonts-noto-cjk).
QStringList appFontFamilies();

// The application's default font, for text that names no text role: the platform's default font
// with the families above.
QFont appFont();
