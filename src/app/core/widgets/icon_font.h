#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The bundled Material Icons font, registered with the process on first use so that windows
// without icons never pay for loading it.
class IconFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit IconFont(QObject* parent = nullptr);

    QString family() const;
};
