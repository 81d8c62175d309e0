#include "barattribute.h"

#include "application/debug.h"

BarAttribute::BarAttribute()
{
    TRACE_FUNCTION();
    bargraphEnabled.init(this, QStringLiteral("BargraphEnabled"), QStringLiteral("Bargraph Enabled"), true);
    normalColorIndex.init(this, QStringLiteral("NormalColorIndex"), QStringLiteral("Normal Color"), 13);
    operationColorIndex.init(this, QStringLiteral("OperationColorIndex"), QStringLiteral("Operation Color"), 29);
    overColorIndex.init(this, QStringLiteral("OverColorIndex"), QStringLiteral("Over Color"), 28);
    backgroundColorIndex.init(this, QStringLiteral("BackgroundColorIndex"), QStringLiteral("Background Color"), 1);
    peakholdColorIndex.init(this, QStringLiteral("PeakholdColorIndex"), QStringLiteral("Peakhold Color"), 7);
}

BarAttribute::~BarAttribute() = default;
