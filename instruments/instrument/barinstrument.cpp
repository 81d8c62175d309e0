/*
 * Provides what bar meters have in common: orientation and design settings, access to the scale of
 * the group's loudness type, and a stored layout record. Minimum sizes are found by trial: growing
 * extents are laid out until the record reports that its bars can be drawn. These trials share the
 * stored record with the real layout, so a size query replaces it. Default sizes and rotation
 * build on the same searches and settings.
 */
#include "instrument/barinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/hardware.h"
#include "instrumentview/barinstrumentdimension.h"
#include "utility/scalemanager.h"

EnumItemList<BarOrientation> g_barOrientations;
EnumItemList<BarDesign> g_barDesigns;

namespace {

const EnumItemRow<BarOrientation> BarOrientationRows[] = {
    {BarOrientationVertical, "BarOrientationVertical", QT_TRANSLATE_NOOP("SettingsBarOrientation", "vertical")},
    {BarOrientationHorizontal, "BarOrientationHorizontal", QT_TRANSLATE_NOOP("SettingsBarOrientation", "horizontal")},
};

const EnumItemRow<BarDesign> BarDesignRows[] = {
    {BarDesignSolid, "BarDesignSolid", QT_TRANSLATE_NOOP("SettingsBarDesign", "solid")},
    {BarDesignClassic, "BarDesignClassic", QT_TRANSLATE_NOOP("SettingsBarDesign", "classic")},
    {BarDesignSegment, "BarDesignSegment", QT_TRANSLATE_NOOP("SettingsBarDesign", "segment")},
};

// What the size searches answer when no number of cells holds the bars.
constexpr int NoFitPixels = 300;

} // namespace

void initBarInstrumentDefines()
{
    TRACE_FUNCTION();
    appendEnumItems(g_barOrientations, BarOrientationRows, QStringLiteral("BarOrientation"));
    appendEnumItems(g_barDesigns, BarDesignRows, QStringLiteral("BarDesign"));
}

BarInstrument::BarInstrument(AudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
    barOrientation.init(this, QStringLiteral("BarOrientation"), QT_TRANSLATE_NOOP("Settings", "Bar Orientation"),
                        g_barOrientations, BarOrientationVertical);
    barDesign.init(this, QStringLiteral("BarDesign"), QT_TRANSLATE_NOOP("Settings", "Bar Style"), g_barDesigns,
                   BarDesignSolid);
}

BarInstrument::~BarInstrument()
{
    TRACE_FUNCTION();
}

// Stores no layout, so a size search that ends up here finds no fit and answers NoFitPixels.
void BarInstrument::initBarInstrumentDimension(int, int, int, int)
{
    TRACE_FUNCTION();
}

// Null when either the group or its loudness type is missing; the two scale getters rely on this
// single check.
LoudnessType* BarInstrument::getGroupLoudnessType() const
{
    AudioGroup* group = getAudioGroup();
    return group ? group->getLoudnessType() : nullptr;
}

Scale* BarInstrument::getStandardScale() const
{
    LoudnessType* type = getGroupLoudnessType();
    // Without a loudness type the scale manager is asked with an empty name, and its answer is
    // passed on.
    return g_scaleManager.getScale(type ? type->getScaleName() : QString());
}

int BarInstrument::getStandardScaleLabelOffset() const
{
    LoudnessType* type = getGroupLoudnessType();
    return type ? type->getScaleLabelOffset() : 0;
}

// Ownership is shared, so another holder of the previous record can go on using it after the
// replacement.
void BarInstrument::setBarInstrumentDimension(std::shared_ptr<BarInstrumentDimension> dimension)
{
    TRACE_FUNCTION();
    barInstrumentDimension = std::move(dimension);
}

// Builds the layout with BarDesignSolid whatever the barDesign setting says, while the orientation
// does follow its setting.
void BarInstrument::setOneScaleLayout(int x, int y, int width, int height, int barCount, Scale* scale,
                                      int labelOffset, const QStringList& labels, NumericType numericType)
{
    TRACE_FUNCTION();
    setBarInstrumentDimension(std::make_shared<BarInstrumentDimension>(
        x, y, width, height, getBarOrientation(), BarDesignSolid, false, barCount, scale, labelOffset, nullptr, 0,
        labels, numericType, false, UnlimitedFontSize, BarWidthLimit));
}

// Tries 1, 2, 3 and more raster cells in one direction while the other is held at half the screen,
// and returns the first extent that can be drawn. The last trial's record, or none, stays stored,
// so the real layout must be set up again before it is used.
int BarInstrument::findMinPixelExtent(bool widthwise)
{
    TRACE_FUNCTION();
    const int* cellPixels = widthwise ? g_rasterPixelWidth : g_rasterPixelHeight;
    const int cellCount = widthwise ? g_rasterXCount : g_rasterYCount;
    // Without raster tables there is nothing to step through.
    if (!cellPixels)
        return NoFitPixels;
    // The search stops one cell short of the full raster, so an instrument that needs all of it
    // gets NoFitPixels.
    for (int cells = 1; cells < cellCount; ++cells) {
        // The borders on both sides and one more pixel come off the cells. With cells of 40 pixels
        // and a border of 2, three cells give 120 - 4 - 1 = 115.
        const int extent = cells * cellPixels[0] - 2 * g_instrumentBorderWidth - 1;
        // A probe that stores nothing must not be judged by an earlier layout.
        barInstrumentDimension.reset();
        if (widthwise)
            initBarInstrumentDimension(0, 0, extent, g_graphics_height / 2);
        else
            initBarInstrumentDimension(0, 0, g_graphics_width / 2, extent);
        // Bars without length fit nowhere, whatever the record's other numbers say.
        if (barInstrumentDimension && barInstrumentDimension->isDrawable())
            return extent;
    }
    return NoFitPixels;
}

int BarInstrument::getMinPixelWidth()
{
    TRACE_FUNCTION();
    return findMinPixelExtent(true);
}

int BarInstrument::getMinPixelHeight()
{
    TRACE_FUNCTION();
    return findMinPixelExtent(false);
}

// Adds two cells to the minimum as room: with 40-pixel cells, a minimum of 115 gives 195. Without
// a raster table nothing is added and the result is the 300 of NoFitPixels. The search behind it
// replaces the stored layout here too.
int BarInstrument::getDefaultPixelWidth()
{
    TRACE_FUNCTION();
    const int cellPixels = g_rasterPixelWidth ? g_rasterPixelWidth[0] : 0;
    return getMinPixelWidth() + 2 * cellPixels;
}

int BarInstrument::getDefaultPixelHeight()
{
    TRACE_FUNCTION();
    const int cellPixels = g_rasterPixelHeight ? g_rasterPixelHeight[0] : 0;
    return getMinPixelHeight() + 2 * cellPixels;
}

InstrumentRotation BarInstrument::getInstrumentRotation()
{
    TRACE_FUNCTION();
    return isHorizontal() ? InstrumentRotationHorizontal : InstrumentRotationVertical;
}

// Rotation is not kept separately but mapped onto the bar orientation; a value other than
// horizontal becomes vertical.
void BarInstrument::setInstrumentRotation(InstrumentRotation rotation)
{
    TRACE_FUNCTION();
    setBarOrientation(rotation == InstrumentRotationHorizontal ? BarOrientationHorizontal : BarOrientationVertical);
}
