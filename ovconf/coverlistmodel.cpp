/*
 * Serves the records to the views row by row. Reads go through itemAt, which turns an unusable
 * index into null and so into an empty answer, while removals are announced to the views.
 */
#include "ovconf/coverlistmodel.h"

#include "ovconf/coverlistitembase.h"

#include <QIcon>

CoverListModel::CoverListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int CoverListModel::rowCount(const QModelIndex&) const
{
    return int(m_items.size());
}

QVariant CoverListModel::data(const QModelIndex& index, int role) const
{
    const CoverListItemBase* item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return item->getName();
    case Qt::DecorationRole:
        return index.column() == 0 ? item->getIcon() : QIcon();
    case CoverRole:
        return item->getCover();
    default:
        return QVariant();
    }
}

QVariant CoverListModel::headerData(int, Qt::Orientation, int) const
{
    return QStringLiteral("Presetname");
}

void CoverListModel::RemoveAll()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

CoverListItemBase* CoverListModel::itemAt(const QModelIndex& index) const
{
    // A row number means nothing across models, so an index of another model is rejected even when
    // its row would fit.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= m_items.size())
        return nullptr;
    return m_items.at(index.row()).get();
}

void CoverListModel::removeItem(int row)
{
    // The row must lie inside the list; the views are told before the record goes.
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    endRemoveRows();
}
