/*
 * Works out how many bar strips the meter shows and turns its rectangle into one layout record, or
 * two for the split arrangements. The counts come from the enabled bars of the PPM and loudness
 * configurations and from the bar style, and they decide whether a split block exists at all.
 * initBarInstrumentDimension() gathers scales, labels and counts, then either builds the single
 * record or hands over to initSplitDimensions(). That one shares out the space and builds each
 * block twice, so that both end up with matching fonts and bar widths.
 */
#include "instrument/programmeterinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "utility/saturatedint.h"

#include <algorithm>
#include <climits>
#include <cstdio>

// What every record of one layout call shares.
struct ProgramMeterInstrument::LayoutCommon
{
    BarOrientation orientation;
    BarDesign design;
    bool centre;
    QStringList labels;
};

namespace {

// Starting values for the first pass; the split layout replaces them with the sizes found by the
// trial records.
constexpr int NoFontSizeLimit = 255;
constexpr int NoBarWidthLimit = 1000;

// One block: its rectangle, strips, scales, readouts and size limits.
struct BlockSpec
{
    // Wider than int so that sums such as y + first + distance cannot overflow on the way;
    // makeRecord() brings them back into int range.
    long long x;
    long long y;
    long long width;
    long long height;
    int barCount;
    Scale* firstScale;
    int firstScaleLabelOffset;
    Scale* secondScale;
    int secondScaleLabelOffset;
    NumericType numericType;
    bool spotCorrelator;
    int fontSizeLimit = NoFontSizeLimit;
    int maxBarWidth = NoBarWidthLimit;
};

// A block without a label font answers with the no-limit value, so that the minimum taken over
// both blocks is decided by the other one.
int labelFontSize(const BarInstrumentDimension& record)
{
    TRACE_FUNCTION();
    return record.getLabelFont() ? record.getLabelFont()->getSize() : NoFontSizeLimit;
}

std::shared_ptr<BarInstrumentDimension> makeRecord(const ProgramMeterInstrument::LayoutCommon& common,
                                                   const BlockSpec& block)
{
    TRACE_FUNCTION();
    return std::make_shared<BarInstrumentDimension>(
        saturatedToInt(block.x), saturatedToInt(block.y), saturatedToInt(block.width), saturatedToInt(block.height),
        common.orientation, common.design, common.centre, block.barCount, block.firstScale,
        block.firstScaleLabelOffset, block.secondScale, block.secondScaleLabelOffset, common.labels,
        block.numericType, block.spotCorrelator, block.fontSizeLimit, block.maxBarWidth);
}

} // namespace

// A missing configuration, an index outside the list and a null entry all count as off, which lets
// the loops run over the longer list without checks of their own.
bool ProgramMeterInstrument::isBarOn(const BarConfig* config, int i)
{
    TRACE_FUNCTION();
    if (!config)
        return false;
    const QList<BarAttribute*> bars = config->getBarAttributes();
    return i >= 0 && i < bars.size() && bars.at(i) && bars.at(i)->isBargraphEnabled();
}

// A preset may give the two configurations lists of other lengths than the group's
// channels, or of different lengths: a bar that one list lacks counts as off.
int ProgramMeterInstrument::getBarSlotCount() const
{
    TRACE_FUNCTION();
    const BarConfig* ppmConfig = getPpmBarConfig();
    const BarConfig* loudnessConfig = getLoudnessBarConfig();
    const qsizetype ppmBars = ppmConfig ? ppmConfig->getBarAttributes().size() : 0;
    const qsizetype loudnessBars = loudnessConfig ? loudnessConfig->getBarAttributes().size() : 0;
    // The list sizes are qsizetype, which can be wider than int, so the value is capped before it
    // is narrowed.
    return int(std::min<qsizetype>(std::max(ppmBars, loudnessBars), INT_MAX));
}

bool ProgramMeterInstrument::isAnyPpmBarOn() const
{
    TRACE_FUNCTION();
    return getPpmBarConfig() && getPpmBarConfig()->getEnabledBarAttributesCount() > 0;
}

bool ProgramMeterInstrument::isAnyLoudnessBarOn() const
{
    TRACE_FUNCTION();
    return getLoudnessBarConfig() && getLoudnessBarConfig()->getEnabledBarAttributesCount() > 0;
}

// True when the blocks lie one after the other along the bars: lying bars side by side, or
// standing bars stacked. A channel's two bars are then in one line, which works only if both
// blocks have the same strips.
bool ProgramMeterInstrument::isTwoBlocksAligned()
{
    TRACE_FUNCTION();
    const BarStyle style = getBarStyle();
    return (style == BarStyleTwoBlocksHorizontal && isHorizontal())
        || (style == BarStyleTwoBlocksVertical && !isHorizontal());
}

// Channels that are off between the first and the last are counted too, to keep their place. With
// PPM on for channels 0 and 1 and loudness on for channel 3, the span is 4. No bar on gives 0.
int ProgramMeterInstrument::getAlignedBarCount()
{
    TRACE_FUNCTION();
    int first = -1;
    int last = -1;
    const int barSlots = getBarSlotCount();
    for (int i = 0; i < barSlots; ++i) {
        if (!isPpmBarOn(i) && !isLoudnessBarOn(i))
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return first < 0 ? 0 : last - first + 1;
}

int ProgramMeterInstrument::countChannels(bool ppm, bool loudness) const
{
    TRACE_FUNCTION();
    int count = 0;
    const int barSlots = getBarSlotCount();
    for (int i = 0; i < barSlots; ++i) {
        // A channel with both bars on counts once: PPM on for 0 and 1 and loudness on for 1 and 2
        // give 3 when both are asked.
        if ((ppm && isPpmBarOn(i)) || (loudness && isLoudnessBarOn(i)))
            ++count;
    }
    return count;
}

int ProgramMeterInstrument::getBlockBarCount(int channels)
{
    TRACE_FUNCTION();
    // An empty block has to stay at 0 even when aligned; otherwise it would take the span of the
    // other block's channels, and initSplitDimensions() could not tell that it is empty.
    if (channels == 0)
        return 0;
    return isTwoBlocksAligned() ? getAlignedBarCount() : channels;
}

int ProgramMeterInstrument::getPpmBarCount()
{
    TRACE_FUNCTION();
    switch (getBarStyle()) {
    case BarStylePpmBar:
    case BarStyleTwoBlocksHorizontal:
    case BarStyleTwoBlocksVertical:
        // The loudness bars have no strip in this block, so only channels with a PPM bar count.
        return getBlockBarCount(countChannels(true, false));
    case BarStyleLoudBar2xSpot:
    case BarStyleLoudBar2xBar:
    case BarStyleDual:
        // Here one strip stands for both readings of a channel, so either bar being on is enough.
        return getBlockBarCount(countChannels(true, true));
    }
    return 0;
}

int ProgramMeterInstrument::getSplBarCount()
{
    TRACE_FUNCTION();
    const BarStyle style = getBarStyle();
    if (style != BarStyleTwoBlocksHorizontal && style != BarStyleTwoBlocksVertical)
        return 0;
    return getBlockBarCount(countChannels(false, true));
}

bool ProgramMeterInstrument::isSpotCorrelatorVisible()
{
    TRACE_FUNCTION();
    // Excludes the classic design, the only one that can set the centre flag in
    // initBarInstrumentDimension(); a layout therefore has the correlator or the centre, not both.
    return isGroupStereo() && isSpotCorrelatorEnabled() && getPpmBarCount() >= 2 && getBarDesign() != BarDesignClassic;
}

void ProgramMeterInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    const int ppmCount = getPpmBarCount();
    BarConfig* ppmConfig = getPpmBarConfig();
    const QStringList labels = ppmConfig ? ppmConfig->getChannelLabels() : QStringList();
    LoudnessType* standard = m_audioGroup ? m_audioGroup->getLoudnessType() : nullptr;
    const int loudnessOffset = standard ? standard->getScaleLabelOffset() : 0;
    Scale* ppmScale = ppmConfig ? g_scaleManager.getScale(ppmConfig->getScaleName()) : nullptr;
    Scale* loudnessScale = standard ? g_scaleManager.getScale(standard->getScaleName()) : nullptr;
    const bool centre = getBarDesign() == BarDesignClassic && isGroupStereo() && ppmCount >= 2;

    const BarStyle style = getBarStyle();
    if (style == BarStyleTwoBlocksHorizontal || style == BarStyleTwoBlocksVertical) {
        const LayoutCommon common{getBarOrientation(), getBarDesign(), centre, labels};
        initSplitDimensions(x, y, width, height, ppmScale, loudnessScale, loudnessOffset, common);
        return;
    }
    // The range test depends on the enum values between these two being contiguous; the split
    // styles have already returned above.
    const bool known = style >= BarStylePpmBar && style <= BarStyleDual;
    if (!known)
        std::printf("warning: unknown bar style mode: %i, using BarStyleDual\n", int(style));
    // A scale is passed on only if at least one bar of its kind is on, so that no scale is drawn
    // for bars that are missing.
    if (!known || !isAnyPpmBarOn())
        ppmScale = nullptr;
    if (!known || !isAnyLoudnessBarOn() || style == BarStylePpmBar)
        loudnessScale = nullptr;

    const LayoutCommon common{getBarOrientation(), getBarDesign(), centre, labels};
    const int secondOffset = style == BarStylePpmBar ? 0 : loudnessOffset;
    BlockSpec block{x, y, width, height, ppmCount, ppmScale, 0, loudnessScale, secondOffset, getNumericType(),
                    isSpotCorrelatorVisible()};
    setBarInstrumentDimension(makeRecord(common, block));
}

void ProgramMeterInstrument::initSplitDimensions(int x, int y, int width, int height, Scale* ppmScale,
                                                 Scale* loudnessScale, int loudnessLabelOffset,
                                                 const LayoutCommon& common)
{
    TRACE_FUNCTION();
    const int ppmCount = getPpmBarCount();
    const int loudnessCount = getSplBarCount();
    if (ppmCount == 0 && loudnessCount == 0)
        return;
    const NumericType numericType = getNumericType();
    BlockSpec ppmBlock{x, y, width, height, ppmCount, ppmScale, 0, nullptr, 0, numericType, isSpotCorrelatorVisible()};
    BlockSpec loudnessBlock{x, y, width, height, loudnessCount, loudnessScale, loudnessLabelOffset, nullptr, 0,
                            numericType, false};
    // With one block empty, the other takes the whole rectangle and becomes the main record,
    // whichever kind it is.
    if (loudnessCount == 0) {
        setBarInstrumentDimension(makeRecord(common, ppmBlock));
        return;
    }
    if (ppmCount == 0) {
        setBarInstrumentDimension(makeRecord(common, loudnessBlock));
        return;
    }

    const bool sideBySide = getBarStyle() == BarStyleTwoBlocksHorizontal;
    // A record without strips or scales, built only to ask for the gap between the blocks, which
    // has to be known before the space can be shared.
    const long long distance = makeRecord(common, BlockSpec{x, y, width, height, 0, nullptr, 0, nullptr, 0,
                                                            numericType, false})
                                   ->getTwoBlocksDistance();
    // Bars across the split share by strip count; bars along it take half each.
    const long long available = (sideBySide ? static_cast<long long>(width) : height) - distance;
    // Standing bars side by side, or lying bars stacked, compete for the same direction and so
    // share it by strips. Lying bars side by side need length, not room for strips, and get equal
    // halves.
    const bool byCount = sideBySide != isHorizontal();
    const long long total = static_cast<long long>(ppmCount) + loudnessCount;
    // With 610 wide, a gap of 10, 2 PPM and 6 loudness strips, 600 is shared as 150 and 450, and
    // the loudness block starts at x + 160. Both counts are above 0 here, so the total cannot be
    // 0. Division rounds down, which may leave a pixel unused at the far end.
    const long long first = byCount ? ppmCount * available / total : available / 2;
    const long long second = byCount ? loudnessCount * available / total : available / 2;
    if (sideBySide) {
        ppmBlock.width = first;
        loudnessBlock.x = x + first + distance;
        loudnessBlock.width = second;
    } else {
        ppmBlock.height = first;
        loudnessBlock.y = y + first + distance;
        loudnessBlock.height = second;
    }
    // Each block keeps only the readout of its own kind: the combined type becomes PPM in the
    // first and SPL in the second, while a PPM-only setting turns the second one's readout off. In
    // the other split layouts both blocks keep the full setting. This precedes the trial records
    // so that both passes use the same readouts.
    if (sideBySide && isHorizontal()) {
        const bool ppmNumerics = numericType == NumericTypePpm || numericType == NumericTypePpmSpl;
        const bool loudnessNumerics = numericType == NumericTypeSpl || numericType == NumericTypePpmSpl;
        ppmBlock.numericType = ppmNumerics ? NumericTypePpm : NumericTypeOff;
        loudnessBlock.numericType = loudnessNumerics ? NumericTypeSpl : NumericTypeOff;
    }

    // Built twice: the second time both blocks take the smaller font and bar width.
    const auto ppmTrial = makeRecord(common, ppmBlock);
    const auto loudnessTrial = makeRecord(common, loudnessBlock);
    // Label fonts of 14 and 11 give both blocks a limit of 11. The bar width is treated in the
    // same way, so that equal channels look equal in both blocks.
    ppmBlock.fontSizeLimit = loudnessBlock.fontSizeLimit = std::min(labelFontSize(*ppmTrial), labelFontSize(*loudnessTrial));
    ppmBlock.maxBarWidth = loudnessBlock.maxBarWidth = std::min(ppmTrial->getBarWidth(), loudnessTrial->getBarWidth());
    // The PPM block is the main record; the loudness block is reached through
    // getBarInstrumentDimension2().
    setBarInstrumentDimension(makeRecord(common, ppmBlock));
    m_barInstrumentDimension2 = makeRecord(common, loudnessBlock);
}
