/*
 * Answers a view's questions about the draggable instrument kinds: the instrument roles are read
 * from the typed item, and the other roles fall through to the base list model. AddItem fills the
 * list with heap copies, so the caller's item may go away afterwards.
 */
#include "ovconf/instrumentlistmodel.h"

#include "ovconf/coverlistiteminstrument.h"
#include "ovconf/ovconfapp.h"

InstrumentListModel::InstrumentListModel(QObject* parent)
    : CoverListModel(parent)
{
}

const CoverListItemInstrument* InstrumentListModel::instrumentAt(const QModelIndex& index) const
{
    // The cast is unchecked, so whatever is appended to this model must be a
    // CoverListItemInstrument. A null item stays null, which data() tests for.
    return static_cast<const CoverListItemInstrument*>(itemAt(index));
}

QVariant InstrumentListModel::data(const QModelIndex& index, int role) const
{
    // Answered before the index is looked at, so an invalid index gets 1 too.
    if (role == ModelKindRole)
        return 1;
    const CoverListItemInstrument* instrument = instrumentAt(index);
    if (!instrument)
        return QVariant();
    switch (role) {
    case CoverSizeRole:
        return instrument->getDefaultSize();
    case IconFileRole:
        return instrument->getInstrumentIconFileName();
    case MinSizeRole:
        return instrument->getInstrumentMinSize();
    case InternalNameRole:
        return instrument->getInstrumentInternalName();
    case HorizontalRole:
        return instrument->getInstrumentHorizontal();
    default:
        return CoverListModel::data(index, role);
    }
}

Qt::DropActions InstrumentListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags InstrumentListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

bool InstrumentListModel::AddItem(const CoverListItemInstrument& item)
{
    auto* copy = new CoverListItemInstrument(item);
    // Without the application object the item is still appended, only without pictures.
    if (g_App) {
        copy->setCover(g_App->loadRessourceImage(copy->getInstrumentPreviewFileName()));
        copy->setIcon(g_App->loadRessourceIcon(copy->getInstrumentIconFileName()));
    }
    appendItem(copy);
    return true;
}
