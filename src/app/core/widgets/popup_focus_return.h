#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

// Attached to a popup (`PopupFocusReturn.enabled: true`): when it closes, the item that had the
// keyboard focus before it opened has it again, for the same reason (so a control the keyboard
// had reached shows its focus mark again). An opener inside another popup that is open (the entry
// of a menu that opens a dialog, while the menu closes) stands for that popup's own opener. While
// another popup holds the focus when this one closes, the focus stays there.
class PopupFocusReturnAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit PopupFocusReturnAttached(QObject* popup);
    ~PopupFocusReturnAttached() override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged();

private slots:
    void noteOpener();
    void giveFocusBack();

private:
    QQuickWindow* window() const;
    QQuickItem* popupItem() const;
    // The open popup, other than this one, whose item holds `item`; null when none does.
    const PopupFocusReturnAttached* openPopupHolding(const QQuickItem* item) const;

    QObject* popup_;
    QPointer<QQuickItem> opener_;
    Qt::FocusReason reason_ = Qt::OtherFocusReason;
    bool enabled_ = false;
};

class PopupFocusReturn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(PopupFocusReturnAttached)
    QML_UNCREATABLE("PopupFocusReturn is only used as an attached property.")

public:
    static PopupFocusReturnAttached* qmlAttachedProperties(QObject* object)
    {
        return new PopupFocusReturnAttached(object);
    }
};
