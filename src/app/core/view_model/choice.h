#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// One option of a choice an editor offers (a combo box entry, a segment): the value it stands for,
// the text shown for it, the stable name its item's objectName is built from (empty: none) and its
// Material icon (empty: none).
struct Choice {
    Q_GADGET
    QML_VALUE_TYPE(choice)
    QML_UNCREATABLE("Editor models make their choices.")

    Q_PROPERTY(QVariant value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)

public:
    QVariant value;
    QString label;
    QString key;
    QString icon;

    bool operator==(const Choice&) const = default;
};
