/*
 * Records which item has the focus when a popup is about to show, and focuses it again once the
 * popup has closed. Enabled popups share one list of those now open, which lets a popup opened
 * from inside another take over that one's recorded opener, and lets a closing popup see that
 * another still holds the focus.
 */
#include "core/widgets/popup_focus_return.h"

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace {

// The popups that are open now, in the order they opened. All popups live on the UI thread.
QList<const PopupFocusReturnAttached*>& openPopups()
{
    static QList<const PopupFocusReturnAttached*> popups;
    return popups;
}

Qt::FocusReason focusReasonOf(const QQuickItem* item)
{
    // Controls keep the reason they took the focus for; plain items do not.
    const QVariant reason = item->property("focusReason");
    return reason.isValid() ? Qt::FocusReason(reason.toInt()) : Qt::OtherFocusReason;
}

} // namespace

PopupFocusReturnAttached::PopupFocusReturnAttached(QObject* popup) : QObject(popup), popup_(popup) {}

PopupFocusReturnAttached::~PopupFocusReturnAttached()
{
    // The shared list holds plain pointers, so an entry must not outlive its object.
    openPopups().removeAll(this);
}

void PopupFocusReturnAttached::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_) {
        // The popup is known only as a `QObject`, so its signals are connected by name.
        connect(popup_, SIGNAL(aboutToShow()), this, SLOT(noteOpener()));
        connect(popup_, SIGNAL(closed()), this, SLOT(giveFocusBack()));
    } else {
        disconnect(popup_, nullptr, this, nullptr);
        openPopups().removeAll(this);
    }
    emit enabledChanged();
}

void PopupFocusReturnAttached::noteOpener()
{
    QQuickWindow* shownIn = window();
    opener_ = shownIn ? shownIn->activeFocusItem() : nullptr;
    reason_ = opener_ ? focusReasonOf(opener_) : Qt::OtherFocusReason;
    // With a button that opens a menu whose entry opens a dialog, the dialog records the button,
    // since the entry goes away with the menu. One step is enough: the menu resolved its own
    // opener the same way.
    if (const PopupFocusReturnAttached* holder = openPopupHolding(opener_)) {
        opener_ = holder->opener_;
        reason_ = holder->reason_;
    }
    // Removing first keeps a single entry per popup and puts the latest opened last.
    openPopups().removeAll(this);
    openPopups().append(this);
}

void PopupFocusReturnAttached::giveFocusBack()
{
    // Comes before the early return, so a closed popup leaves the list even when no focus is given
    // back.
    openPopups().removeAll(this);
    QQuickWindow* shownIn = window();
    // Clears the record for the next opening. The pointer is already null if the opener was
    // destroyed in the meantime.
    const QPointer<QQuickItem> opener = std::exchange(opener_, nullptr);
    if (!shownIn || !opener || !opener->isVisible() || openPopupHolding(shownIn->activeFocusItem())) {
        return;
    }
    opener->forceActiveFocus(reason_);
}

QQuickWindow* PopupFocusReturnAttached::window() const
{
    const auto* parent = popup_->property("parent").value<QQuickItem*>();
    return parent ? parent->window() : nullptr;
}

QQuickItem* PopupFocusReturnAttached::popupItem() const
{
    // The popup's content stands in its own item, which holds everything the popup shows.
    const auto* content = popup_->property("contentItem").value<QQuickItem*>();
    return content ? content->parentItem() : nullptr;
}

const PopupFocusReturnAttached* PopupFocusReturnAttached::openPopupHolding(const QQuickItem* item) const
{
    if (!item) {
        return nullptr;
    }
    for (const PopupFocusReturnAttached* popup : openPopups()) {
        const QQuickItem* holder = popup->popupItem();
        // The popup's own item counts as inside it, because `isAncestorOf` is false for the item
        // itself.
        if (popup != this && holder && (holder == item || holder->isAncestorOf(item))) {
            return popup;
        }
    }
    return nullptr;
}
