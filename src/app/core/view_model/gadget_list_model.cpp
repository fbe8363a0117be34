#include "core/view_model/gadget_list_model.h"

GadgetListModel::GadgetListModel(const QMetaObject& gadget, QObject* parent)
    : QAbstractListModel(parent), gadget_(gadget)
{
    roleNames_.insert(itemRole, QByteArrayLiteral("item"));
    for (int index = 0; index < gadget_.propertyCount(); ++index) {
        roleNames_.insert(itemRole + 1 + index, gadget_.property(index).name());
    }
}

QMetaProperty GadgetListModel::propertyOf(int role) const
{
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
        store();
        emit dataChanged(index(row), index(row));
    } else if (difference.removed == 0 && difference.inserted == 1) {
        beginInsertRows({}, row, row);
        store();
        endInsertRows();
    } else if (difference.removed == 1 && difference.inserted == 0) {
        beginRemoveRows({}, row, row);
        store();
        endRemoveRows();
    } else {
        beginResetModel();
        store();
        endResetModel();
    }
}
