#include "core/widgets/focus_guard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>

namespace {

// Scroll views are the one kind of item that takes taps without handling them.
bool isScrollView(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable");
}

bool movedBeyondDragThreshold(QPointF from, QPointF to)
{
    return (to - from).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

} // namespace

FocusGuard::FocusGuard(QQuickItem* parent) : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
}

bool FocusGuard::childMouseEventFilter(QQuickItem* target, QEvent* event)
{
    observe(target, event);
    return false;
}

void FocusGuard::observe(QQuickItem* target, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = true;
        pressPosition_ = static_cast<QMouseEvent*>(event)->scenePosition();
        break;
    case QEvent::MouseMove:
        if (pressed_ && isScrollView(target) && target->property("dragging").toBool()) {
            pressed_ = false;
            clearFocus();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (pressed_ && isScrollView(target)
            && !movedBeyondDragThreshold(pressPosition_, static_cast<QMouseEvent*>(event)->scenePosition())) {
            clearFocus();
        }
        pressed_ = false;
        break;
    default:
        break;
    }
}

void FocusGuard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void FocusGuard::mouseReleaseEvent(QMouseEvent* event)
{
    clearFocus();
    event->accept();
}

// Taking the focus itself moves it off whatever field held it. The guard is no focus scope, or the
// field would keep it as the scope's focused child.
void FocusGuard::clearFocus()
{
    QQuickWindow* shownIn = window();
    if (shownIn && shownIn->activeFocusItem() && shownIn->activeFocusItem() != this) {
        forceActiveFocus(Qt::MouseFocusReason);
    }
}
