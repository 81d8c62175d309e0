/*
 * Builds the loudness range display once and then repaints its readings. The constructor has the
 * instrument lay out the bar dimension, then creates the scale, the strips, the range bar and, for
 * one mode, a numeral font. If the layout is not possible, none of these exist and the paint
 * methods skip their own drawing. Each dynamic pass paints strips and scale first, then marks the
 * integrated loudness on top, and finally repaints the scale labels that the marks covered. The
 * vertical and horizontal painters do the same work with the axes exchanged and return the covered
 * rectangle for that last step.
 */
#include "instrumentview/lraview.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/lrainstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarpasses.h"
#include "instrumentview/loudnesssumchannelbarview.h"
#include "instrumentview/lrabarview.h"
#include "instrumentview/lrachannelbarview.h"
#include "instrumentview/lraintegratedchannelbarview.h"
#include "instrumentview/scaleview.h"
#include "utility/scale.h"
#include "view/antialiasedfontcache.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QColor>
#include <QRect>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// An odd size gives the dot a true centre pixel with 6 pixels on either side.
constexpr int IndicatorSize = 13;
// The dot is left out this close to either end of the scale.
constexpr int IndicatorMargin = 13;
constexpr int StripColour = 16;
constexpr int StripHeadroomColour = 28;
constexpr int LraBackgroundColour = 1;
constexpr int MinimumNumeralSize = 12;

// Pixel size of the numerals: 8/10 of the bar's narrower side, at least 12.
int numeralSize(const BarInstrumentDimension& layout)
{
    // A bar of 40 by 300 gives 40 * 8 / 10 = 32; one 14 pixels wide gives 11, which is raised to
    // 12.
    const int size = std::min(layout.getPlacementBarW(), layout.getPlacementBarH()) * 8 / 10;
    return size < MinimumNumeralSize ? MinimumNumeralSize : size;
}

// Where the dot centred on the point is drawn.
QRect indicatorRect(int x, int y)
{
    // For x = 100 the rectangle covers 94 to 106. It should agree with where drawCentered puts the
    // sprite, because the labels to repaint are chosen by it.
    return QRect(x - IndicatorSize / 2, y - IndicatorSize / 2, IndicatorSize, IndicatorSize);
}

} // namespace

VramSprite* createIntegratedIndicator(uint32_t colour)
{
    // The square is first filled with the key colour, so the corners outside the disc keep it and
    // stay transparent.
    const uint32_t key = getSM502SchemeColor(SchemeColor1);
    auto* sprite = new VramSprite(IndicatorSize, IndicatorSize, key, nullptr);
    // Without a painter the sprite is still returned, just unpainted; finishPainting is called
    // only for a painting that was started.
    if (QPainter* painter = sprite->startPainting()) {
        painter->fillRect(0, 0, IndicatorSize, IndicatorSize, QColor::fromRgba(key));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(QColor::fromRgba(colour)));
        painter->drawEllipse(0, 0, IndicatorSize, IndicatorSize);
        sprite->finishPainting();
    }
    return sprite;
}

LraView::LraView(int x, int y, int width, int height, LraInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // The instrument has to lay out the dimension before it is fetched on the next line, as
    // everything below takes its positions from it.
    instrument->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    integratedIndicator =
        createIntegratedIndicator(getSM502InstrumentColor(instrument->getCenterRangeColorIndex()));
    // When the layout is not possible the scale stays null and the strip list empty, which is why
    // the paint methods test isDrawn again.
    if (!isDrawn())
        return;
    // Placement is started before the first placement coordinate is read.
    layout->startPlacement();
    LoudnessType* standard = getLoudnessType();
    const int labelOffset = standard ? standard->getScaleLabelOffset() : 0;
    Scale* scale = instrument->getScale();
    const bool relative = instrument->isRelative();
    const BarOrientation orientation = instrument->getBarOrientation();
    // Stays 0 in the absolute modes, and also without a scale or a loudness standard. The same
    // value goes to the scale view and, as the mark, to the strips, so that they line up.
    int headroom = 0;
    if (relative && scale && standard) {
        // The headroom is converted to pixels along the scale's long side, its width when
        // horizontal and its height when vertical.
        const int length =
            instrument->isHorizontal() ? layout->getPlacementFirstScaleW() : layout->getPlacementFirstScaleH();
        headroom = scale->getValueByDb(float(standard->getHeadroom()), length);
    }
    scaleView = std::make_shared<ScaleView>(
        layout->getPlacementFirstScaleX0(), layout->getPlacementFirstScaleY0(), layout->getPlacementFirstScaleW(),
        layout->getPlacementFirstScaleH(), width, height, layout->getLabelFont(), scale, orientation, BarDesignSolid,
        labelOffset, ScalePositionLeft, headroom, true, true, true);
    // This strip must be added first: the painters take channelBarViews.front() as the range's
    // strip.
    auto* strip = new LraChannelBarView(layout->getPlacementChannelBarX0(), layout->getPlacementChannelBarY0(),
                                        layout->getPlacementChannelBarW(), layout->getPlacementChannelBarH(), 0,
                                        layout, instrument);
    strip->init(headroom);
    channelBarViews.push_back(strip);
    if (relative) {
        LraIntegratedChannelBarView* field = nullptr;
        // The field lies over the scale, inset by one pixel on both sides across it: a vertical
        // scale at 50 with width 40 gives a field at 51 with width 38. Along the scale it takes
        // the strip's extent.
        if (orientation == BarOrientationVertical)
            field = new LraIntegratedChannelBarView(scaleView->getX0() + 1, layout->getPlacementChannelBarY0(),
                                                    scaleView->getWidth() - 2, layout->getPlacementChannelBarH(),
                                                    IntegratedLoudnessChannel, layout, instrument);
        else
            field = new LraIntegratedChannelBarView(layout->getPlacementChannelBarX0(), scaleView->getY0() + 1,
                                                    layout->getPlacementChannelBarW(), scaleView->getHeight() - 2,
                                                    IntegratedLoudnessChannel, layout, instrument);
        field->init(headroom);
        channelBarViews.push_back(field);
    }
    auto* bar = new LraBarView(layout->getPlacementBarX0(), layout->getPlacementBarY0(),
                               layout->getPlacementBarW() - 1, layout->getPlacementBarH(), 0, 0, instrument);
    bar->init();
    // The view keeps no pointer to the bar; paintNumerals gets it back as bar 0 of the strip.
    strip->addBar(bar);
    // The font holds just the point and the digits, so other characters in the range text have no
    // glyph of their own here. Its background colour must equal the one paintNumerals fills with,
    // or the smoothed edges would show a fringe.
    if (instrument->getMode() == LraModeMagicEyeRelativeNumeric)
        numeralFont = AntialiasedFontCache::createFont(QColor::fromRgba(getSM502SchemeColor(SchemeColor21)),
                                                       QColor::fromRgba(getSM502InstrumentColor(LraBackgroundColour)),
                                                       numeralSize(*layout), ".0123456789");
}

LraView::~LraView()
{
    TRACE_FUNCTION();
    for (ChannelBarView* strip : channelBarViews)
        delete strip;
    delete integratedIndicator;
    delete numeralFont;
}

bool LraView::isDrawn() const
{
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    return layout && layout->isPossible();
}

void LraView::paintUpdate()
{
    InstrumentView::paintUpdate();
}

void LraView::paintStaticBackground()
{
    InstrumentView::paintStaticBackground();
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintStaticBackground);
}

void LraView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintStaticForeground);
}

void LraView::paintFast()
{
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintFast);
}

void LraView::paintDynamic()
{
    if (!isDrawn())
        return;
    // Strips and scale are painted first, since the marks below are drawn over them and the
    // previous frame's marks have to disappear.
    paintStripsAndScale(channelBarViews, scaleView.get());
    if (!instrument->isRelative() || !scaleView || channelBarViews.empty())
        return;
    // Fetched once per pass, so that strip, dot and lines all mark the same reading.
    const float integrated = instrument->getIntegratedDb();
    // Without a reading there is nothing to mark; a NaN would land on the scale's 0.
    if (std::isnan(integrated))
        return;
    Scale* scale = instrument->getScale();
    if (!scale)
        return;
    const QRect marked = instrument->getBarOrientation() == BarOrientationVertical
                             ? paintIntegratedVertical(*scale, integrated)
                             : paintIntegratedHorizontal(*scale, integrated);
    // The labels stay readable over the dot and the numerals.
    scaleView->repaintLabelsIn(marked);
}

QRect LraView::paintIntegratedVertical(const Scale& scale, float integrated)
{
    ScaleView& s = *scaleView;
    const uint32_t stripColour = getSM502InstrumentColor(StripColour);
    const uint32_t headroomColour = getSM502InstrumentColor(StripHeadroomColour);
    int v = scale.getValueByDb(integrated, s.getHeight());
    // A reading off the scale is limited to the view: with a height of 400, -5 becomes 0 and 420
    // becomes 399.
    v = v < 0 ? 0 : v >= height ? height - 1 : v;
    // The strip begins beside the label text and is four columns wide, x - 1 to x + 2. With the
    // scale at 50 and a text width of 25, x is 76 and the columns are 75 to 78.
    const int x = s.getX0() + s.getTextWidth() + 1;
    const int y = s.getY0() + v;
    // The headroom ends here. With top at 120, a reading at y = 150 draws the normal colour from
    // 150 down; one at 110 draws it from 120 down and the headroom colour from 110 to 120.
    const int top = s.getY0() + s.getHeadroom();
    const int bottom = s.getY0() + s.getHeight();
    if (y < bottom) {
        for (int column = x - 1; column <= x + 2; ++column)
            drawLine(column, std::max(y, top), column, bottom, int(stripColour));
        if (y <= top) {
            for (int column = x - 1; column <= x + 2; ++column)
                drawLine(column, y, column, top, int(headroomColour));
        }
    }
    ChannelBarView* strip = channelBarViews.front();
    QRect marked;
    // Both comparisons are strict: on a scale from 0 to 300 the dot and its lines appear for y
    // from 14 to 286.
    if (y < bottom - IndicatorMargin && y > s.getY0() + IndicatorMargin) {
        integratedIndicator->drawCentered(x, y + 1);
        marked = indicatorRect(x, y + 1);
        const int lineColour = int(getSM502InstrumentColor(instrument->getCenterRangeColorIndex()));
        // The two lines run from the dot across to the last column of the range's strip, tying the
        // reading to the bar.
        const int right = strip->getX0() + strip->getWidth() - 1;
        drawLine(x, y, right, y, lineColour);
        drawLine(x, y + 1, right, y + 1, lineColour);
    }
    // The numerals do not depend on the dot's margin; they have their own test against the bar. An
    // empty result leaves the united rectangle unchanged.
    if (numeralFont)
        marked |= paintNumerals(x, y);
    return marked;
}

QRect LraView::paintIntegratedHorizontal(const Scale& scale, float integrated)
{
    ScaleView& s = *scaleView;
    const uint32_t stripColour = getSM502InstrumentColor(StripColour);
    const uint32_t headroomColour = getSM502InstrumentColor(StripHeadroomColour);
    // The scale counts pixels from its high end, which is on the right here, so the value is
    // turned round: 100 on a width of 400 becomes 300 from the left.
    int v = s.getWidth() - scale.getValueByDb(integrated, s.getWidth());
    v = v < 0 ? 0 : v >= width ? width - 1 : v;
    const int x = s.getX0() + v;
    const int y = s.getY0() + s.getTextWidth();
    if (x > s.getX0()) {
        // The headroom begins here. With a scale from 0 to 400 and 60 pixels of headroom it is
        // 340, so a reading at 360 draws the normal colour up to 340 and the headroom colour from
        // there to 360.
        const int right = s.getX0() + s.getWidth() - s.getHeadroom();
        for (int row = y; row <= y + 3; ++row)
            drawLine(s.getX0(), row, std::min(x, right), row, int(stripColour));
        if (right <= x) {
            for (int row = y; row <= y + 3; ++row)
                drawLine(right, row, x, row, int(headroomColour));
        }
    }
    ChannelBarView* strip = channelBarViews.front();
    QRect marked;
    if (x < s.getX0() + s.getWidth() - IndicatorMargin && x > s.getX0() + IndicatorMargin) {
        integratedIndicator->drawCentered(x, y + 1);
        marked = indicatorRect(x, y + 1);
        const int lineColour = int(getSM502InstrumentColor(instrument->getCenterRangeColorIndex()));
        const int bottom = strip->getY0() + strip->getHeight() - 1;
        drawLine(x, y, x, bottom, lineColour);
        drawLine(x + 1, y, x + 1, bottom, lineColour);
    }
    if (numeralFont)
        marked |= paintNumerals(x, y);
    return marked;
}

QRect LraView::paintNumerals(int markX, int markY)
{
    ChannelBarView* strip = channelBarViews.front();
    // The strip gives the centre across the bar, while the bar's own ends decide whether the
    // numerals fit along it.
    BarView* bar = strip->getBarView(0);
    if (!bar)
        return QRect();
    const char* text = instrument->getLraText();
    const int w = numeralFont->getTextWidth(text);
    const int s = numeralFont->getSize();
    int x = 0;
    int y = 0;
    if (instrument->getBarOrientation() == BarOrientationVertical) {
        // The box is w + 3 wide with the text 2 pixels in. For a strip at 0 of width 60 and w =
        // 40, x is 8 and the text starts at 10.
        x = strip->getX0() + strip->getWidth() / 2 - w / 2 - 2;
        y = markY - s / 2;
        // Numerals that would touch or cross an end of the bar are left out whole rather than
        // shifted, so they never stand beside a wrong position.
        if (!(bar->getY0() < y && y + s < bar->getY0() + bar->getHeight()))
            return QRect();
    } else {
        x = markX - (w / 2 + 2);
        y = strip->getY0() + strip->getHeight() / 2 - s / 2;
        if (!(bar->getX0() < x && x + w + 3 < bar->getX0() + bar->getWidth()))
            return QRect();
    }
    // The box is cleared before the text is drawn, so that the bar beneath does not show between
    // the digits.
    fillRect(x, y, w + 3, s, getSM502InstrumentColor(LraBackgroundColour));
    numeralFont->drawText(x + 2, y - 1, text);
    return QRect(x, y, w + 3, s);
}
