#pragma once

#include <QAbstractListModel>
#include <QList>

#include <memory>

class CoverListItemBase;

// The rows of a list and its cover flow: records in the order they were added, owned
// by the model. GUI thread only.
class CoverListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The roles of their own that the views, the delegate and the drag source read. Their
    // values are fixed, and lie below Qt::UserRole: they are the stored numbers of the
    // original user roles, 32 and up. The concrete models add the roles 39 to 42.
    enum Role {
        CoverRole = 34,
        CoverSizeRole = 37,
        // 0 for the preset model, 1 for the instrument model, on every index.
        ModelKindRole = 38,
    };

    explicit CoverListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display name and the record's icon; the concrete models answer the other roles.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Deletes every record and resets the views.
    void RemoveAll();

protected:
    // Takes the record and appends it without telling the views: the pages fill a model
    // right after RemoveAll, and the reset's relayout picks the rows up. The records have
    // no virtual destructor, so each is kept with the deleter of its own class.
    template <typename Item>
    void appendItem(Item* item)
    {
        if (item)
            m_items.append(std::shared_ptr<CoverListItemBase>(item));
    }
    // The record of a valid index inside the rows; null otherwise.
    CoverListItemBase* itemAt(const QModelIndex& index) const;
    // Removes one row, announced to the views, and deletes its record.
    void removeItem(int row);

private:
    QList<std::shared_ptr<CoverListItemBase>> m_items;
};
