/*
 * Takes presets and instruments dropped onto the plug-in's view and lays selectable frames over
 * the instruments the plug-in reports. During a drag, drawSnapWidget works out a free place and
 * keeps it in snapRect; the drop has addInstrument turn that place into raster cells, pass them to
 * the plug-in and let showInstruments build the frames anew. readRasterArray must have filled the
 * cell tables before that, or the drop is refused. Arrays the plug-in hands out are given back to
 * it in the method that asked for them.
 */
#include "ovconf/cinstrumentwidget.h"

#include "ovconf/cmenuwidget.h"
#include "ovconf/instrumentbutton.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"
#include "ovconf/unifiedlistwidget.h"

#include <QDataStream>
#include <QDebug>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>

#include <cmath>

namespace {

const char* const s_snapLabelStyle = "QLabel{ color:rgba(0,0,0,0);background:rgba(255,255,255,200);}";
const QString s_infoInstrument = QStringLiteral("InfoInstrument");
// How a frame surrounds its instrument: offset inside the frame, and how much larger it is.
const QRect s_frameMargin(2, 2, 4, 4);
const double s_minimumShare = 0.9;

// The fields of an instrument payload in stream order; the horizontal flag last.
struct InstrumentPayload
{
    QPixmap picture;
    QString name;
    QString group;
    QSize defaultSize;
    QSize minimumSize;
    bool horizontal = false;
};

// False when the stream broke off or held garbage before the fields were all read.
bool readInstrumentPayload(QDataStream& stream, InstrumentPayload& payload, bool withHorizontal)
{
    stream >> payload.picture >> payload.name >> payload.group >> payload.defaultSize >> payload.minimumSize;
    if (withHorizontal)
        stream >> payload.horizontal;
    return stream.status() == QDataStream::Ok;
}

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

// Reads the slot afresh on each call, so that no method holds on to a view that has been removed;
// null when the slot is empty.
IInstruments* editorView()
{
    return g_pInstruments[IOVHost::ParentInstrumentWidget];
}

} // namespace

CInstrumentWidget::CInstrumentWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (g_Host.SetParentWidget(this, IOVHost::ParentInstrumentWidget)) {
        installEventFilter(this);
        setAcceptDrops(true);
    }
    snapLabel = new QLabel(this);
    snapLabel->setStyleSheet(QString::fromLatin1(s_snapLabelStyle));
    snapLabel->hide();
}

CInstrumentWidget::~CInstrumentWidget()
{
    // A reference, so that the null below clears the global slot itself. The plug-in is removed
    // first, while this widget still exists.
    IInstruments*& plugin = g_pInstruments[IOVHost::ParentInstrumentWidget];
    if (g_App && plugin)
        g_App->RemoveInstruments(plugin);
    plugin = nullptr;
    if (g_Host.GetParentWidgetPtr(IOVHost::ParentInstrumentWidget) == this)
        g_Host.SetParentWidget(nullptr, IOVHost::ParentInstrumentWidget);
}

// Copies one axis into a vector and sums it; the array itself goes back to the plug-in through
// FreeRasterPixelArray. Without an array the sizes stay empty and the total 0, which makes
// convertPixelToRaster refuse. The caller has to make sure that there is a view, as this method
// does not check.
void CInstrumentWidget::readRasterAxis(bool horizontal, std::vector<double>& sizes, double& total)
{
    IInstruments* plugin = editorView();
    double* array = nullptr;
    int count = 0;
    plugin->GetRasterPixelArray(&array, &count, horizontal);
    if (!array)
        qDebug() << (horizontal ? "GetRasterPixelArray width not initialized!"
                                : "GetRasterPixelArray height not initialized!");
    sizes.clear();
    total = 0.0;
    for (int i = 0; array && i < count; ++i) {
        sizes.push_back(array[i]);
        total += array[i];
    }
    if (array)
        plugin->FreeRasterPixelArray(&array);
}

void CInstrumentWidget::readRasterArray()
{
    if (!editorView())
        return;
    readRasterAxis(true, rasterWidths, rasterWidth);
    readRasterAxis(false, rasterHeights, rasterHeight);
}

void CInstrumentWidget::ChangeDestinationWidgetSize()
{
    IInstruments* plugin = editorView();
    if (!plugin)
        return;
    qDebug() << "Change to size: " << size();
    plugin->ChangeDestinationWidgetSize(width(), height());
}

// Cells are taken as equally large, at the mean of each axis. With 10 columns over 800 pixels a
// cell is 80 wide: x = 130 becomes column 2 (1.625 rounded) and a width of 250 becomes 3 columns,
// which snapped gives x = 162 and a width of 240. Both outputs are optional and are null
// rectangles when it returns false.
bool CInstrumentWidget::convertPixelToRaster(QRect pixel, QRect* raster, QRect* snapped) const
{
    if (raster)
        *raster = QRect();
    if (snapped)
        *snapped = QRect();
    // Without a cell table there is no cell size: nothing converts, nothing reaches the plug-in.
    if (rasterWidths.empty() || rasterHeights.empty() || rasterWidth <= 0.0 || rasterHeight <= 0.0)
        return false;
    const double cw = rasterWidth / double(rasterWidths.size());
    const double ch = rasterHeight / double(rasterHeights.size());
    pixel.setLeft(int(std::min(std::max(0.0, double(pixel.left())), rasterWidth)));
    pixel.setTop(int(std::min(std::max(0.0, double(pixel.top())), rasterHeight)));
    pixel.setRight(int(std::min(std::max(0.0, double(pixel.right())), rasterWidth)));
    pixel.setBottom(int(std::min(std::max(0.0, double(pixel.bottom())), rasterHeight)));
    const double x = roundHalfUp(pixel.left() / cw);
    const double y = roundHalfUp(pixel.top() / ch);
    const double w = roundHalfUp(pixel.width() / cw);
    const double h = roundHalfUp(pixel.height() / ch);
    if (raster)
        *raster = QRect(int(x), int(y), int(w), int(h));
    if (snapped)
        *snapped = QRect(int(2 + x * cw), int(2 + y * ch), int(w * cw), int(h * ch));
    return true;
}

QRect CInstrumentWidget::findRect(QRect candidate, QSize minimumSize, QPoint) const
{
    for (const InstrumentButton* frame : frames) {
        const QRect obstacle = frame->getInnerRect();
        if (candidate.intersects(obstacle))
            candidate = SubtrackRect(candidate, obstacle);
    }
    candidate &= rect();
    // A place is good enough from nine tenths of the minimum size: a minimum of 100 x 50 needs at
    // least 90 x 45. An empty result tells the caller that there is no room.
    if (candidate.width() < s_minimumShare * minimumSize.width()
        || candidate.height() < s_minimumShare * minimumSize.height())
        return QRect();
    return candidate;
}

// Cuts a back once beside b and once above or below b, and returns the larger piece, on a tie the
// vertical one. In a large enough widget, a 100 x 100 square at (0, 0) and an equal one at (60,
// 50) leave 61 x 100 on the left against 100 x 51 on top, so the left piece is returned.
QRect CInstrumentWidget::SubtrackRect(const QRect& a, const QRect& b) const
{
    QRect horizontal = a;
    if (a.center().x() < b.center().x())
        horizontal.setRight(a.right() > b.left() ? b.left() : a.right());
    else
        horizontal.setLeft(a.left() < b.right() ? b.right() : a.left());
    horizontal = (horizontal & rect()).normalized();

    QRect vertical;
    // When b reaches past a both above and below, no strip is left on those sides; vertical then
    // stays null with an area of 0.
    if (!(a.top() > b.top() && a.bottom() < b.bottom())) {
        vertical = a;
        if (a.center().y() < b.center().y())
            vertical.setBottom(a.bottom() > b.top() ? b.top() : a.bottom());
        else
            vertical.setTop(a.top() < b.bottom() ? b.bottom() : a.top());
        vertical = (vertical & rect()).normalized();
    }
    const qint64 horizontalArea = qint64(horizontal.width()) * horizontal.height();
    const qint64 verticalArea = qint64(vertical.width()) * vertical.height();
    return horizontalArea > verticalArea ? horizontal : vertical;
}

bool CInstrumentWidget::drawSnapWidget(QDataStream& payload, QPoint position)
{
    InstrumentPayload fields;
    if (!readInstrumentPayload(payload, fields, false)) {
        // An unreadable payload must not leave the place of an earlier move behind for the drop to
        // use.
        snapRect = QRect();
        snapLabel->hide();
        return false;
    }
    QRect candidate(QPoint(0, 0), fields.defaultSize);
    candidate.moveCenter(position);
    snapRect = findRect(candidate, fields.minimumSize, position);
    if (!snapRect.isEmpty()) {
        snapLabel->setGeometry(snapRect);
        // The plug-in's view is made after the label and would cover it.
        snapLabel->raise();
        snapLabel->show();
        return true;
    }
    snapLabel->setGeometry(candidate);
    snapLabel->hide();
    return false;
}

bool CInstrumentWidget::addInstrument(QDataStream& payload)
{
    InstrumentPayload fields;
    if (!readInstrumentPayload(payload, fields, true)) {
        qDebug() << "Instrument payload unreadable";
        return false;
    }
    qDebug().nospace() << "Instrument: " << fields.name << " Group: " << fields.group
                       << "isHorizontal: " << fields.horizontal;
    QRect raster;
    // The place comes from the last drag event, not from the drop position. It is empty when there
    // was no room, and then nothing reaches the plug-in.
    if (snapRect.isEmpty() || !convertPixelToRaster(snapRect, &raster, nullptr))
        return false;
    if (!InstrumentsWrappers::AddInstrument(fields.name, fields.group, fields.horizontal, raster.x(), raster.y(),
                                            raster.width(), raster.height()))
        return false;
    showInstruments(nullptr);
    return true;
}

// Deletes the frames rather than hiding them, so frame pointers from before a call to this or to
// showInstruments must not be used afterwards.
void CInstrumentWidget::hideInstruments()
{
    for (InstrumentButton* frame : frames)
        delete frame;
    frames.clear();
}

void CInstrumentWidget::showInstruments(QWidget* menuWidget)
{
    hideInstruments();
    IInstruments* plugin = editorView();
    if (!plugin)
        return;
    NSInstruments::InstrumentPositionItem* array = nullptr;
    int count = 0;
    plugin->QueryInstrumentPositions(&array, &count, false);
    if (!array)
        return;
    // A null or differently typed widget gives null here; the frames are then built without a
    // connection to a menu.
    auto* menu = qobject_cast<CMenuWidget*>(menuWidget);
    InstrumentButton* focused = nullptr;
    for (int i = 0; i < count; ++i) {
        const NSInstruments::InstrumentPositionItem& entry = array[i];
        if (entry.internalName == s_infoInstrument)
            continue;
        auto* frame = new InstrumentButton(entry.internalName, entry.groupName,
                                           QColor(entry.red, entry.green, entry.blue, entry.alpha), s_frameMargin, this);
        if (menu)
            connect(frame, &InstrumentButton::instrumentSelectionChanged, menu, &CMenuWidget::ShowInstrumentEdit);
        frame->setInstrumentPosition(QRect(entry.pixelX, entry.pixelY, entry.pixelWidth, entry.pixelHeight));
        frame->setInstrumentRasterPosition(QRect(entry.rasterX0, entry.rasterY0, entry.rasterWidth, entry.rasterHeight));
        frame->show();
        if (entry.focus)
            frame->setChecked(true);
        frame->setInstrumentMinSize(QSize(entry.minRasterWidth, entry.minRasterHeight));
        frame->setInstrumentDefaultSize(QSize(entry.defaultRasterWidth, entry.defaultRasterHeight));
        if (entry.focus && !focused)
            focused = frame;
        frames.push_back(frame);
    }
    // The entries must not be read after this. The click below waits until the loop is done, so
    // that whatever it sets off finds the complete list of frames.
    plugin->FreeInstrumentPositions(&array);
    if (focused) {
        focused->click();
        if (MainOvConfWindow* window = configuratorMainWindow())
            window->setActiveGroupName(focused->getGroupName());
    } else if (!frames.empty()) {
        frames.front()->click();
    }
}

// Moves the existing frames instead of building new ones, so their checked state and connections
// stay. Entries and frames are matched by group and name together; a frame without an entry keeps
// its old place.
void CInstrumentWidget::updateInstrumentPositions()
{
    IInstruments* plugin = editorView();
    if (!plugin)
        return;
    NSInstruments::InstrumentPositionItem* array = nullptr;
    int count = 0;
    plugin->QueryInstrumentPositions(&array, &count, true);
    if (!array)
        return;
    for (int i = 0; i < count; ++i) {
        const NSInstruments::InstrumentPositionItem& entry = array[i];
        for (InstrumentButton* frame : frames) {
            if (frame->getGroupName() != entry.groupName || frame->getInstrumentName() != entry.internalName)
                continue;
            frame->setInstrumentPosition(QRect(entry.pixelX, entry.pixelY, entry.pixelWidth, entry.pixelHeight));
            frame->setInstrumentRasterPosition(
                QRect(entry.rasterX0, entry.rasterY0, entry.rasterWidth, entry.rasterHeight));
        }
    }
    plugin->FreeInstrumentPositions(&array);
}

// The frame is told apart from the others by group and name, and hidden frames do not block.
// Touching is allowed: columns 0 to 1 and a neighbour starting at column 2 do not intersect.
bool CInstrumentWidget::isOverlappingRaster(InstrumentButton* frame, const QRect& raster) const
{
    for (const InstrumentButton* other : frames) {
        if (other->isHidden())
            continue;
        const bool same =
            other->getGroupName() == frame->getGroupName() && other->getInstrumentName() == frame->getInstrumentName();
        if (!same && raster.intersects(other->getRasterRect()))
            return true;
    }
    return false;
}

bool CInstrumentWidget::isInstrumentMinSize(InstrumentButton*, const QRect& raster) const
{
    return (raster.width() <= 1 || raster.height() <= 1) && !frames.empty();
}

// True only when a checked frame was found; clicking the first frame as a substitute still returns
// false.
bool CInstrumentWidget::ensureLastSelected()
{
    for (InstrumentButton* frame : frames) {
        if (frame->isChecked()) {
            frame->click();
            return true;
        }
    }
    if (!frames.empty())
        frames.front()->click();
    return false;
}

// A sole frame is the target even when it is not checked. Among several it is the first checked
// one, and with none checked nothing is removed.
bool CInstrumentWidget::removeInstrument()
{
    InstrumentButton* target = frames.size() == 1 ? frames.front() : nullptr;
    for (InstrumentButton* frame : frames) {
        if (frame->isChecked()) {
            target = frame;
            break;
        }
    }
    if (!target)
        return false;
    return InstrumentsWrappers::RemoveInstrument(target->getInstrumentName(), target->getGroupName());
}

bool CInstrumentWidget::removeInstrumentSlot(bool)
{
    return removeInstrument();
}

bool CInstrumentWidget::isDefaultPreset() const
{
    return InstrumentsWrappers::isDefaultPreset();
}

// The constructor installs this on the widget itself; false lets the events go on to their normal
// handlers.
bool CInstrumentWidget::eventFilter(QObject*, QEvent*)
{
    return false;
}

void CInstrumentWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

void CInstrumentWidget::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime->hasFormat(g_presetMimeType)) {
        event->acceptProposedAction();
        return;
    }
    if (!mime->hasFormat(g_instrumentMimeType))
        return;
    snapLabel->show();
    QByteArray bytes = mime->data(g_instrumentMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    // The result is left aside: Qt sends drag moves only to a widget that accepted the enter
    // event, so entering over an occupied spot has to be accepted too, for a free one to be found
    // later.
    drawSnapWidget(stream, event->position().toPoint());
    event->acceptProposedAction();
}

void CInstrumentWidget::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime->hasFormat(g_presetMimeType)) {
        event->acceptProposedAction();
        return;
    }
    if (!mime->hasFormat(g_instrumentMimeType)) {
        event->ignore();
        return;
    }
    QByteArray bytes = mime->data(g_instrumentMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    if (!drawSnapWidget(stream, event->position().toPoint())) {
        // Without a free place a drop is refused here, but later moves of the same drag can still
        // find one.
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CInstrumentWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    snapLabel->hide();
    snapRect = QRect();
}

bool CInstrumentWidget::dropPreset(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    QPixmap picture;
    QString presetFile;
    // The picture is not used, but it has to be read to reach the file name behind it.
    stream >> picture >> presetFile;
    if (stream.status() != QDataStream::Ok) {
        qDebug() << "Preset payload unreadable";
        return false;
    }
    if (g_App)
        g_App->LoadPreset(presetFile);
    return true;
}

bool CInstrumentWidget::dropInstrument(const QByteArray& bytes)
{
    snapLabel->hide();
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    const bool added = addInstrument(stream);
    // Each place is found by the drag moves of one drag.
    snapRect = QRect();
    return added;
}

void CInstrumentWidget::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const bool accepted = mime->hasFormat(g_presetMimeType) ? dropPreset(mime->data(g_presetMimeType))
        : mime->hasFormat(g_instrumentMimeType)             ? dropInstrument(mime->data(g_instrumentMimeType))
                                                            : false;
    if (!accepted) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Has to follow acceptProposedAction, which sets the drop action to the proposed one.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
