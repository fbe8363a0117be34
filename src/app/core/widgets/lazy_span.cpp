#include "core/widgets/lazy_span.h"

#include <QList>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

namespace {

const QString settlerName = QStringLiteral("lazySpanSettler");

// One hidden item per window that settles the window's spans when it is laid out. The window lays
// out first the items that asked last, and the settler asks at the first change, before the
// positioners that the same change moves; asking again while it waits keeps its place. So it runs
// once they have all settled, and the list views that its spans resize are laid out after it.
class SpanSettler final : public QQuickItem {
public:
    explicit SpanSettler(QQuickItem* windowContent) : QQuickItem(windowContent)
    {
        setObjectName(settlerName);
        setVisible(false);
    }

    static SpanSettler& of(QQuickWindow& window)
    {
        QQuickItem* content = window.contentItem();
        auto* settler = content->findChild<QQuickItem*>(settlerName, Qt::FindDirectChildrenOnly);
        return settler ? *static_cast<SpanSettler*>(settler) : *new SpanSettler(content);
    }

    void add(LazySpan* span)
    {
        if (!waiting_.contains(span)) {
            waiting_ << span;
        }
        polish();
    }

protected:
    void updatePolish() override
    {
        const QList<QPointer<LazySpan>> spans = std::exchange(waiting_, {});
        for (const QPointer<LazySpan>& span : spans) {
            if (span) {
                span->settle();
            }
        }
    }

private:
    QList<QPointer<LazySpan>> waiting_;
};

} // namespace

LazySpan::LazySpan(QQuickItem* parent) : QQuickItem(parent)
{
    connect(this, &LazySpan::viewChanged, this, &LazySpan::askToSettle);
}

void LazySpan::setViewContent(QQuickItem* viewContent)
{
    if (viewContent != viewContent_) {
        viewContent_ = viewContent;
        emit viewChanged();
    }
}

void LazySpan::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // Before the base class tells the positioner that holds this item, which then asks to lay out.
    askToSettle();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void LazySpan::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemSceneChange && data.window) {
        SpanSettler::of(*data.window).add(this);
    }
    QQuickItem::itemChange(change, data);
}

void LazySpan::askToSettle()
{
    if (QQuickWindow* shownIn = window()) {
        SpanSettler::of(*shownIn).add(this);
    }
}

void LazySpan::settle()
{
    const qreal offset = viewContent_ ? mapToItem(viewContent_, QPointF()).y() : 0;
    const auto withinThis = [this](qreal y) { return std::min(height(), std::max(0.0, y)); };
    const qreal top = withinThis(viewTop_ - offset);
    const qreal bottom = withinThis(viewTop_ + viewHeight_ - offset);
    if (top != shownTop_ || bottom != shownBottom_) {
        shownTop_ = top;
        shownBottom_ = bottom;
        emit shownChanged();
    }
}
