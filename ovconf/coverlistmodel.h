#pragma once

#include <QAbstractListModel>
#include <QList>

class CoverListItemBase;

// The rows of a list and its cover flow: records in the order they were added, owned
// by the model. GUI thread only.
class CoverListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The roles above Qt::UserRole that the views, the delegate and the drag source read;
    // their values are fixed. The concrete models add the roles 39 to 42.
    enum Role {
        CoverRole = Qt::UserRole + 2,
        CoverSizeRole = Qt::UserRole + 5,
        // 0 for the preset model, 1 for the instrument model, on every index.
        ModelKindRole = Qt::UserRole + 6,
    };

    explicit CoverListModel(QObject* parent = nullptr);
    ~CoverListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display name and the record's icon; the concrete models answer the other roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Deletes every record and resets the views.
    void RemoveAll();

protected:
    // Appends without telling the views: the pages fill a model right after RemoveAll,
    // and the reset's relayout picks the rows up.
    void appendItem(CoverListItemBase* item);
    // The record of a valid index inside the rows; null otherwise.
    CoverListItemBase* itemAt(const QModelIndex& index) const;
    // Removes one row, announced to the views, and deletes its record.
    void removeItem(int row);

private:
    QList<CoverListItemBase*> m_items;
};
