#pragma once

#include "ovconf/coverlistmodel.h"

class CoverListItemInstrument;

// The instrument kinds that can be dragged onto the raster. GUI thread only.
class InstrumentListModel : public CoverListModel
{
    Q_OBJECT

public:
    enum InstrumentRole {
        IconFileRole = 39,
        MinSizeRole = 40,
        InternalNameRole = 41,
        HorizontalRole = 42,
    };

    explicit InstrumentListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends a copy with its cover and icon loaded from its files; true also when an
    // image does not load.
    bool AddItem(const CoverListItemInstrument& item);

private:
    const CoverListItemInstrument* instrumentAt(const QModelIndex& index) const;
};
