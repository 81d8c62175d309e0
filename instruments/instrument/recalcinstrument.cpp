/*
 * Describes the loudness recalculation instrument to the rest of the program: when it may be
 * offered, how large it is, and which view and menu belong to it. Sizes are derived from the first
 * cell of the global screen raster at each call, so they follow a new layout.
 */
#include "instrument/recalcinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/hardware.h"
#include "instrumentview/recalcview.h"
#include "menu/recalcmenu.h"

#include <QCoreApplication>

namespace {

constexpr int DefaultCellsWide = 5;

// The first raster cell's size in pixels; 0 before the screen is laid out.
int firstCell(const int* cells)
{
    return cells ? cells[0] : 0;
}

} // namespace

RecalcInstrument::RecalcInstrument(AudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
}

RecalcInstrument::~RecalcInstrument()
{
    TRACE_FUNCTION();
}

// The cast gives null both for a null standard and for one of another kind, so either is refused
// before isLoudnessSumAllowed is called.
bool RecalcInstrument::isAllowed(AudioGroup* group, LoudnessType* standard)
{
    Q_UNUSED(group);
    auto* loudness = dynamic_cast<LoudnessLoudnessType*>(standard);
    return loudness && loudness->isLoudnessSumAllowed();
}

QString RecalcInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Loud. Recal.");
}

int RecalcInstrument::getMinPixelWidth()
{
    return firstCell(g_rasterPixelWidth);
}

// Integer division rounds down: a cell 45 pixels high gives 22, and no raster gives 0.
int RecalcInstrument::getMinPixelHeight()
{
    return firstCell(g_rasterPixelHeight) / 2;
}

int RecalcInstrument::getDefaultPixelWidth()
{
    return firstCell(g_rasterPixelWidth) * DefaultCellsWide;
}

int RecalcInstrument::getDefaultPixelHeight()
{
    return getMinPixelHeight();
}

InstrumentRotation RecalcInstrument::getInstrumentRotation()
{
    return InstrumentRotationNone;
}

// A second call replaces the remembered pointer without deleting the earlier view.
InstrumentView* RecalcInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    m_view = new RecalcView(x, y, width, height, this);
    return m_view;
}

MenuScreen* RecalcInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new RecalcMenu(this);
}

QString RecalcInstrument::className()
{
    return QStringLiteral("RecalcInstrument");
}
