#pragma once

#include <QStyledItemDelegate>

// The preset list's delegate: the loaded preset in bold white with its logo, and the
// remove cross at the right end of the selected row. Creating one makes the name editor
// the program-wide editor of text values.
class StyledPresetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StyledPresetItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
