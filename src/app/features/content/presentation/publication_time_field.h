#pragma once

#include "core/utils/instant.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;

// One date and time of a publication editor (the planned or the actual publish time), shown in
// the device's local time. A pick is made of a day and then an hour and minute in local time
// (seconds zero); clearing leaves no value.
class PublicationTimeField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each publication editor owns its time fields.")
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)

public:
    PublicationTimeField(QString label, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    const QString& label() const { return label_; }
    // "2025-03-07 09:05", or "未设置" without a value.
    QString text() const;
    bool hasValue() const { return value_.has_value(); }
    const std::optional<Instant>& value() const { return value_; }
    void setValue(std::optional<Instant> value);

    // Where the pickers start: the value in local time, or the present moment without one, as
    // { date: "2025-03-07", hour, minute }.
    Q_INVOKABLE QVariantMap pickerStart() const;
    // The picked local day (ISO text) and time; an unreadable day or time changes nothing.
    Q_INVOKABLE void pick(const QString& isoDate, int hour, int minute);
    Q_INVOKABLE void clear();

signals:
    void changed();

private:
    const QString label_;
    std::shared_ptr<Clock> clock_;
    std::optional<Instant> value_;
};
