#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The state of a month calendar for the date picker: the shown month, the selected day and the
// days that may be chosen. Dates cross to QML as ISO texts ("2026-03-05"), never as JS dates, which
// shift the day west of UTC. The selection always lies within the allowed range: a date outside it
// (a task from elsewhere) opens on the nearest allowed day.
class MonthCalendar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString minimumDate READ minimumDate WRITE setMinimumDate NOTIFY changed)
    Q_PROPERTY(QString maximumDate READ maximumDate WRITE setMaximumDate NOTIFY changed)
    Q_PROPERTY(QString selectedDate READ selectedDate WRITE setSelectedDate NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(bool canShowPreviousMonth READ canShowPreviousMonth NOTIFY changed)
    Q_PROPERTY(bool canShowNextMonth READ canShowNextMonth NOTIFY changed)
    // Six weeks from the Monday on or before the 1st: { day, date, inMonth, selectable, selected }.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)

public:
    using QObject::QObject;

    QString minimumDate() const { return minimum_.toString(Qt::ISODate); }
    QString maximumDate() const { return maximum_.toString(Qt::ISODate); }
    QString selectedDate() const { return selected_.toString(Qt::ISODate); }
    void setMinimumDate(const QString& date);
    void setMaximumDate(const QString& date);
    // Selects the day and shows its month; an unreadable text changes nothing.
    void setSelectedDate(const QString& date);

    QDate selected() const { return selected_; }
    QDate shownMonth() const { return shownMonth_; }
    QString monthTitle() const;
    bool canShowPreviousMonth() const { return shownMonth_ > QDate(minimum_.year(), minimum_.month(), 1); }
    bool canShowNextMonth() const { return shownMonth_ < QDate(maximum_.year(), maximum_.month(), 1); }
    QVariantList cells() const;

    Q_INVOKABLE void showPreviousMonth();
    Q_INVOKABLE void showNextMonth();
    // Moves the selection by that many days (arrow keys), staying within the range.
    Q_INVOKABLE void moveSelection(int days);

signals:
    void changed();

private:
    void select(QDate date);
    void showMonth(QDate month);
    QDate clamped(QDate date) const;

    QDate minimum_{2000, 1, 1};
    QDate maximum_{2100, 12, 31};
    QDate selected_ = minimum_;
    QDate shownMonth_{selected_.year(), selected_.month(), 1};
};
