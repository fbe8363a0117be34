#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Where a lazily made list stands inside an outer flickable, and the span of it that the flickable
// shows: `shownTop` to `shownBottom`, in this item's coordinates, equal when none of it shows. The
// view's side comes in through `viewContent` (the flickable's content item), `viewTop`,
// `viewHeight` and `contentHeight`, whose change means that something above may have moved.
//
// The span is worked out once the window has laid out everything else, not at once: when rows
// arrive, the positioners above have not yet moved this item to its new place, and a list below one
// that just grew would make rows for the place it is about to leave.
class LazySpan : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* viewContent READ viewContent WRITE setViewContent NOTIFY viewChanged)
    Q_PROPERTY(qreal viewTop MEMBER viewTop_ NOTIFY viewChanged)
    Q_PROPERTY(qreal viewHeight MEMBER viewHeight_ NOTIFY viewChanged)
    Q_PROPERTY(qreal contentHeight MEMBER contentHeight_ NOTIFY viewChanged)
    Q_PROPERTY(qreal shownTop READ shownTop NOTIFY shownChanged)
    Q_PROPERTY(qreal shownBottom READ shownBottom NOTIFY shownChanged)

public:
    explicit LazySpan(QQuickItem* parent = nullptr);

    QQuickItem* viewContent() const { return viewContent_; }
    void setViewContent(QQuickItem* viewContent);
    qreal shownTop() const { return shownTop_; }
    qreal shownBottom() const { return shownBottom_; }

    // Works the span out from where this item stands now.
    void settle();

signals:
    void viewChanged();
    void shownChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void askToSettle();

    QPointer<QQuickItem> viewContent_;
    qreal viewTop_ = 0;
    qreal viewHeight_ = 0;
    qreal contentHeight_ = 0;
    qreal shownTop_ = 0;
    qreal shownBottom_ = 0;
};
