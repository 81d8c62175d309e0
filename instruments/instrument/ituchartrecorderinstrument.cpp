/*
 * Describes a placeholder instrument to the screen: when it may be offered, its name, its smallest
 * size and the view that stands for it.
 */
#include "instrument/ituchartrecorderinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrumentview/ituchartrecorderview.h"

#include <QCoreApplication>

namespace {

// Content only: InstrumentBase adds 8 pixels of border on each side, so the width has to find
// cells for 216 pixels.
constexpr int ItuChartrecorderMinPixelWidth = 200;
constexpr int ItuChartrecorderMinPixelHeight = 100;

} // namespace

ItuChartrecorderInstrument::ItuChartrecorderInstrument(AudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
}

ItuChartrecorderInstrument::~ItuChartrecorderInstrument()
{
    TRACE_FUNCTION();
}

bool ItuChartrecorderInstrument::isAllowed(AudioGroup* group, LoudnessType* loudnessType)
{
    Q_UNUSED(group);
    // The null test must come first, as the standard is asked through the pointer.
    return loudnessType && loudnessType->isChartrecorderAllowed();
}

QString ItuChartrecorderInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "ITU Chartrecorder");
}

int ItuChartrecorderInstrument::getMinPixelWidth()
{
    return ItuChartrecorderMinPixelWidth;
}

int ItuChartrecorderInstrument::getMinPixelHeight()
{
    return ItuChartrecorderMinPixelHeight;
}

InstrumentView* ItuChartrecorderInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    // The view receives this instrument as a plain pointer, not shared ownership.
    return new ItuChartrecorderView(x, y, width, height, this);
}

MenuScreen* ItuChartrecorderInstrument::createMenu()
{
    return nullptr;
}

QString ItuChartrecorderInstrument::className()
{
    return QStringLiteral("ItuChartrecorderInstrument");
}
