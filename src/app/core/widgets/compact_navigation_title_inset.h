#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The compact layout: a window narrower than 720 logical pixels, where the app shell shows a
// floating navigation-menu button at the top left of the page instead of its sidebar.
namespace CompactLayout {

inline constexpr qreal breakpoint = 720;

inline bool isCompact(qreal windowWidth) { return windowWidth < breakpoint; }

// Left padding of a root page's header title, clear of the menu button.
inline qreal titleInset(qreal windowWidth) { return isCompact(windowWidth) ? 40 : 0; }

// Top padding of a root page.
inline qreal rootPageTopPadding(qreal windowWidth) { return isCompact(windowWidth) ? 12 : 32; }

// Space a dialog keeps from the window's left and right edges (24 from top and bottom).
inline qreal dialogSideMargin(qreal windowWidth) { return isCompact(windowWidth) ? 16 : 40; }

// Columns of a grid of cards at the grid's own width: 3 from 900, 2 from 720, else 1.
inline int cardGridColumns(qreal gridWidth)
{
    if (gridWidth >= 900) {
        return 3;
    }
    return gridWidth >= 720 ? 2 : 1;
}

} // namespace CompactLayout

// The same rules for QML, which passes the window width (Window.width).
class AppLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool isCompact(qreal windowWidth) const { return CompactLayout::isCompact(windowWidth); }
    Q_INVOKABLE qreal titleInset(qreal windowWidth) const { return CompactLayout::titleInset(windowWidth); }
    Q_INVOKABLE qreal rootPageTopPadding(qreal windowWidth) const
    {
        return CompactLayout::rootPageTopPadding(windowWidth);
    }
    Q_INVOKABLE qreal dialogSideMargin(qreal windowWidth) const { return CompactLayout::dialogSideMargin(windowWidth); }
    Q_INVOKABLE int cardGridColumns(qreal gridWidth) const { return CompactLayout::cardGridColumns(gridWidth); }
};
