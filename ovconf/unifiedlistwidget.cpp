/*
 * Shows a cover list and turns its rows into drags. startDrag hands the current index to
 * startCommonDrag, which has createPayload serialise the row by its model's kind and then blocks
 * in QDrag::exec until the drop, with g_drag set meanwhile. A drag that ends as a move makes the
 * main window refresh its instrument list. In a preset list a press is first tested against the
 * shared g_RemoveButtonRect and may become removeCurrentItem instead of a normal press.
 */
#include "ovconf/unifiedlistwidget.h"

#include "ovconf/coverlistmodel.h"
#include "ovconf/instrumentlistmodel.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/presetlistmodel.h"
#include "ovconf/styledpresetitemdelegate.h"

#include <QDataStream>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QSize>

#include <memory>

const QString g_presetMimeType = QStringLiteral("application/x-preset-itemdata");
const QString g_instrumentMimeType = QStringLiteral("application/x-instrument-itemdata");
QRect g_RemoveButtonRect;
QDrag* g_drag = nullptr;

namespace {

// Where the list sits on its page: a press mapped into the page lands in the viewport
// once this is taken off.
const QPoint s_listOffsetOnPage(-11, -51);
const int s_removeCrossMargin = 10;
const int s_instrumentDragAlpha = 180;

bool isPayload(const QMimeData* mime)
{
    return mime && (mime->hasFormat(g_presetMimeType) || mime->hasFormat(g_instrumentMimeType));
}

// The cover is a QImage in the models; a drag carries it as a picture.
QPixmap coverOf(const QModelIndex& index)
{
    const QVariant cover = index.data(CoverListModel::CoverRole);
    if (cover.canConvert<QImage>())
        return QPixmap::fromImage(cover.value<QImage>());
    return cover.value<QPixmap>();
}

// Writes nothing when the model's value does not convert to T. Fields written earlier stay in the
// stream, so the caller must then drop the whole payload.
template <typename T>
bool writeValue(QDataStream& stream, const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    if (!value.canConvert<T>())
        return false;
    stream << value.value<T>();
    return true;
}

} // namespace

bool setDragPixmap(QDrag* drag, QPixmap& picture, QRect rect, int alpha)
{
    // The aspect ratio is kept, so the result can be smaller than rect: a 200x100 picture in a
    // 100x100 rect becomes 100x50, with its hot spot at (50, 25).
    QImage image =
        picture.scaled(rect.width(), rect.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
    // The loop casts each scan line to QRgb, which needs 32-bit pixels. This format is not
    // premultiplied, so the alpha can be replaced without rescaling the colours.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
    }
    const QPixmap result = QPixmap::fromImage(image);
    QDrag* target = drag ? drag : g_drag;
    if (!target)
        return true;
    target->setHotSpot(QPoint(result.width() / 2, result.height() / 2));
    target->setPixmap(result);
    return true;
}

UnifiedListWidget::UnifiedListWidget(QWidget* parent, bool presetList)
    : QListView(parent)
    , m_presetList(presetList)
{
    if (g_App)
        setStyleSheet(g_App->loadStyleSheet(QStringLiteral("/Res/listbox.qss")));
    setMovement(QListView::Free);
    setDragDropMode(QAbstractItemView::DragDrop);
    setAcceptDrops(true);
    setIconSize(QSize(30, 30));
    if (!presetList)
        return;
    // Only preset lists get this far: an instrument list keeps the default delegate and edit
    // triggers and has no remove signal connected.
    setItemDelegate(new StyledPresetItemDelegate(this));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The preset page is not known here by its type; it is recognised by its class name.
    if (parent && parent->inherits("PresetTabWidget"))
        connect(this, SIGNAL(removeCurrentItem()), parent, SLOT(removeCurrentItem()));
}

void UnifiedListWidget::setCurrentGroupName(QString name)
{
    m_currentGroupName = name;
}

QMimeData* UnifiedListWidget::createPayload(const QModelIndex& index, QPixmap* picture, int* alpha) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Set before the first write, because the version governs how each later value, the picture
    // included, is encoded.
    stream.setVersion(QDataStream::Qt_4_8);
    *picture = coverOf(index);
    *alpha = 255;
    stream << *picture;
    // Kind 0 is a preset, kind 1 an instrument. Any other kind leaves the MIME data without a
    // format, and isPayload turns such a drag away.
    const QVariant kind = index.data(CoverListModel::ModelKindRole);
    // The unique_ptr frees the MIME data on the null returns below; release() hands it to the
    // caller on success.
    auto mime = std::make_unique<QMimeData>();
    if (kind == QVariant(0)) {
        if (!index.isValid())
            return mime.release();
        if (!writeValue<QString>(stream, index, PresetListModel::PresetFileRole))
            return nullptr;
        mime->setData(g_presetMimeType, bytes);
    } else if (kind == QVariant(1)) {
        *alpha = s_instrumentDragAlpha;
        if (!writeValue<QString>(stream, index, InstrumentListModel::InternalNameRole))
            return nullptr;
        // The group comes from this widget, not from the model, so setCurrentGroupName must have
        // run before the drag. The stream holds no field names: the order of the writes is the
        // format, and a reader has to follow it exactly.
        stream << m_currentGroupName;
        if (!writeValue<QSize>(stream, index, CoverListModel::CoverSizeRole)
            || !writeValue<QSize>(stream, index, InstrumentListModel::MinSizeRole)
            || !writeValue<bool>(stream, index, InstrumentListModel::HorizontalRole))
            return nullptr;
        mime->setData(g_instrumentMimeType, bytes);
    }
    return mime.release();
}

void UnifiedListWidget::startCommonDrag(const QModelIndex& index)
{
    QPixmap picture;
    int alpha = 255;
    QMimeData* mime = createPayload(index, &picture, &alpha);
    if (!mime)
        return;
    const QSize dragSize = index.data(CoverListModel::CoverSizeRole).toSize();
    auto* drag = new QDrag(this);
    g_drag = drag;
    // The drag takes ownership of the MIME data here, so it is not deleted in this method.
    drag->setMimeData(mime);
    setDragPixmap(drag, picture, QRect(QPoint(0, 0), dragSize), alpha);
    // exec runs a nested event loop, so other events are handled before it returns. A cancelled
    // drag does not return MoveAction and skips the refresh.
    if (drag->exec(Qt::MoveAction) == Qt::MoveAction) {
        MainOvConfWindow* window = configuratorMainWindow();
        if (window)
            window->updateInstrumentList();
    }
    // Reset once the drag is over, so that a later setDragPixmap call with a null drag does not
    // reach this object.
    g_drag = nullptr;
    setMovement(QListView::Snap);
}

// Drags the current row, whatever else is selected. The allowed actions passed in are ignored, as
// startCommonDrag offers a move only.
void UnifiedListWidget::startDrag(Qt::DropActions)
{
    startCommonDrag(currentIndex());
}

void UnifiedListWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget* page = parentWidget();
    if (!m_presetList || !page) {
        QListView::mousePressEvent(event);
        return;
    }
    // Brings the press into the coordinates the delegate drew the cross in: a press at (100, 80)
    // on the page becomes (89, 29).
    const QPoint position = page->mapFromGlobal(event->globalPosition().toPoint()) + s_listOffsetOnPage;
    // The margin makes the cross easier to hit: a 16x16 cross at (200, 10) takes presses from x
    // 190 to 225 and y 0 to 35.
    const QRect cross =
        g_RemoveButtonRect.adjusted(-s_removeCrossMargin, -s_removeCrossMargin, s_removeCrossMargin, s_removeCrossMargin);
    qDebug() << "remove cross" << cross << "press" << position;
    if (cross.contains(position)) {
        // The base class does not see this press, so it neither changes the selection nor starts
        // an edit or a drag.
        emit removeCurrentItem();
        return;
    }
    QListView::mousePressEvent(event);
}

// The base class is not called, so the payload formats alone decide what may enter, not the
// model's own MIME types.
void UnifiedListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (isPayload(event->mimeData()))
        event->acceptProposedAction();
}

void UnifiedListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (isPayload(event->mimeData()))
        event->acceptProposedAction();
}

// Entering a drag sets no state in this class, so leaving has none to undo.
void UnifiedListWidget::dragLeaveEvent(QDragLeaveEvent*)
{
}

// A payload dropped back onto a list completes as a move: the page refreshes and
// nothing is inserted.
void UnifiedListWidget::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    // Must follow acceptProposedAction, which sets the drop action to the proposed one and would
    // overwrite this. The move is what exec returns to startCommonDrag.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// Treats the list as a single column: left acts as up and right as down. At either end, and for
// actions such as Home or Page Down, the current row stays; with 5 rows, moving down from row 4
// fails the test 4 < 4.
QModelIndex UnifiedListWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    viewport()->update();
    const QModelIndex current = currentIndex();
    if (!model())
        return current;
    const int row = current.row();
    switch (action) {
    case MoveUp:
    case MoveLeft:
        if (row > 0)
            return model()->index(row - 1, current.column(), rootIndex());
        break;
    case MoveDown:
    case MoveRight:
        if (row < model()->rowCount(rootIndex()) - 1)
            return model()->index(row + 1, current.column(), rootIndex());
        break;
    default:
        break;
    }
    return current;
}
