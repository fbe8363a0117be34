#pragma once

#include <QList>
#include <QVariant>
#include <QVariantList>

// A list of value types (Q_GADGET records) as QML reads it.
template <typename Value>
QVariantList toVariantList(const QList<Value>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const Value& value : values) {
        list << QVariant::fromValue(value);
    }
    return list;
}
