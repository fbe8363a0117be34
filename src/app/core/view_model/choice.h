#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <utility>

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
    Choice() = default;
    Choice(QVariant value, QString label, QString key = {}, QString icon = {})
        : value(std::move(value)), label(std::move(label)), key(std::move(key)), icon(std::move(icon))
    {
    }

    QVariant value;
    QString label;
    QString key;
    QString icon;

    bool operator==(const Choice&) const = default;
};

// The form an option list reaches QML in: a list of choices, each one a value of its own.
QVariantList choiceList(const QList<Choice>& choices);
// The same for options that are plain labels, each standing for its index.
QVariantList indexedChoiceList(const QStringList& labels);
