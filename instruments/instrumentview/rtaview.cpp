/*
 * Paints a bar graph of band levels read from the DSP programs, with grid lines, frequency labels,
 * an information line and peak marks. The constructor picks the bar count and the scale, whose
 * width sets the left margin and through it the pitch of the bars. The static passes take the bar
 * count again from the instrument before they draw. The dynamic pass ages the peaks and then draws
 * each bar. It depends on the grid pass before it, which stores the level where the over colour
 * begins.
 */
#include "instrumentview/rtaview.h"

#include "application/debug.h"
#include "config/channelmode/channelcombination.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "dsp/rtadsp.h"
#include "instrument/rtainstrument.h"
#include "instrumentview/peakholdcalculator.h"
#include "instrumentview/scaleview.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace {

// One labelled bar, counted from the left, and its text.
struct RtaLabel
{
    int position;
    const char* text;
};

// Slots without a row stay null, which paintLabels takes as a bar without a label. Each position
// must be below N.
template <size_t N>
constexpr std::array<const char*, N> rtaLabels(std::initializer_list<RtaLabel> rows)
{
    std::array<const char*, N> table{};
    for (const RtaLabel& row : rows)
        table[size_t(row.position)] = row.text;
    return table;
}

// Scale view placement and the space beside it.
constexpr int ScaleViewIndent = 7;
// The margin is the scale's width plus this. As the scale starts 7 pixels in, 5 are left to its
// right.
constexpr int ScaleViewGap = 12;
constexpr int InitialLeftMargin = 40;
// In per mille of the bar height; holds until the grid pass meets a reference tick.
constexpr int InitialOverLevel = 10;
// The peak line's rows.
constexpr int PeakLineRows = 3;
// Label ticks below the bottom line, and the label text's top.
constexpr int LabelTickFrom = 1;
constexpr int LabelTickTo = 5;
constexpr int LabelTextOffset = 10;
constexpr int InformationIndent = 40;
constexpr int InformationRaise = 15;
constexpr int InformationNarrowing = 25;
constexpr int InformationHeight = 10;
// Equal to 2^23 - 1; a band word of this value fills the bar's whole height.
constexpr float FullScaleBandWord = 8388607.0f;

QString rtaText(const char* text)
{
    return QCoreApplication::translate("RtaView", text);
}

// The rows of a per-mille position of the bar, in 64 bits: a scale may put a tick at
// any position an int holds.
long long rowsAt(int proMill, int areaHeight)
{
    // 500 per mille of 300 rows gives 150. With 300 rows an int product would overflow from a
    // position of about 7.2 million on.
    return static_cast<long long>(proMill) * areaHeight / 1000;
}

// Bar k shows the data index top - k, so the bars run from left to right through falling indices.
struct RtaBank
{
    int bars;
    int top;
};

// The bar count and top data index of a filter's bank.
RtaBank rtaBank(RtaFilter filter, bool highBar)
{
    switch (filter) {
    case RtaFilter_1_6:
        return {highBar ? 62 : 61, 61};
    case RtaFilter_1_12:
        // The finest bank always shows its H bar's place.
        return {121, 121};
    default:
        // Here 31 bars read the indices 31 down to 1, and the H bar, when present, is the 32nd and
        // reads index 0. The bank of 62 works the same way from 61.
        return {highBar ? 32 : 31, 31};
    }
}

// The scale's width at the left of a view of the size.
int scaleWidth(Scale* scale, int width, int height)
{
    return ScaleView::getRequiredWidth(width, height, g_font10, scale, BarOrientationVertical, false, 0);
}

} // namespace

// Three bars make an octave, so the labels stand three apart. "H" sits in the last slot, which is
// reached only when the bank has 32 bars.
const std::array<const char*, 32> pLabels3 = rtaLabels<32>({
    {2, "31"},
    {5, "63"},
    {8, "125"},
    {11, "250"},
    {14, "500"},
    {17, "1k"},
    {20, "2k"},
    {23, "4k"},
    {26, "8k"},
    {29, "16k"},
    {31, "H"},
});
// The same positions as in the table above with the frequencies two octaves lower, and no "H", as
// the H bar needs the normal range.
const std::array<const char*, 32> pLabelsLF3 = rtaLabels<32>({
    {2, "8"},
    {5, "16"},
    {8, "31"},
    {11, "63"},
    {14, "125"},
    {17, "250"},
    {20, "500"},
    {23, "1k"},
    {26, "2k"},
    {29, "4k"},
});
// Six bars to the octave; slot 61 comes into use only with the 62nd bar.
const std::array<const char*, 62> pLabels6 = rtaLabels<62>({
    {4, "31"},
    {10, "63"},
    {16, "125"},
    {22, "250"},
    {28, "500"},
    {34, "1k"},
    {40, "2k"},
    {46, "4k"},
    {52, "8k"},
    {58, "16k"},
    {61, "H"},
});
const std::array<const char*, 62> pLabelsLF6 = rtaLabels<62>({
    {4, "8"},
    {10, "16"},
    {16, "31"},
    {22, "63"},
    {28, "125"},
    {34, "250"},
    {40, "500"},
    {46, "1k"},
    {52, "2k"},
    {58, "4k"},
});
// Twelve bars to the octave. This bank has 121 bars in either case, so slot 120 is always within
// reach.
const std::array<const char*, 121> pLabels12 = rtaLabels<121>({
    {7, "31"},
    {19, "63"},
    {31, "125"},
    {43, "250"},
    {55, "500"},
    {67, "1k"},
    {79, "2k"},
    {91, "4k"},
    {103, "8k"},
    {115, "16k"},
    {120, "H"},
});
const std::array<const char*, 121> pLabelsLF12 = rtaLabels<121>({
    {7, "8"},
    {19, "16"},
    {31, "31"},
    {43, "63"},
    {55, "125"},
    {67, "250"},
    {79, "500"},
    {91, "1k"},
    {103, "2k"},
    {115, "4k"},
});

RtaView::RtaView(int x, int y, int width, int height, RtaInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
    , leftMargin(InitialLeftMargin)
    , overLevel(InitialOverLevel)
{
    TRACE_FUNCTION();
    setViewBinCount();
    bindAction(instrument->getPeakholdResetAction(), createEvent(&RtaView::resetPeakHold), false);
    // Replaces the initial margin by one that suits the scale, if the scale is found.
    testScale();
}

RtaView::~RtaView()
{
    TRACE_FUNCTION();
    // Calls into the instrument, so the instrument must still exist when its view is destroyed.
    instrument->forgetRtaView(this);
}

void RtaView::setViewBinCount()
{
    const bool highBar =
        instrument->isHighpassFilter() && instrument->getRange() == RtaRangeNorm && !instrument->hasLF();
    const RtaBank bank = rtaBank(instrument->getFilter(), highBar);
    barCount = bank.bars;
    topDataIndex = bank.top;
    // The label tables have 32, 62 and 121 slots, the largest bar counts of the banks, so a loop
    // up to this count stays inside them.
    labelCount = barCount;
}

// Must choose by the same filter as rtaBank, since the returned pointer carries no length.
const char* const* RtaView::labelTable() const
{
    const bool low = instrument->getRange() == RtaRangeLF;
    switch (instrument->getFilter()) {
    case RtaFilter_1_6:
        return low ? pLabelsLF6.data() : pLabels6.data();
    case RtaFilter_1_12:
        return low ? pLabelsLF12.data() : pLabels12.data();
    default:
        return low ? pLabelsLF3.data() : pLabels3.data();
    }
}

int RtaView::barPitch() const
{
    // Whole pixels only: a width of 640 with a margin of 40 and 31 bars gives 600 / 31 = 19, and
    // the 11 pixels left over stay free at the right.
    return barCount > 0 ? (width - leftMargin) / barCount : 0;
}

int RtaView::barWidth() const
{
    const int grouped = instrument->getBarOrganization() == RtaBarOrganizationGroup ? 1 : 0;
    // One pixel of the pitch separates the bars, and the group layout takes one more: a pitch of
    // 19 gives bars of 18 or 17.
    return barPitch() - 1 - grouped;
}

int RtaView::barX(int k) const
{
    const int left = barAreaX() + k * barPitch();
    const RtaBarOrganization layout = instrument->getBarOrganization();
    if (layout != RtaBarOrganizationGroup && layout != RtaBarOrganizationBlock)
        return left;
    // Sets where the triples begin. With 2, bar 0 is the end of a cut triple and bars 1 to 3 form
    // the first whole one, so the labelled bar 2 of the third-octave bank is a middle bar.
    const int first = instrument->getFilter() == RtaFilter_1_6 ? 0 : 2;
    // The outer bars of a triple move one pixel towards the middle one. At a pitch of 19 the group
    // layout then has gaps of 1 pixel inside a triple and 4 between triples; the block layout has
    // 0 and 3.
    switch ((first + k) % 3) {
    case 0:
        return left + 1;
    case 2:
        return left - 1;
    default:
        return left;
    }
}

QSize RtaView::leastSizeFor(int bars, int margin, bool grouped)
{
    // A pitch of 3 or 2 still leaves a bar one pixel wide. 32 bars and a margin of 40 need 136
    // pixels grouped and 104 otherwise.
    return QSize(margin + bars * (grouped ? 3 : 2), TopMargin + BottomMargin + 1);
}

// Range, input and resolution change on the control bar: the view takes the H bar and
// the widest scale's margin. A wider view has a wider scale marker, so the margin is
// taken again at the width first found.
QSize RtaView::leastSize(RtaInstrument* instrument)
{
    const auto marginAt = [](int width) {
        // Stays -1 when no resolution has a scale or there is no font; the initial margin is used
        // then.
        int margin = -1;
        for (int resolution = RtaResolution3dB; resolution <= RtaResolution9dB; ++resolution) {
            Scale* scale = g_scaleManager.getScale(RtaInstrument::resolutionName(RtaResolution(resolution)));
            if (scale && g_font10)
                margin = std::max(margin, scaleWidth(scale, width, INT_MAX) + ScaleViewGap);
        }
        return margin < 0 ? InitialLeftMargin : margin;
    };
    const int bars = rtaBank(instrument->getFilter(), true).bars;
    const bool grouped = instrument->getBarOrganization() == RtaBarOrganizationGroup;
    const QSize first = leastSizeFor(bars, marginAt(0), grouped);
    return leastSizeFor(bars, marginAt(first.width()), grouped);
}

bool RtaView::isTooSmall()
{
    const bool grouped = instrument->getBarOrganization() == RtaBarOrganizationGroup;
    // Depends on the current bar count and margin, so the static passes call setViewBinCount
    // first.
    const QSize least = leastSizeFor(barCount, leftMargin, grouped);
    return width < least.width() || height < least.height();
}

bool RtaView::testScale()
{
    TRACE_FUNCTION();
    const QString name = instrument->getResolutionName();
    // False means the scale is unchanged and the margin still holds. After a failed lookup scale
    // is null, and the next call tries again.
    if (scale && scale->getName() == name)
        return false;
    // The old scale view goes before the new lookup, so a failure leaves no view of the former
    // scale.
    scaleView.reset();
    scale = g_scaleManager.getScale(name);
    if (!scale || !g_font10) {
        printf("RtaView: no scale %s\n", qPrintable(name));
        return true;
    }
    const int required = scaleWidth(scale, width, height);
    // Moves the bar area and changes the pitch, so whatever was drawn with the old margin no
    // longer lines up.
    leftMargin = required + ScaleViewGap;
    scaleView = std::make_unique<ScaleView>(x + ScaleViewIndent, y + TopMargin, required, barAreaHeight(), width,
                                            height, g_font10, scale, BarOrientationVertical, BarDesignSolid, 0,
                                            ScalePositionLeft, 0, true, true, false);
    return true;
}

void RtaView::setScale(const QString& name)
{
    scaleName = name;
    scale = g_scaleManager.getScale(name);
}

int RtaView::getRtaData(int dataIndex)
{
    if (dataIndex < 0 || dataIndex >= MaxBars)
        return 0;
    // While the display is held no word is read, and the bars are drawn from the last values
    // cached.
    if (!instrument->isDisplayHold()) {
        // The finest bank is spread over two programs, even indices in program 0 and odd ones in
        // program 1: index 121 is word 60 of program 1. A missing program counts as level 0.
        const bool split = instrument->getFilter() == RtaFilter_1_12;
        RtaDsp* program = instrument->getRtaDsp(split ? dataIndex % 2 : 0);
        const int word = split ? dataIndex / 2 : dataIndex;
        bandCache[dataIndex] = program ? program->getData(RtaRxRtaData, word) : 0;
    }
    return bandCache[dataIndex];
}

void RtaView::resetPeakHold()
{
    // A peak of 1 rather than 0, because paintBar draws no mark for 0.
    std::fill(std::begin(peak), std::end(peak), 1);
    std::fill(std::begin(counter), std::end(counter), 0);
}

void RtaView::paintUpdate()
{
    InstrumentView::paintUpdate();
    if (scaleView)
        scaleView->paintUpdate();
}

void RtaView::paintStaticBackground()
{
    setViewBinCount();
    if (isTooSmall())
        return;
    const int p = barPitch();
    // Reaches one pixel beyond the bars on all four sides.
    fillRect(barAreaX() - 1, y + TopMargin - 1, barCount * p + 2, barAreaHeight() + 2,
             getSM502InstrumentColor(instrument->getBarBackgroundColorIndex()));
}

void RtaView::paintStaticForeground()
{
    setViewBinCount();
    if (isTooSmall())
        return;
    paintGrid();
    paintLabels();
    paintInformation();
    InstrumentView::paintStaticForeground();
}

void RtaView::paintGrid()
{
    if (!scale)
        return;
    const int areaHeight = barAreaHeight();
    const int left = barAreaX() - 1;
    const int right = left + barCount * barPitch() + 2;
    const Scale::_scale* ticks = scale->getScalesList();
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        const Scale::_scale& tick = ticks[i];
        // A tick at 500 per mille of 300 rows lies 150 rows above the bottom line. The result is
        // saturated because a position may be far outside the bar.
        const int row = saturatedToInt(bottomLine() - rowsAt(saturatedTruncation(tick.position), areaHeight));
        // The kinds are tested one by one, so a tick of several kinds is drawn more than once and
        // the reference colour ends on top.
        if (tick.major)
            drawLine(left, row, right, row, int(getSM502SchemeColor(SchemeColor26)));
        if (tick.minor || tick.secondMinor)
            drawLine(left, row, right, row, int(getSM502SchemeColor(SchemeColor27)));
        if (tick.reference) {
            drawLine(left, row, right, row, int(getSM502SchemeColor(SchemeColor28)));
            // Kept for paintDynamic, which colours the part of a bar above this level; with
            // several reference ticks the last one counts.
            overLevel = saturatedTruncation(tick.position);
        }
    }
}

void RtaView::paintLabels()
{
    if (!g_font10)
        return;
    const char* const* labels = labelTable();
    const uint32_t colour = getSM502SchemeColor(SchemeColor21);
    const int p = barPitch();
    const int yb = bottomLine();
    std::vector<int> positions;
    for (int j = 0; j < labelCount; ++j) {
        if (labels[j])
            positions.push_back(j);
    }
    // A label is left out where it would run into its neighbour or out of the view.
    std::vector<bool> taken(size_t(std::max(width, 0)), false);
    const int gap = g_font10->getCharWidth(' ');
    labelRects.clear();
    // Labels take room in this order, so when two collide the one that comes earlier stays.
    for (size_t i : endsFirstOrder(positions.size())) {
        const int j = positions[i];
        const int centre = barAreaX() + j * p + p / 2;
        // The tick is drawn before the room is tested, so a bar keeps it even when its text is
        // left out.
        drawLine(centre, yb + LabelTickFrom, centre, yb + LabelTickTo, int(colour));
        const int textWidth = g_font10->getTextWidth(labels[j]);
        const int left = centre - textWidth / 2;
        // Works in columns relative to the view, matching the entries of taken, one per column of
        // the width.
        if (!takeLabelRoom(taken, left - x, left - x + textWidth, gap))
            continue;
        g_font10->drawText(left, yb + LabelTextOffset, colour, labels[j], g_fb, m_defaultPitch);
        labelRects.emplace_back(left, yb + LabelTextOffset, textWidth, g_font10->getSize());
    }
}

void RtaView::paintInformation()
{
    if (!g_font10)
        return;
    const ChannelCombination combination = instrument->getChannelCombination();
    const bool single = combination.getChannels().size() <= 1;
    QString text = single ? rtaText(QT_TRANSLATE_NOOP("RtaView", "Channel: "))
                          : rtaText(QT_TRANSLATE_NOOP("RtaView", "Channels: "));
    text += combination.getLabel(instrument->getAudioGroup());
    text += rtaText(QT_TRANSLATE_NOOP("RtaView", ", Ballistics: "));
    text += instrument->getBallisticsAttribute()->getDisplayValue();
    if (instrument->getWeightingFilter() == RtaWeightingFilterAwt)
        text += rtaText(QT_TRANSLATE_NOOP("RtaView", ", Filter: A"));
    else if (instrument->getWeightingFilter() == RtaWeightingFilterCwt)
        text += rtaText(QT_TRANSLATE_NOOP("RtaView", ", Filter: C"));
    // Kept in a named variable so that the bytes outlive the drawing call that points into them.
    const QByteArray line = text.toLocal8Bit();
    g_font10->drawTextInRectLeft(x + InformationIndent, y + TopMargin - InformationRaise, width - InformationNarrowing,
                                 InformationHeight, getSM502SchemeColor(SchemeColor21), line.constData(), g_fb,
                                 m_defaultPitch);
}

void RtaView::updatePeakTiming()
{
    const PeakholdFallbackTime time = instrument->getPeakholdFallbackTime();
    const bool fixed = instrument->getPeakholdMode() == RtaPeakholdModeFixed;
    // In fixed mode bar 0 alone keeps time for the others. The minimum covers a bank without bars.
    const int timed = fixed ? std::min(1, barCount) : barCount;
    const int newLimit = PeakHoldCalculator::calculatePeakholdCounter(time);
    for (int k = 0; k < timed; ++k) {
        // Time is counted in calls of this method. Under manual reset nothing here sets the
        // counter back, so it stops at INT_MAX instead of overflowing.
        if (counter[k] < INT_MAX)
            ++counter[k];
        if (time == PeakholdFallbackTimeManualReset || counter[k] < limit[k])
            continue;
        // The new limit is taken over only when the old one has run out, so a changed fallback
        // time starts with the next interval.
        limit[k] = newLimit;
        counter[k] = 0;
        peak[k] = 1;
    }
    // A fixed interval lets every peak fall back with the first one.
    if (fixed && counter[0] == 0)
        std::fill(peak, peak + barCount, 1);
}

void RtaView::paintDynamic()
{
    // Runs before the bars are drawn, so a peak that has just fallen back to 1 is raised to the
    // present level in the same pass.
    updatePeakTiming();
    const uint32_t normal = getSM502InstrumentColor(instrument->getBarNormalColorIndex());
    const uint32_t over = getSM502InstrumentColor(instrument->getBarOverColorIndex());
    const uint32_t peakColour = getSM502SchemeColor(SchemeColor25);
    // A scale may place its over mark outside the bar.
    const int overHeight = int(std::clamp<long long>(rowsAt(overLevel, barAreaHeight()), 0, barAreaHeight()));
    for (int k = 0; k < barCount; ++k)
        paintBar(k, overHeight, normal, over, peakColour);
}

void RtaView::paintBar(int k, int overHeight, uint32_t normal, uint32_t over, uint32_t peakColour)
{
    const int areaHeight = barAreaHeight();
    long long value = getRtaData(topDataIndex - k) & BandWordMask;
    if (g_globalConfig && g_globalConfig->isDemo())
        value *= 2;
    // With 300 rows a word of 4194304, about half of full scale, gives 150 rows.
    int h = saturatedTruncation(float(areaHeight) * float(value) / FullScaleBandWord);
    // The doubled demo value can exceed full scale, and the bar must not leave its area.
    h = std::min(h, areaHeight);
    if (peak[k] < h) {
        // Only in this mode does a higher level restart the bar's own hold time; otherwise the
        // interval runs on.
        if (instrument->getPeakholdMode() == RtaPeakholdModeIndependent)
            counter[k] = 0;
        peak[k] = h;
    }
    int overPart = 0;
    // With the over level at 150 rows, a bar of 200 becomes 150 rows in the normal colour and 50
    // above them in the over colour.
    if (h > overHeight) {
        overPart = h - overHeight;
        h = overHeight;
    }
    const int left = barX(k);
    const int w = barWidth();
    const int yb = bottomLine();
    if (h > 0)
        fillRect(left, yb - h + 1, w, h, normal);
    if (overPart > 0)
        fillRect(left, yb - h - overPart + 1, w, overPart, over);
    // The mark covers the top row of the peak's bar and the two rows above it. For a peak of 100
    // it spans 101 to 99 rows above the bottom line, and a bar of that height ends at 99.
    if (instrument->getPeakholdFallbackTime() != PeakholdFallbackTimeOff && peak[k] != 0)
        fillRect(left, yb + 1 - peak[k] - 2, w, PeakLineRows, peakColour);
}
