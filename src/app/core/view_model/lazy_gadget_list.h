#pragma once

#include "core/view_model/gadget_list_model.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// A gadget list model whose rows are made from source values only when they are needed: when a
// view reads one, or when a new list is compared with the held one, which stops at the first row
// that differs from either end. Each row is made once. It suits long lists of which a view shows a
// few rows. New lists reach the views as GadgetList's do, compared row by row with `==`.
template <typename Gadget, typename Source>
class LazyGadgetList final : public GadgetListModel {
public:
    using MakeRow = std::function<Gadget(const Source&)>;
    using KeyOf = QString (*)(const Gadget&);

    explicit LazyGadgetList(QObject* parent, KeyOf keyOf = [](const Gadget& value) { return value.id; })
        : GadgetListModel(Gadget::staticMetaObject, parent, Replacement::reset), keyOf_(keyOf)
    {
    }

    // Every row, made now.
    QList<Gadget> items() const
    {
        QList<Gadget> all;
        all.reserve(rows_.size());
        for (qsizetype row = 0; row < rows_.size(); ++row) {
            all << rows_.at(row);
        }
        return all;
    }

    void show(QList<Source> sources, MakeRow makeRow)
    {
        Rows next(std::move(sources), std::move(makeRow));
        const Difference difference = differenceOf(
            rows_.size(), next.size(), [&](qsizetype held, qsizetype row) { return rows_.at(held) == next.at(row); },
            [&](qsizetype held, qsizetype row) { return keyOf_(rows_.at(held)) == keyOf_(next.at(row)); });
        replace(difference, [this, &next] { rows_ = std::move(next); });
    }

protected:
    qsizetype size() const override { return rows_.size(); }
    QVariant roleAt(qsizetype row, int role) const override { return roleOf(rows_.at(row), role); }

private:
    // Sources with the rows made of them so far.
    class Rows {
    public:
        Rows() = default;
        Rows(QList<Source> sources, MakeRow makeRow)
            : sources_(std::move(sources)), makeRow_(std::move(makeRow)), made_(sources_.size())
        {
        }

        qsizetype size() const { return sources_.size(); }

        const Gadget& at(qsizetype row) const
        {
            std::optional<Gadget>& made = made_[row];
            if (!made) {
                made = makeRow_(sources_.at(row));
            }
            return *made;
        }

    private:
        QList<Source> sources_;
        MakeRow makeRow_;
        mutable QList<std::optional<Gadget>> made_;
    };

    Rows rows_;
    KeyOf keyOf_;
};
