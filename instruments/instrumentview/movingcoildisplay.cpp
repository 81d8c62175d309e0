/*
 * Draws the face of a needle dial and manages its numeric readouts. A full repaint through
 * update() computes the geometry, draws ticks, title and mode-dependent extras into the frame's
 * picture, and creates or refreshes the readouts; paintDynamic() then only feeds current values to
 * the readouts that exist. The channel stored by update() links the two. Lengths are per mille of
 * the display width and scale positions become angles around a pivot below the display, so all
 * parts scale together.
 */
#include "instrumentview/movingcoildisplay.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/barconfig.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilframe.h"
#include "instrumentview/numericdisplay.h"
#include "instrumentview/solidpen.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr float DegreesToRadians = float(M_PI / 180.0);
const char* const ReadoutCharacters = ".+-0123456789dBLKUFS ";

// In loudness mode the scale comes from the loudness standard of the instrument's audio group, in
// all other modes from the PPM bar configuration. The combined PPM and loudness mode thus has its
// PPM scale here and fetches the loudness scale separately in drawLoudnessZone(). A null result
// makes isDrawable() false.
Scale* dialScale(MovingCoilInstrument* instrument)
{
    if (!instrument)
        return nullptr;
    QString name;
    if (instrument->getMovingCoilMode() == MovingCoilModeLoudness) {
        AudioGroup* group = instrument->getAudioGroup();
        LoudnessType* standard = group ? group->getLoudnessType() : nullptr;
        if (standard)
            name = standard->getScaleName();
    } else if (BarConfig* config = instrument->getPpmBarConfig()) {
        name = config->getScaleName();
    }
    return g_scaleManager.getScale(name);
}

// Anything other than short or integrated is shown as "M".
QString loudnessLetter(MovingCoilLoudnessType type)
{
    switch (type) {
    case MovingCoilLoudnessTypeShort:
        return QStringLiteral("S");
    case MovingCoilLoudnessTypeIntegrated:
        return QStringLiteral("I");
    default:
        return QStringLiteral("M");
    }
}

} // namespace

// Pivot, radii and display area in the coordinates of the frame's picture.
struct MovingCoilDisplay::Geometry
{
    float x0;
    float y0;
    float width;
    float height;
    float cx;
    float cy;
    float r;
    float rs;
    float ri;

    // Angles run clockwise from straight up, and y grows downwards, hence the minus sign: 0 gives
    // (cx, cy - radius), 90 would give (cx + radius, cy).
    QPointF at(float angle, float radius) const
    {
        const float a = angle * DegreesToRadians;
        return QPointF(cx + radius * std::sin(a), cy - radius * std::cos(a));
    }
};

struct MovingCoilDisplay::ReadoutColors
{
    QColor text;
    QColor background;
    QColor label;
    QColor over;
};

MovingCoilDisplay::MovingCoilDisplay(MovingCoilFrame* frame, MovingCoilInstrument* instrument)
    : Widget(frame->getDisplayX0Absolut(), frame->getDisplayY0Absolut(), frame->getDisplayWidth(),
             frame->getDisplayHeight(), frame)
    , frame(frame)
    , instrument(instrument)
    , scale(dialScale(instrument))
{
    TRACE_FUNCTION();
    // These lengths are fixed for the life of the display and need the frame member, which the
    // initialiser list has already set. At a display width of 800 the marker length is 32 and the
    // label font size 40.
    scaleMarkerLength = proMilToLength(40);
    scaleMarkerPenSize = penSizeForWidth(frame->getDisplayWidth());
    scaleMarkerYofs = proMilToLength(100);
    scaleMarkerBelow = proMilToLength(100);
    labelFontSize = proMilToLength(50);
    numericFontSize = proMilToLength(38);
    labelDistance = proMilToLength(60);
    // The font is created only for a drawable display and stays null otherwise, so its users test
    // it or run behind isDrawable().
    needleOfs = proMilToLength(20);
    if (isDrawable())
        numericFont = AntialiasedFontCache::createFont(Qt::black, Qt::white, saturatedTruncation(numericFontSize),
                                                       ReadoutCharacters);
}

MovingCoilDisplay::~MovingCoilDisplay()
{
    TRACE_FUNCTION();
    // The readouts were given numericFont when created, so they go before the font does.
    delete leftNumeric;
    delete rightNumeric;
    delete loudnessNumeric;
    delete numericFont;
}

// Five per mille of the width, cut to a whole number, kept within 2 to 5, plus 0.7. A width of 300
// gives 1.5, cut to 1, raised to 2, so 2.7; a width of 700 gives 3.7; from 1000 on it stays 5.7.
float MovingCoilDisplay::penSizeForWidth(int displayWidth)
{
    const int whole = saturatedTruncation(float(displayWidth) / 1000.0f * 5.0f);
    return float(std::clamp(whole, 2, 5)) + 0.7f;
}

float MovingCoilDisplay::proMilToLength(float p) const
{
    return float(frame->getDisplayWidth()) / 1000.0f * p;
}

// Centres the scale on straight up. With the width of 90 degrees, position 0 is -45, 500 is 0 and
// 1000 is 45.
float MovingCoilDisplay::proMilToAngle(float p) const
{
    return scaleAngleWidth * p / 1000.0f - scaleAngleWidth / 2.0f;
}

bool MovingCoilDisplay::isDrawable() const
{
    return scale && frame->getDisplayWidth() > 0 && frame->getDisplayHeight() > 0;
}

void MovingCoilDisplay::setNeedleEnd(int slot, float x, float y)
{
    if (slot < 0 || slot > 1)
        return;
    needleEndX[slot] = x;
    needleEndY[slot] = y;
}

float MovingCoilDisplay::getNeedleEndX(int slot) const
{
    return slot == 0 || slot == 1 ? needleEndX[slot] : 0.0f;
}

float MovingCoilDisplay::getNeedleEndY(int slot) const
{
    return slot == 0 || slot == 1 ? needleEndY[slot] : 0.0f;
}

// The pivot lies centred below the lower edge of the display, which makes the scale a flat arc.
// For a display of 800 by 400 at the origin it is at (400, 480); r is 400, so the arc peaks 80
// below the upper edge. Ticks start at ri (368) and end at rs (384) when minor or at r when major.
MovingCoilDisplay::Geometry MovingCoilDisplay::geometry() const
{
    Geometry g{};
    g.x0 = float(frame->getDisplayX0());
    g.y0 = float(frame->getDisplayY0());
    g.width = float(frame->getDisplayWidth());
    g.height = float(frame->getDisplayHeight());
    g.cx = g.x0 + g.width / 2.0f;
    g.cy = g.y0 + g.height + scaleMarkerBelow;
    g.r = g.height + scaleMarkerBelow - scaleMarkerYofs;
    g.rs = g.r - scaleMarkerLength / 2.0f;
    g.ri = g.r - scaleMarkerLength;
    return g;
}

QPen MovingCoilDisplay::tickPen() const
{
    const QColor colour = instrument->isVu() ? QColor(64, 64, 64) : QColor(192, 192, 192);
    return solidPen(colour, scaleMarkerPenSize);
}

void MovingCoilDisplay::update(QPainter* painter, bool leftReadout, bool rightReadout, int channel,
                               const QColor& color1, const QColor& color2, const QString& title)
{
    TRACE_FUNCTION();
    // Stored before the early return, because paintDynamic() reads its values by this channel even
    // if nothing was drawn here.
    this->channel = channel;
    if (!painter || !instrument || !isDrawable())
        return;
    const Geometry g = geometry();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Replaces any earlier clip, so nothing drawn below can spill over the picture's border.
    painter->setClipRect(QRectF(g.x0, g.y0, g.width, g.height), Qt::ReplaceClip);
    painter->setPen(tickPen());
    painter->setFont(meterFont(saturatedTruncation(labelFontSize)));
    drawTicks(painter, g);
    // The title's position is counted from the origin of the picture, not from that of the display
    // area.
    if (!title.isEmpty())
        painter->drawText(QPointF(proMilToLength(400), proMilToLength(500)), title);
    // The percent labels use two thirds of the size of the tick labels, so the font changes only
    // after drawTicks().
    painter->setFont(meterFont(saturatedTruncation(2.0f * labelFontSize / 3.0f)));
    if (instrument->isVu()) {
        drawPercentRing(painter, g);
        drawHeadroomArc(painter, g);
    }
    updateReadouts(painter, leftReadout, rightReadout, color1, color2);
    if (instrument->getMovingCoilMode() == MovingCoilModePpmLoudness)
        drawLoudnessZone(painter, g);
}

// Centres the text on the point. The text is first measured at the origin; since drawText() takes
// the baseline's left end, the start moves left by half the width and down by half the height.
void MovingCoilDisplay::drawLabel(QPainter* painter, const QString& text, float cx, float cy) const
{
    const QRectF box = painter->boundingRect(QRectF(0, 0, frame->getDisplayWidth(), frame->getDisplayWidth()), 0,
                                             text);
    painter->drawText(QPointF(cx - box.width() / 2.0, cy + box.height() / 2.0), text);
}

void MovingCoilDisplay::drawTicks(QPainter* painter, const Geometry& g) const
{
    const QPen ticks = tickPen();
    const QPen red = solidPen(QColor(208, 0, 0), scaleMarkerPenSize);
    const Scale::_scale* list = scale->getScalesList();
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        const Scale::_scale& tick = list[i];
        // Entries that are neither major nor minor are not drawn, not even their labels.
        if (!tick.major && !tick.minor)
            continue;
        // On a VU dial the part above 0 is red, labels included, as they use the same pen. Other
        // dials keep the pen set by update().
        if (instrument->isVu())
            painter->setPen(tick.level > 0.0f ? red : ticks);
        const float angle = proMilToAngle(tick.position);
        // An entry marked both major and minor counts as minor here and gets the short tick.
        const float outer = tick.minor ? g.rs : g.r;
        // A coarse scale draws its short ticks as labels only.
        if (scale->isFineScale() || !tick.minor)
            painter->drawLine(g.at(angle, g.ri), g.at(angle, outer));
        const QString label = QString::fromLatin1(tick.label);
        if (!label.isEmpty()) {
            const QPointF centre = g.at(angle, outer + labelDistance);
            drawLabel(painter, label, float(centre.x()), float(centre.y()));
        }
    }
}

// Draws dots for 0 and 20 to 100 percent in steps of ten, placed by the level each percentage
// stands for: 50 percent is 20 * log10(0.5), about -6 dB. Only multiples of 20 get a number.
void MovingCoilDisplay::drawPercentRing(QPainter* painter, const Geometry& g) const
{
    const float dot = proMilToLength(9);
    const float ring = g.ri - proMilToLength(20);
    const float inset = proMilToLength(22);
    const QPen ticks = tickPen();
    for (int percent = 0; percent <= 100; percent += 10) {
        if (percent == 10)
            continue;
        // The logarithm of 0 is minus infinity, so 0 percent uses a very low finite level instead.
        const float level = percent == 0 ? -999.0f : 20.0f * std::log10(float(percent) / 100.0f);
        // getValueByDb() is taken here as counting from the upper end of the scale, while
        // proMilToAngle() counts from the lower end, hence the 1000 minus.
        const float angle = proMilToAngle(float(1000 - scale->getValueByDb(level, 1000)));
        const QPointF centre = g.at(angle, ring);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::black);
        painter->drawEllipse(QRectF(centre.x() - dot, centre.y() - dot, 2 * dot, 2 * dot));
        painter->setBrush(Qt::NoBrush);
        if (percent % 20 == 0) {
            painter->setPen(ticks);
            const QPointF label = g.at(angle, ring - inset);
            drawLabel(painter, QString::number(percent), float(label.x()), float(label.y()));
        }
    }
}

// Draws the red arc from the upper end of the scale down to the headroom level. Qt counts arcs in
// sixteenths of a degree, counterclockwise from three o'clock, so 1440 is straight up, and the
// reversed direction replaces the 1000 minus used in the percent ring. With v = 250 the start is
// 16 * -45 + 1440 = 720, which is 45 degrees, and the span 16 * 22.5 = 360, which is 22.5 degrees.
void MovingCoilDisplay::drawHeadroomArc(QPainter* painter, const Geometry& g) const
{
    const int v = scale->getValueByDb(instrument->getHeadroom(), 1000);
    // Flat caps end the arc exactly at its angles; a wide pen with other caps would reach beyond
    // them.
    painter->setPen(QPen(QBrush(QColor(208, 0, 0)), proMilToLength(15), Qt::SolidLine, Qt::FlatCap));
    const QRect box(saturatedTruncation(g.cx - g.ri), saturatedTruncation(g.cy - g.ri), saturatedTruncation(2 * g.ri),
                    saturatedTruncation(2 * g.ri));
    painter->drawArc(box, saturatedTruncation(16 * proMilToAngle(0) + 1440),
                     saturatedTruncation(16 * (proMilToAngle(float(v)) - proMilToAngle(0))));
}

// Adds a smaller arc for loudness at 0.7 of the inner tick radius: a thin one from +9 to -9, and
// over it a thick green one from +3 to -3. Without a loudness scale the zone and its texts are
// left out.
void MovingCoilDisplay::drawLoudnessZone(QPainter* painter, const Geometry& g) const
{
    Scale* loudness = instrument->getLoudnessScale();
    if (!loudness)
        return;
    const float r = 0.7f * g.ri;
    const QRect box(saturatedTruncation(g.cx - r), saturatedTruncation(g.cy - r), saturatedTruncation(2 * r),
                    saturatedTruncation(2 * r));
    // Same conversion to Qt angles as in drawHeadroomArc(), but on the loudness scale. Going from
    // the higher level to the lower one runs from right to left, matching the "-9" and "+9" texts.
    const auto arc = [&](float from, float to) {
        const float start = proMilToAngle(float(loudness->getValueByDb(from, 1000)));
        const float end = proMilToAngle(float(loudness->getValueByDb(to, 1000)));
        painter->drawArc(box, saturatedTruncation(16 * start + 1440), saturatedTruncation(16 * (end - start)));
    };
    QPen pen = tickPen();
    pen.setWidthF(2);
    painter->setPen(pen);
    arc(9, -9);
    painter->setPen(QPen(QBrush(QColor(0, 204, 0)), 4, Qt::SolidLine, Qt::RoundCap));
    arc(3, -3);
    // Back to the tick pen, or the texts would come out green.
    painter->setPen(pen);
    painter->setFont(meterFont(saturatedTruncation(proMilToLength(40))));
    AudioGroup* group = instrument->getAudioGroup();
    const QString standard = group ? group->getLoudnessTypeLabel() : QString();
    painter->drawText(QPointF(proMilToLength(130), proMilToLength(570)),
                      standard + QStringLiteral(" (") +
                          instrument->getMovingCoilLoudnessTypeAttribute()->getDisplayValue() +
                          QStringLiteral(") "));
    painter->drawText(QPointF(proMilToLength(340), proMilToLength(510)), QStringLiteral("-9"));
    painter->drawText(QPointF(proMilToLength(820), proMilToLength(510)), QStringLiteral("+9"));
}

void MovingCoilDisplay::updateReadouts(QPainter* painter, bool leftReadout, bool rightReadout, const QColor& color1,
                                       const QColor& color2)
{
    const bool vu = instrument->isVu();
    const ReadoutColors colors =
        vu ? ReadoutColors{Qt::black, QColor(214, 183, 84), Qt::black, getQColorSchemeColor(SchemeColor33)}
           : ReadoutColors{getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor31),
                           getQColorSchemeColor(SchemeColor34), getQColorSchemeColor(SchemeColor33)};
    // The shared font takes on the current colours before any readout is created or refreshed with
    // it.
    if (numericFont)
        numericFont->updateFont(colors.text, colors.background);
    const bool ppmLoudness = instrument->getMovingCoilMode() == MovingCoilModePpmLoudness;
    const float boxWidth = proMilToLength(150);
    const float rightX = proMilToLength(970) - boxWidth;
    const float lowY = proMilToLength(420) - proMilToLength(50);
    // In the combined mode the loudness readout takes the lower right place, so the channel
    // readouts move up to 20 per mille. Otherwise they sit at 370, which is 420 less the readout
    // height of 50.
    const float channelY = ppmLoudness ? proMilToLength(20) : lowY;
    if (leftReadout)
        placeReadout(leftNumeric, painter, proMilToLength(30), channelY, instrument->getChannelLabel(channel), color1,
                     colors, true);
    if (rightReadout)
        placeReadout(rightNumeric, painter, rightX, channelY, instrument->getChannelLabel(channel + 1), color2, colors,
                     true);
    if (ppmLoudness)
        placeReadout(loudnessNumeric, painter, rightX, lowY, loudnessLetter(instrument->getMovingCoilLoudnessType()),
                     getQtInstrumentColor(31), colors, false);
}

// The first call creates the readout and stores it through the reference; later calls only refresh
// it. Its size, screen position and unit setting are therefore fixed at creation, while label,
// colours and the enabled state follow each repaint.
void MovingCoilDisplay::placeReadout(NumericDisplay*& readout, QPainter* painter, float ox, float oy,
                                     const QString& label, const QColor& needleColor, const ReadoutColors& colors,
                                     bool withUnit)
{
    // Two positions for the same place: px and py lie inside the frame's picture, for the static
    // part drawn by the painter, while readoutX and readoutY start from this widget's absolute
    // position.
    const int px = saturatedTruncation(float(frame->getDisplayX0()) + ox);
    const int py = saturatedTruncation(float(frame->getDisplayY0()) + oy);
    const bool enabled = instrument->isNumericEnabled();
    if (readout) {
        readout->update(painter, px, py, label, needleColor, enabled, colors.text, colors.background, colors.label,
                        colors.over);
        return;
    }
    const int readoutX = saturatedTruncation(float(x) + ox);
    const int readoutY = saturatedTruncation(float(y) + oy);
    readout = new NumericDisplay(painter, px, py, readoutX, readoutY, saturatedTruncation(proMilToLength(150)),
                                 saturatedTruncation(proMilToLength(50)), numericFontSize, label, numericFont, needleColor,
                                 enabled, colors.text, colors.background, colors.label, colors.over);
    if (withUnit)
        readout->setDrawUnit(scale->isDrawMovingCoilDb());
}

void MovingCoilDisplay::paintDynamic()
{
    if (!instrument || !isDrawable())
        return;
    const bool memory = instrument->isMovingCoilMemory();
    if (leftNumeric)
        leftNumeric->draw(instrument->isOver(channel), instrument->getBalNumDisplayValue(channel),
                          instrument->getBalNum(channel), memory);
    if (rightNumeric)
        rightNumeric->draw(instrument->isOver(channel + 1), instrument->getBalNumDisplayValue(channel + 1),
                           instrument->getBalNum(channel + 1), memory);
    // The loudness value is fetched with the pseudo channel -1, and this readout is never marked
    // as over.
    if (loudnessNumeric)
        loudnessNumeric->draw(false, instrument->getBalNumDisplayValue(-1), instrument->getBalNum(-1), memory);
}

void MovingCoilDisplay::memoryReset()
{
    if (leftNumeric)
        leftNumeric->memoryReset();
    if (rightNumeric)
        rightNumeric->memoryReset();
}
