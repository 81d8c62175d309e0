/*
 * Gives the settings of one bar their saved names, labels and defaults on construction; after
 * that, they are reached through the accessors of the class.
 */
#include "barattribute.h"

#include "application/debug.h"

// A new bar is shown. The init order is the order of the saved child elements, so moving a call
// would change the saved layout.
BarAttribute::BarAttribute()
{
    TRACE_FUNCTION();
    bargraphEnabled.init(this, QStringLiteral("BargraphEnabled"), QT_TRANSLATE_NOOP("Settings", "Bargraph Enabled"),
                         true);
    normalColorIndex.init(this, QStringLiteral("NormalColorIndex"), QT_TRANSLATE_NOOP("Settings", "Normal Color"), 13);
    operationColorIndex.init(this, QStringLiteral("OperationColorIndex"),
                             QT_TRANSLATE_NOOP("Settings", "Operation Color"), 29);
    overColorIndex.init(this, QStringLiteral("OverColorIndex"), QT_TRANSLATE_NOOP("Settings", "Over Color"), 28);
    backgroundColorIndex.init(this, QStringLiteral("BackgroundColorIndex"),
                              QT_TRANSLATE_NOOP("Settings", "Background Color"), 1);
    // The default is a palette index, not -1, so a new bar's peak-hold line has a colour of its
    // own.
    peakholdColorIndex.init(this, QStringLiteral("PeakholdColorIndex"), QT_TRANSLATE_NOOP("Settings", "Peakhold Color"),
                            7);
}

BarAttribute::~BarAttribute() = default;
