/*
 * Publishes gadget properties as list roles and wraps each swap of the held list in the model
 * signals that match the difference. The constructor fixes the role numbers and `propertyOf` maps
 * them back. `replace` chooses the signals and hands longer differences to `replaceInPlace` when
 * that mode is set.
 */
#include "core/view_model/gadget_list_model.h"

GadgetListModel::GadgetListModel(const QMetaObject& gadget, QObject* parent, Replacement replacement)
    : QAbstractListModel(parent), gadget_(gadget), replacement_(replacement)
{
    roleNames_.insert(itemRole, QByteArrayLiteral("item"));
    for (int index = 0; index < gadget_.propertyCount(); ++index) {
        roleNames_.insert(itemRole + 1 + index, gadget_.property(index).name());
    }
}

QMetaProperty GadgetListModel::propertyOf(int role) const
{
    // Role `itemRole + 1` is property 0, while `itemRole` itself gives -1 and so an invalid
    // property.
    const int index = role - itemRole - 1;
    return index >= 0 && index < gadget_.propertyCount() ? gadget_.property(index) : QMetaProperty();
}

void GadgetListModel::replace(const Difference& difference, const std::function<void()>& store)
{
    const int row = difference.row;
    if (difference.removed == 0 && difference.inserted == 0) {
        return;
    }
    if (difference.sameKey) {
        // Stored before the signal, because views read the row again when told it changed.
        store();
        emit dataChanged(index(row), index(row));
    } else if (difference.removed == 0 && difference.inserted == 1) {
        beginInsertRows({}, row, row);
        // `rowCount` reads the held list, so its size may change only between the begin and end
        // calls.
        store();
        endInsertRows();
    } else if (difference.removed == 1 && difference.inserted == 0) {
        beginRemoveRows({}, row, row);
        store();
        endRemoveRows();
    } else if (replacement_ == Replacement::inPlace) {
        replaceInPlace(difference, store);
    } else {
        beginResetModel();
        store();
        endResetModel();
    }
    if (difference.removed != difference.inserted) {
        emit countChanged();
    }
}

void GadgetListModel::replaceInPlace(const Difference& difference, const std::function<void()>& store)
{
    const int row = difference.row;
    const int kept = int(std::min(difference.removed, difference.inserted));
    const int end = row + kept;
    if (difference.inserted > difference.removed) {
        // With row 2, one removed and three inserted, `end` is 3: rows 3 to 4 are inserted and row
        // 2 is told as changed.
        beginInsertRows({}, end, row + int(difference.inserted) - 1);
        store();
        endInsertRows();
    } else if (difference.removed > difference.inserted) {
        beginRemoveRows({}, end, row + int(difference.removed) - 1);
        store();
        endRemoveRows();
    } else {
        store();
    }
    if (kept > 0) {
        emit dataChanged(index(row), index(end - 1));
    }
}
