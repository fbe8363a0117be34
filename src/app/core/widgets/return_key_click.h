#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Attached to a button-like control (`ReturnKeyClick.enabled: true`): Return and Enter press it as
// Space does. Each press and release of either key reaches the control as a press and release of
// Space, so it shows itself pressed, then clicks, toggles or triggers exactly as with Space. A key
// the control leaves unhandled (it is disabled) travels on to its parents as Return.
class ReturnKeyClickAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit ReturnKeyClickAttached(QObject* control);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

signals:
    void enabledChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> control_;
    bool enabled_ = false;
};

class ReturnKeyClick : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(ReturnKeyClickAttached)
    QML_UNCREATABLE("ReturnKeyClick is only used as an attached property.")

public:
    static ReturnKeyClickAttached* qmlAttachedProperties(QObject* object) { return new ReturnKeyClickAttached(object); }
};
