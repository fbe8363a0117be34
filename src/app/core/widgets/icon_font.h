#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The bundled Material Icons font, registered with the process once: by the host's font warm-up
// at launch, else on first use.
class IconFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit IconFont(QObject* parent = nullptr);

    QString family() const { return registeredFamily(); }
    // Registers the font on the first call; safe on any thread.
    static QString registeredFamily();
};
