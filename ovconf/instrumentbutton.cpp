#include "ovconf/instrumentbutton.h"

#include "ovconf/cinstrumentwidget.h"
#include "ovconf/instrumentswrappers.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/myclosebutton.h"
#include "ovconf/ovconfapp.h"

#include <QDebug>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

const char* const s_closeButtonStyle =
    "QPushButton{background-color:rgba(255,255,255,40%);border-radius:5px;color:rgba(255,255,255,255);"
    "font-size:8px;font-weight:bold;}";
const QSize s_closeButtonSize(12, 12);
// Squared distance to a corner, and distance to an edge, that still grab it.
const int s_cornerReachSquared = 36;
const int s_edgeReach = 6;
const qreal s_penWidth = 3.0;
const qreal s_cornerRadius = 5.0;
const QColor s_invalidColor(255, 50, 50, 255);
const QColor s_invalidFill(255, 50, 50, 120);
// keep bits of verifyInstrumentRect
const int s_keepWidth = 1;
const int s_keepHeight = 2;

int absS(const QPoint& a, const QPoint& b)
{
    const QPoint d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

struct ZoneCursor
{
    InstrumentButton::enMouseBehavior behavior;
    Qt::CursorShape cursor;
};

const ZoneCursor s_zoneCursors[] = {
    {InstrumentButton::None, Qt::ArrowCursor},
    {InstrumentButton::TopLeft, Qt::SizeFDiagCursor},
    {InstrumentButton::Top, Qt::SizeVerCursor},
    {InstrumentButton::TopRight, Qt::SizeBDiagCursor},
    {InstrumentButton::Right, Qt::SizeHorCursor},
    {InstrumentButton::BottomRight, Qt::SizeFDiagCursor},
    {InstrumentButton::Bottom, Qt::SizeVerCursor},
    {InstrumentButton::BottomLeft, Qt::SizeBDiagCursor},
    {InstrumentButton::Left, Qt::SizeHorCursor},
    {InstrumentButton::Move, Qt::SizeAllCursor},
    {InstrumentButton::OnCloseButton, Qt::ArrowCursor},
};

} // namespace

InstrumentButton::InstrumentButton(const QString& instrumentName, const QString& groupName, const QColor& color,
                                   const QRect& margin, CInstrumentWidget* editor)
    : QRadioButton(instrumentName, editor)
    , instrumentName(instrumentName)
    , groupName(groupName)
    , groupColor(color)
    , editor(editor)
    , margin(margin)
{
    if (g_App)
        setStyleSheet(g_App->loadStyleSheet(QStringLiteral("/Res/instrumentbutton.qss")));
    connect(this, &QAbstractButton::clicked, this, &InstrumentButton::onButtonDown);
    if (MainOvConfWindow* window = configuratorMainWindow())
        connect(this, &InstrumentButton::doubleClicked, window, &MainOvConfWindow::setInstrumentEditTab);
    connect(this, &QAbstractButton::toggled, this, &InstrumentButton::onToggle);
    setMouseTracking(true);
    closeButton = new MyCloseButton(QStringLiteral("X"), editor);
    closeButton->resize(s_closeButtonSize);
    closeButton->setStyleSheet(QString::fromLatin1(s_closeButtonStyle));
    placeCloseButton();
    closeButton->hide();
}

InstrumentButton::~InstrumentButton()
{
    delete closeButton;
}

void InstrumentButton::setInstrumentPosition(const QRect& instrument)
{
    move(instrument.left() - margin.left(), instrument.top() - margin.top());
    resize(instrument.width() + margin.width(), instrument.height() + margin.height());
}

QRect InstrumentButton::getInnerRect() const
{
    return frameGeometry();
}

QRect InstrumentButton::mapToGlobal(const QRect& r) const
{
    return QRect(QWidget::mapToGlobal(r.topLeft()), r.size());
}

QRect InstrumentButton::mapFromGlobalToParent(const QRect& r) const
{
    return QRect(mapToParent(mapFromGlobal(r.topLeft())), r.size());
}

bool InstrumentButton::convertPixelToRaster(QRect pixel, QRect* raster, QRect* snapped) const
{
    if (!editor)
        return true;
    return editor->convertPixelToRaster(pixel, raster, snapped);
}

InstrumentButton::enMouseBehavior InstrumentButton::findMouseBehavior(const QPoint& p) const
{
    if (closeButton && !closeButton->isHidden()
        && QRect(closeButton->mapToGlobal(QPoint(0, 0)), closeButton->size()).contains(p)) {
        qDebug() << "found";
        return OnCloseButton;
    }
    const QRect frame = mapToGlobal(rect());
    const QPoint tl = frame.topLeft();
    const QPoint tr = frame.topRight();
    const QPoint br = frame.bottomRight();
    const QPoint bl = frame.bottomLeft();
    if (absS(tl, p) < s_cornerReachSquared)
        return TopLeft;
    if (absS(tr, p) < s_cornerReachSquared)
        return TopRight;
    if (absS(br, p) < s_cornerReachSquared)
        return BottomRight;
    if (absS(bl, p) < s_cornerReachSquared)
        return BottomLeft;
    if (qAbs(tl.x() - p.x()) < s_edgeReach)
        return Left;
    if (qAbs(tr.x() - p.x()) < s_edgeReach)
        return Right;
    if (qAbs(tl.y() - p.y()) < s_edgeReach)
        return Top;
    if (qAbs(bl.y() - p.y()) < s_edgeReach)
        return Bottom;
    if (p.x() > tl.x() && p.x() < br.x() && p.y() > tl.y() && p.y() < br.y())
        return Move;
    return None;
}

void InstrumentButton::setMouseCursor(enMouseBehavior behavior)
{
    for (const ZoneCursor& zone : s_zoneCursors) {
        if (zone.behavior == behavior) {
            setCursor(zone.cursor);
            return;
        }
    }
    setCursor(Qt::ArrowCursor);
}

void InstrumentButton::moveInstrument(const QPoint& p)
{
    QRect r = pressRect;
    int keep = 0;
    switch (mouseBehavior) {
    case TopLeft:
        r.setTopLeft(p);
        break;
    case Top:
        r.setTop(p.y());
        break;
    case TopRight:
        r.setTopRight(p);
        break;
    case Right:
        r.setRight(p.x());
        break;
    case BottomRight:
        r.setBottomRight(p);
        break;
    case Bottom:
        r.setBottom(p.y());
        break;
    case BottomLeft:
        r.setBottomLeft(p);
        break;
    case Left:
        r.setLeft(p.x());
        break;
    case Move:
        r.moveCenter(pressRect.center() + (p - pressPoint));
        keep = s_keepWidth | s_keepHeight;
        break;
    default:
        break;
    }
    r = verifyInstrumentRect(mapFromGlobalToParent(r), pressRect, keep);
    setGeometry(r);
    // The close button sits on the frame, also while it is held.
    placeCloseButton();
    QRect raster;
    const bool converted = convertPixelToRaster(r, &raster, nullptr);
    const bool valid = converted && editor && !editor->isOverlappingRaster(this, raster)
        && !editor->isInstrumentMinSize(this, raster);
    setIsValidRect(valid);
    setProperty("propertyIsValidRect", valid);
    update();
}

QRect InstrumentButton::verifyInstrumentRect(const QRect& r, const QRect& pressRect, int keep) const
{
    QRect s;
    convertPixelToRaster(r, nullptr, &s);
    if (!editor)
        return s;
    const QRect bounds = editor->rect();
    if (keep & s_keepWidth) {
        const int width = pressRect.width();
        s.setWidth(width);
        if (s.right() > bounds.right()) {
            s.setLeft(bounds.right() - width);
            s.setWidth(width);
            convertPixelToRaster(s, nullptr, &s);
        }
    }
    if (keep & s_keepHeight) {
        const int height = pressRect.height();
        s.setHeight(height);
        if (s.bottom() > bounds.bottom()) {
            s.setTop(bounds.bottom() - height);
            s.setHeight(height);
            convertPixelToRaster(s, nullptr, &s);
        }
    }
    return s;
}

void InstrumentButton::updateInstrumentSize()
{
    QRect raster;
    const bool converted = convertPixelToRaster(geometry(), &raster, nullptr);
    const bool accepted = converted && isValidRect
        && InstrumentsWrappers::UpdateInstrumentSize(instrumentName, groupName, raster.x(), raster.y(),
                                                     raster.width(), raster.height());
    if (accepted && editor) {
        editor->updateInstrumentPositions();
    } else if (!accepted) {
        setGeometry(mapFromGlobalToParent(pressRect));
        setIsValidRect(true);
        setProperty("propertyIsValidRect", true);
        update();
    }
    placeCloseButton();
}

void InstrumentButton::onButtonDown()
{
    QString name = instrumentName;
    QString group = groupName;
    if (InstrumentsWrappers::SetSelectedInstrument(&name, &group))
        emit instrumentSelectionChanged();
    closeButton->show();
}

void InstrumentButton::onToggle(bool checked)
{
    if (!checked) {
        closeButton->hide();
        return;
    }
    placeCloseButton();
    closeButton->show();
}

void InstrumentButton::placeCloseButton()
{
    const QRect frame = geometry();
    closeButton->move(int(frame.right() - closeButton->width() - closeButtonOffset.x()),
                      int(frame.top() + closeButtonOffset.y()));
    closeButton->raise();
}

void InstrumentButton::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        setChecked(true);
        const QPoint global = event->globalPosition().toPoint();
        mouseBehavior = findMouseBehavior(global);
        pressPoint = global;
        pressRect = mapToGlobal(rect());
    }
    QRadioButton::mousePressEvent(event);
}

void InstrumentButton::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (mouseBehavior != None)
        moveInstrument(global);
    else
        setMouseCursor(findMouseBehavior(global));
    QRadioButton::mouseMoveEvent(event);
}

void InstrumentButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (mouseBehavior != None)
        updateInstrumentSize();
    mouseBehavior = None;
    QRadioButton::mouseReleaseEvent(event);
    if (editor)
        editor->ensureLastSelected();
}

void InstrumentButton::mouseDoubleClickEvent(QMouseEvent*)
{
    emit doubleClicked();
}

void InstrumentButton::keyPressEvent(QKeyEvent* event)
{
    QRadioButton::keyPressEvent(event);
}

bool InstrumentButton::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void InstrumentButton::nextCheckState()
{
    setChecked(true);
}

void InstrumentButton::paintEvent(QPaintEvent* event)
{
    QRadioButton::paintEvent(event);
    if (!isChecked())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal half = s_penWidth / 2;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    QPen pen(Qt::SolidPattern, s_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (isValidRect) {
        QLinearGradient gradient(0, 0, outline.width(), outline.height());
        gradient.setColorAt(0.0, groupColor.lighter(200));
        gradient.setColorAt(0.2, groupColor.lighter(120));
        gradient.setColorAt(0.8, groupColor);
        gradient.setColorAt(1.0, groupColor.darker(160));
        pen.setBrush(gradient);
    } else {
        painter.fillRect(rect(), s_invalidFill);
        pen.setColor(s_invalidColor);
    }
    painter.setPen(pen);
    painter.drawRoundedRect(outline, s_cornerRadius, s_cornerRadius);
}
