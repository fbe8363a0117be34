/*
 * Turns saved panel geometry into a frame that fits the present screens. `restoredFrame` runs the
 * path: read the saved map or fall back to the default frame, pick the screen it overlaps most,
 * then let `placed` fit size and position to that area. Only `ScreenLayout::current` asks Qt about
 * screens; the rest works on the layout it is given.
 */
#include "host/panel_geometry.h"

#include "core/utils/strict_variant.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

ScreenLayout ScreenLayout::current()
{
    ScreenLayout layout;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        layout.mainScreen = QRectF(primary->availableGeometry());
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        layout.screens << QRectF(screen->availableGeometry());
    }
    return layout;
}

namespace panel_geometry {

namespace {

const QString xKey = QStringLiteral("x");
const QString yKey = QStringLiteral("y");
const QString widthKey = QStringLiteral("width");
const QString heightKey = QStringLiteral("height");
const QString clickThroughKey = QStringLiteral("clickThrough");

double area(const QRectF& rect)
{
    // Each side is clamped, since two negative sides would otherwise multiply to a positive area.
    return std::max(rect.width(), 0.0) * std::max(rect.height(), 0.0);
}

// One axis of the reach rule: `start` and `length` of the panel against `low` and `high` of the area.
double reachable(double start, double length, double low, double high)
{
    // Suppose a margin of 40, an inset of 10 and an area from 0 to 1000. A panel of length 200 at
    // -190 ends at 10, short of 40, and moves to 10; one at 970 lies past 960 and moves to 790.
    // Anything between stays, even partly outside.
    if (start + length < low + reachMargin) {
        return low + snapInset;
    }
    if (start > high - reachMargin) {
        return high - length - snapInset;
    }
    return start;
}

} // namespace

QVariantMap toSaved(const QRectF& frame, bool clickThrough)
{
    return {{xKey, frame.x()},
            {yKey, frame.y()},
            {widthKey, frame.width()},
            {heightKey, frame.height()},
            {QStringLiteral("alwaysOnTop"), true},
            {clickThroughKey, clickThrough}};
}

std::optional<QRectF> savedFrame(const QVariant& saved)
{
    if (saved.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariantMap map = saved.toMap();
    const auto x = strict_variant::finiteNumber(map.value(xKey));
    const auto y = strict_variant::finiteNumber(map.value(yKey));
    const auto width = strict_variant::finiteNumber(map.value(widthKey));
    const auto height = strict_variant::finiteNumber(map.value(heightKey));
    // One missing or unusable number rejects the whole frame, so saved and default values never
    // mix.
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRectF(*x, *y, *width, *height);
}

bool savedClickThrough(const QVariant& saved)
{
    if (saved.typeId() != QMetaType::QVariantMap) {
        return false;
    }
    return strict_variant::boolean(saved.toMap().value(clickThroughKey)).value_or(false);
}

QRectF defaultFrame(const ScreenLayout& layout)
{
    const QRectF visible = layout.mainScreen.value_or(assumedVisibleFrame);
    return {visible.right() - defaultSize.width() - defaultRightMargin, visible.top() + defaultTopMargin,
            defaultSize.width(), defaultSize.height()};
}

QRectF workArea(const QRectF& rect, const ScreenLayout& layout)
{
    std::optional<QRectF> best = layout.mainScreen;
    double bestArea = 0;
    for (const QRectF& screen : layout.screens) {
        const double overlap = area(screen.intersected(rect));
        // Strictly greater, so the first of equal overlaps wins and a rectangle that overlaps no
        // screen keeps the main one.
        if (overlap > bestArea) {
            best = screen;
            bestArea = overlap;
        }
    }
    return best.value_or(assumedWorkArea);
}

QRectF placed(const QRectF& rect, const QRectF& area)
{
    // The area caps the size, but the minimum wins over both: if the minimum were 300, a width of
    // 1200 in an area of 1000 becomes 1000, and in an area of 200 becomes 300.
    const double width = std::min(std::max(minimumSize.width(), area.width()), std::max(minimumSize.width(), rect.width()));
    const double height =
        std::min(std::max(minimumSize.height(), area.height()), std::max(minimumSize.height(), rect.height()));
    const QRectF candidate(rect.topLeft(), QSizeF(width, height));
    // Merely touching an edge does not count as intersecting, so such a panel is centred instead
    // of snapped.
    if (!candidate.intersects(area)) {
        return {area.center().x() - width / 2, area.center().y() - height / 2, width, height};
    }
    return {reachable(candidate.x(), width, area.left(), area.right()),
            reachable(candidate.y(), height, area.top(), area.bottom()), width, height};
}

QRectF restoredFrame(const QVariant& saved, const ScreenLayout& layout)
{
    const QRectF candidate = savedFrame(saved).value_or(defaultFrame(layout));
    return placed(candidate, workArea(candidate, layout));
}

} // namespace panel_geometry
