/*
 * Filters the events of a control and replaces each plain Return or Enter press and release with
 * the same event for Space, sent straight to the control.
 */
#include "core/widgets/return_key_click.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace {

bool isReturn(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the numeric pad carries the keypad modifier, which must not count as a held key;
    // Shift+Return and the like are left alone.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

} // namespace

ReturnKeyClickAttached::ReturnKeyClickAttached(QObject* control)
    : QObject(control), control_(qobject_cast<QQuickItem*>(control))
{
}

void ReturnKeyClickAttached::setEnabled(bool enabled)
{
    if (enabled == enabled_ || !control_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        control_->installEventFilter(this);
    } else {
        control_->removeEventFilter(this);
    }
    emit enabledChanged();
}

bool ReturnKeyClickAttached::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_ || !isReturn(event)) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat(),
                    ushort(key->count()));
    // The new event passes through this filter too, but is let through because Space is not a
    // Return key.
    QCoreApplication::sendEvent(control_, &space);
    // Return is swallowed only if the control accepted the Space.
    return space.isAccepted();
}
