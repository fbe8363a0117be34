#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>

// A list of values of one Q_GADGET type as QML's views read it: the role `item` holds the whole
// value, and every property of the gadget is a role of its own name. Each new list reaches the
// views as the narrowest change that is true: none when it equals the held one; one row changed,
// inserted or removed when that is all that differs (a changed row keeps its key); otherwise a
// reset, or with `Replacement::inPlace` the rows in between told as changed where both lists have
// one and as inserted or removed past that. It never edits a row by itself: its owner hands it
// whole lists.
class GadgetListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    // For a view that is not always bound to the model but sizes itself by it.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int itemRole = Qt::UserRole;

    // A view rebuilds every delegate on a reset; told in place, it keeps the delegates it has and
    // hands them their new rows. In place suits views whose delegates keep nothing of a row beyond
    // what they read from it.
    enum class Replacement { reset, inPlace };

    QHash<int, QByteArray> roleNames() const override { return roleNames_; }
    int count() const { return rowCount(); }
    int rowCount(const QModelIndex& parent = {}) const final { return parent.isValid() ? 0 : int(size()); }
    QVariant data(const QModelIndex& index, int role) const final
    {
        return index.isValid() && index.row() < size() ? roleAt(index.row(), role) : QVariant();
    }

signals:
    void countChanged();

protected:
    // What differs between the held list and the next one: from `row` on, `removed` rows of the held
    // list stand where the next one has `inserted` rows; the rows after them are equal again.
    struct Difference {
        int row = 0;
        qsizetype removed = 0;
        qsizetype inserted = 0;
        // Only for one removed and one inserted row: both have the same key.
        bool sameKey = false;
    };

    GadgetListModel(const QMetaObject& gadget, QObject* parent, Replacement replacement);

    virtual qsizetype size() const = 0;
    // What the role of a row within the size reads.
    virtual QVariant roleAt(qsizetype row, int role) const = 0;

    // The rows equal at the start and at the end of both lists bound what differs. `equalAt(held,
    // next)` compares a held row with a next one; `sameKeyAt` tells whether they have the same key.
    template <typename EqualAt, typename SameKeyAt>
    static Difference differenceOf(qsizetype heldCount, qsizetype nextCount, EqualAt equalAt, SameKeyAt sameKeyAt)
    {
        const qsizetype shorter = std::min(heldCount, nextCount);
        qsizetype head = 0;
        while (head < shorter && equalAt(head, head)) {
            ++head;
        }
        qsizetype tail = 0;
        while (tail < shorter - head && equalAt(heldCount - 1 - tail, nextCount - 1 - tail)) {
            ++tail;
        }
        Difference difference{int(head), heldCount - head - tail, nextCount - head - tail};
        difference.sameKey = difference.removed == 1 && difference.inserted == 1 && sameKeyAt(head, head);
        return difference;
    }

    // What the role of a row holding `value` reads.
    template <typename Gadget>
    QVariant roleOf(const Gadget& value, int role) const
    {
        if (role == itemRole) {
            return QVariant::fromValue(value);
        }
        const QMetaProperty property = propertyOf(role);
        return property.isValid() ? property.readOnGadget(&value) : QVariant();
    }

    // The property the role reads; an invalid one for `itemRole` and unknown roles.
    QMetaProperty propertyOf(int role) const;
    // Runs `store`, which replaces the held list, between the change signals the difference calls for.
    void replace(const Difference& difference, const std::function<void()>& store);

private:
    void replaceInPlace(const Difference& difference, const std::function<void()>& store);

    const QMetaObject& gadget_;
    QHash<int, QByteArray> roleNames_;
    Replacement replacement_;
};

// The model over one gadget type, which compares its values with `==`.
template <typename Gadget>
class GadgetList final : public GadgetListModel {
public:
    // What identifies a row across lists: by default the gadget's `id`.
    using KeyOf = QString (*)(const Gadget&);

    explicit GadgetList(QObject* parent, KeyOf keyOf = [](const Gadget& value) { return value.id; },
                        Replacement replacement = Replacement::reset)
        : GadgetListModel(Gadget::staticMetaObject, parent, replacement), keyOf_(keyOf)
    {
    }

    const QList<Gadget>& items() const { return items_; }

    void show(QList<Gadget> next)
    {
        const Difference difference = differenceTo(next);
        replace(difference, [this, &next] { items_ = std::move(next); });
    }

protected:
    qsizetype size() const override { return items_.size(); }
    QVariant roleAt(qsizetype row, int role) const override { return roleOf(items_.at(row), role); }

private:
    Difference differenceTo(const QList<Gadget>& next) const
    {
        return differenceOf(
            items_.size(), next.size(), [&](qsizetype held, qsizetype row) { return items_.at(held) == next.at(row); },
            [&](qsizetype held, qsizetype row) { return keyOf_(items_.at(held)) == keyOf_(next.at(row)); });
    }

    QList<Gadget> items_;
    KeyOf keyOf_;
};
