#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The screens as the panel's placement sees them: the visible (available) area of the main screen
// and of every screen, in the platform's order. Rectangles are in Qt's global coordinates (origin
// at the top left, y growing downwards).
struct ScreenLayout {
    std::optional<QRectF> mainScreen;
    QList<QRectF> screens;

    // The screens attached now; the primary screen is the main one.
    static ScreenLayout current();
};

// Where the floating teleprompter panel goes: the saved frame, or a default one near the top
// right of the main screen, moved onto the screen that holds most of it and made reachable there.
// The saved geometry is one map: "x", "y", "width", "height" (finite numbers), "alwaysOnTop" (always
// true, never read) and "clickThrough" (a boolean). A coordinate that is missing, not a number or
// not finite makes the whole frame fall back to the default.
namespace panel_geometry {

inline constexpr QSizeF defaultSize{460, 680};
inline constexpr QSizeF minimumSize{360, 420};
// From the right and the top edge of the main screen's visible area.
inline constexpr double defaultRightMargin = 32;
inline constexpr double defaultTopMargin = 48;
// A panel reaching less than this far into its area is snapped back, to this inset.
inline constexpr double reachMargin = 80;
inline constexpr double snapInset = 24;
// Assumed when there is no main screen, and when no screen is found at all.
inline constexpr QRectF assumedVisibleFrame{0, 0, 1440, 900};
inline constexpr QRectF assumedWorkArea{0, 0, 1280, 800};

QVariantMap toSaved(const QRectF& frame, bool clickThrough);
std::optional<QRectF> savedFrame(const QVariant& saved);
// False unless the saved map holds the boolean true.
bool savedClickThrough(const QVariant& saved);

QRectF defaultFrame(const ScreenLayout& layout);
// The visible area of the screen that holds most of `rect` (the earlier screen on a tie; the main
// screen when none overlaps it).
QRectF workArea(const QRectF& rect, const ScreenLayout& layout);
// `rect` at least the minimum size and at most the area's, and moved so that it reaches at least
// 80 into the area on both axes (centred when it misses the area altogether).
QRectF placed(const QRectF& rect, const QRectF& area);
// The frame the panel takes at a show.
QRectF restoredFrame(const QVariant& saved, const ScreenLayout& layout);

} // namespace panel_geometry
