/*
 * Holds an optional instant and hands it out as display text and as local-time parts for the
 * pickers. Both pick and clear go through setValue, the one place that changes the value and
 * announces it.
 */
#include "features/content/presentation/publication_time_field.h"

#include "core/platform/clock.h"
#include "features/content/presentation/content_date_format.h"

#include <QDate>
#include <QTime>

PublicationTimeField::PublicationTimeField(QString label, std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), label_(std::move(label)), clock_(std::move(clock))
{
}

QString PublicationTimeField::text() const
{
    return value_ ? formatContentDateTime(instant::toUtcDateTime(*value_)) : QStringLiteral("未设置");
}

void PublicationTimeField::setValue(std::optional<Instant> value)
{
    // Setting an equal value stays silent, so bindings are not evaluated again for nothing.
    if (value != value_) {
        value_ = value;
        emit changed();
    }
}

QVariantMap PublicationTimeField::pickerStart() const
{
    const QDateTime start = instant::toUtcDateTime(value_.value_or(clock_->now())).toLocalTime();
    return {{QStringLiteral("date"), start.date().toString(Qt::ISODate)},
            {QStringLiteral("hour"), start.time().hour()},
            {QStringLiteral("minute"), start.time().minute()}};
}

void PublicationTimeField::pick(const QString& isoDate, int hour, int minute)
{
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    // Parts out of range give an invalid time, for example hour 24, and the old value then stays.
    const QTime time(hour, minute);
    if (day.isValid() && time.isValid()) {
        setValue(instant::fromDateTime(QDateTime(day, time, Qt::LocalTime)));
    }
}

void PublicationTimeField::clear()
{
    setValue(std::nullopt);
}
