/*
 * Paints a slider's title line, track, marker and scale, and turns a screen x back into a position
 * on the track. Painting and position lookup share getLineX0 and getLineWidth, so both work on the
 * same track. Subclasses supply the scale through getMarkerCount and getMarkerText, which are
 * asked again at each paint.
 */
#include "valueslidercontent.h"

#include "application/debug.h"
#include "menubase/menuframe.h"
#include "view/fastfont.h"

#include <QPainter>

namespace {

constexpr int MarkerRadius = 5;
// Ticks start 20 pixels above the track and are 10 long, so they end 10 above it, clear of the
// marker's radius of 5.
constexpr int TickRise = 20;
constexpr int TickLength = 10;
constexpr int MarkerTextWidth = 100;

} // namespace

// The height is that of two menu buttons and does not stretch; without a menu frame it is 0.
ValueSliderContent::ValueSliderContent(Widget* slider, const QString& title)
    : Widget(0, 0, 0, g_menuFrame ? 2 * g_menuFrame->getButtonHeight() : 0, slider)
    , title(title)
{
    TRACE_FUNCTION();
    setVerticalSizePolicy(SizePolicyFixed);
}

ValueSliderContent::~ValueSliderContent() = default;

QString ValueSliderContent::getTitleLine() const
{
    TRACE_FUNCTION();
    return title + QLatin1Char(' ') + valueText;
}

void ValueSliderContent::setProMillValue(int value)
{
    TRACE_FUNCTION();
    proMillValue = value;
    repaint();
}

int ValueSliderContent::getProMillValueByPosition(int x)
{
    TRACE_FUNCTION();
    const qint64 length = getLineWidth();
    if (length <= 0)
        return 0;
    // Held to the track before scaling: on a track from 100 to 700, x = 250 gives 150 * 1000 / 600
    // = 250, and x = 50 gives 0.
    const qint64 d = qBound<qint64>(0, qint64(x) - getLineX0(), length);
    return int(d * 1000 / length);
}

int ValueSliderContent::getOfs()
{
    TRACE_FUNCTION();
    return getWidth() / 8;
}

int ValueSliderContent::getLineX0()
{
    TRACE_FUNCTION();
    return getScreenX0() + getOfs();
}

int ValueSliderContent::getLineWidth()
{
    TRACE_FUNCTION();
    return getWidth() - 2 * getOfs();
}

void ValueSliderContent::paint(QPainter* painter)
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !intersectsClipping(painter))
        return;
    const int sx = getScreenX0();
    const int sy = getScreenY0();
    const int w = getWidth();
    const int h = getHeight();
    const int fs = g_menuFrame->getMenuFontSize();
    painter->setFont(meterFont(fs));
    painter->setPen(g_menuFrame->getValueSliderTextPen());
    painter->drawText(QRect(sx, sy, w, fs + 2), Qt::AlignCenter, getTitleLine());

    const int x0 = getLineX0();
    const int lw = getLineWidth();
    const int lineY = sy + h - h / 5;
    const QColor color = g_menuFrame->getValueSliderTextColor();
    painter->fillRect(QRect(x0 - 1, lineY, lw + 2, 2), color);
    painter->setBrush(QBrush(color));
    // The product is formed in 64 bits; 250 on a track of 600 pixels puts the marker 150 from its
    // left end.
    painter->drawEllipse(QPoint(x0 + int(qint64(proMillValue) * lw / 1000), lineY), MarkerRadius, MarkerRadius);
    painter->setBrush(Qt::NoBrush);

    paintScale(painter, x0, lw, lineY - TickRise, fs);
    Widget::paint(painter);
}

// One tick per marker, spread over the track, a single marker at its left end. When
// markers lie closer than a pixel, each pixel column is drawn once with the first
// marker that falls on it, so the cost follows the track's width, not the count.
void ValueSliderContent::paintScale(QPainter* painter, int x0, int lineWidth, int tickTop, int fontSize)
{
    TRACE_FUNCTION();
    const qint64 count = getMarkerCount();
    if (count <= 0)
        return;
    const qint64 gaps = count - 1;
    if (gaps == 0 || lineWidth <= 0) {
        paintTick(painter, x0, tickTop, fontSize, 0);
        return;
    }
    // The last marker lands exactly on the right end: 5 markers on 600 pixels stand at 0, 150,
    // 300, 450 and 600.
    if (gaps <= lineWidth) {
        for (qint64 i = 0; i < count; ++i)
            paintTick(painter, x0 + int(lineWidth * i / gaps), tickTop, fontSize, int(i));
        return;
    }
    for (qint64 column = 0; column <= lineWidth; ++column) {
        // Rounded up to the first marker on this column: with 1000 gaps on 600 pixels, column 1
        // takes marker 2, as marker 1 still falls on column 0.
        const qint64 first = (column * gaps + lineWidth - 1) / lineWidth;
        paintTick(painter, x0 + int(column), tickTop, fontSize, int(first));
    }
}

void ValueSliderContent::paintTick(QPainter* painter, int x, int tickTop, int fontSize, int index)
{
    TRACE_FUNCTION();
    painter->drawLine(x, tickTop, x, tickTop + TickLength);
    const QString text = getMarkerText(index);
    if (text.isEmpty())
        return;
    painter->drawText(QRect(x - MarkerTextWidth / 2, tickTop - fontSize - 4, MarkerTextWidth, fontSize + 4),
                      Qt::AlignCenter, text);
}
