/*
 * Works out how many raster cells a screen element needs, turns it between its two forms and tells
 * whether two elements collide. A derived class supplies its minimum content size in pixels; the
 * default size falls back to that minimum, and both pass through cellsFor, which adds the border
 * and, for heights, the title strip. The rotation methods likewise go through the virtual getter
 * and setter. The overlap test reads only the stored cells and the visibility, not the pixel
 * rectangle.
 */
#include "instrument/instrumentbase.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"

#include <cstdio>

namespace {

// Cells of the given size needed for content plus a border on both sides and any
// extra strip, a started cell counting whole. Without a usable raster (no arrays yet,
// or a first cell of no size) the answer is one cell rather than a division by zero.
int cellsFor(int contentPixels, int extraPixels, const int* cellPixels, const char* function)
{
    TRACE_FUNCTION();
    if (!cellPixels || cellPixels[0] <= 0) {
        std::printf("warning: %s: raster not set up\n", function);
        return 1;
    }
    // The 1 taken off here and the 1 added after the division round up. With cells of 40 pixels,
    // content of 104 gives 119, hence 2 + 1 = 3 cells for exactly 120 pixels; content of 105 gives
    // 120, hence 4.
    const long long total = (long long)contentPixels + 2LL * g_instrumentBorderWidth - 1 + extraPixels;
    return int(total / cellPixels[0] + 1);
}

int titleStripHeight()
{
    TRACE_FUNCTION();
    // Only a permanent title reserves room; without a global configuration the height is 0.
    if (g_globalConfig && g_globalConfig->isGroupTitlePermanent())
        return g_instrumentTitleHeight;
    return 0;
}

// Last cell of a run; 64-bit so that stored extreme values cannot overflow.
long long lastCell(int first, int count)
{
    TRACE_FUNCTION();
    return (long long)first + count - 1;
}

} // namespace

InstrumentBase::InstrumentBase(InstrumentGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
    visible.init(this, QStringLiteral("Visible"), QT_TRANSLATE_NOOP("Settings", "Visible"), false);
    // Cells count from 0, so an origin ends one below the raster count while a size may reach the
    // full count: with 12 columns, x0 runs to 11 and the width to 12. The counts are read at
    // construction, so they must be set before an element is created.
    rasterX0.init(this, QStringLiteral("RasterX0"), QT_TRANSLATE_NOOP("Settings", "Raster x0"), 0, 0,
                  g_rasterXCount - 1, 0, QString());
    rasterY0.init(this, QStringLiteral("RasterY0"), QT_TRANSLATE_NOOP("Settings", "Raster y0"), 0, 0,
                  g_rasterYCount - 1, 0, QString());
    rasterWidth.init(this, QStringLiteral("RasterWidth"), QT_TRANSLATE_NOOP("Settings", "Raster width"), 0, 0,
                     g_rasterXCount, 0, QString());
    rasterHeight.init(this, QStringLiteral("RasterHeight"), QT_TRANSLATE_NOOP("Settings", "Raster height"), 0, 0,
                      g_rasterYCount, 0, QString());
    pixelX0.init(this, QStringLiteral("PixelX0"), QT_TRANSLATE_NOOP("Settings", "Pixel x0"), 0, 0, 0, 0, QString());
    pixelY0.init(this, QStringLiteral("PixelY0"), QT_TRANSLATE_NOOP("Settings", "Pixel y0"), 0, 0, 0, 0, QString());
    pixelWidth.init(this, QStringLiteral("PixelWidth"), QT_TRANSLATE_NOOP("Settings", "Pixel width"), 0, 0, 0, 0,
                    QString());
    pixelHeight.init(this, QStringLiteral("PixelHeight"), QT_TRANSLATE_NOOP("Settings", "Pixel height"), 0, 0, 0, 0,
                     QString());
}

InstrumentBase::~InstrumentBase()
{
    TRACE_FUNCTION();
}

int InstrumentBase::getDefaultPixelWidth()
{
    TRACE_FUNCTION();
    // Calls the virtual minimum, so a class that overrides only the minimum gets an equal default.
    return getMinPixelWidth();
}

int InstrumentBase::getDefaultPixelHeight()
{
    TRACE_FUNCTION();
    return getMinPixelHeight();
}

bool InstrumentBase::isInfoInstrument()
{
    TRACE_FUNCTION();
    return false;
}

InstrumentRotation InstrumentBase::getInstrumentRotation()
{
    TRACE_FUNCTION();
    // An element that can turn must override this getter and the setter together, since the base
    // setter drops its argument.
    return InstrumentRotationNone;
}

void InstrumentBase::setInstrumentRotation(InstrumentRotation rotation)
{
    TRACE_FUNCTION();
    Q_UNUSED(rotation);
}

int InstrumentBase::getMinRasterWidth()
{
    TRACE_FUNCTION();
    return cellsFor(getMinPixelWidth(), 0, g_rasterPixelWidth, "InstrumentBase::getMinRasterWidth");
}

int InstrumentBase::getMinRasterHeight()
{
    TRACE_FUNCTION();
    return cellsFor(getMinPixelHeight(), titleStripHeight(), g_rasterPixelHeight,
                    "InstrumentBase::getMinRasterHeight");
}

int InstrumentBase::getDefaultRasterWidth()
{
    TRACE_FUNCTION();
    return cellsFor(getDefaultPixelWidth(), 0, g_rasterPixelWidth, "InstrumentBase::getDefaultRasterWidth");
}

int InstrumentBase::getDefaultRasterHeight()
{
    TRACE_FUNCTION();
    return cellsFor(getDefaultPixelHeight(), titleStripHeight(), g_rasterPixelHeight,
                    "InstrumentBase::getDefaultRasterHeight");
}

bool InstrumentBase::isInstrumentRotatable()
{
    TRACE_FUNCTION();
    return getInstrumentRotation() != InstrumentRotationNone;
}

void InstrumentBase::changeInstrumentRotation()
{
    TRACE_FUNCTION();
    // The new form is chosen from what the getter reports now, so two calls return to the first
    // form provided the setter stores its argument.
    switch (getInstrumentRotation()) {
    case InstrumentRotationHorizontal:
        setInstrumentRotation(InstrumentRotationVertical);
        break;
    case InstrumentRotationVertical:
        setInstrumentRotation(InstrumentRotationHorizontal);
        break;
    case InstrumentRotationNone:
        break;
    }
}

QString InstrumentBase::getInstrumentRotationSuffix()
{
    TRACE_FUNCTION();
    switch (getInstrumentRotation()) {
    case InstrumentRotationHorizontal:
        return QStringLiteral("_hor");
    case InstrumentRotationVertical:
        return QStringLiteral("_ver");
    case InstrumentRotationNone:
        break;
    }
    return QString();
}

bool InstrumentBase::isOverlapping(InstrumentBase* other)
{
    TRACE_FUNCTION();
    if (!other || other == this || !isVisible() || !other->isVisible())
        return false;
    // Both ends are inclusive. An element at x0 0 with width 4 ends in cell 3, so a neighbour
    // starting at 4 does not touch it, while one starting at 3 does if their rows meet too.
    const long long x1 = lastCell(getRasterX0(), getRasterWidth());
    const long long y1 = lastCell(getRasterY0(), getRasterHeight());
    const long long otherX1 = lastCell(other->getRasterX0(), other->getRasterWidth());
    const long long otherY1 = lastCell(other->getRasterY0(), other->getRasterHeight());
    return getRasterX0() <= otherX1 && x1 >= other->getRasterX0() && getRasterY0() <= otherY1 &&
           y1 >= other->getRasterY0();
}
