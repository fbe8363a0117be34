#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Wraps a routed page and takes the keyboard focus away from the focused field when the user taps
// somewhere that handles no taps itself (the page background, the empty part of a list) or starts
// dragging a scroll view. It only watches: every event still reaches the item it was meant for.
class FocusGuard : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FocusGuard(QQuickItem* parent = nullptr);

protected:
    bool childMouseEventFilter(QQuickItem* target, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void observe(QQuickItem* target, QEvent* event);
    void clearFocus();

    QPointF pressPosition_;
    bool pressed_ = false;
};
