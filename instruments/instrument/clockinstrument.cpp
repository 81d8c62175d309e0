/*
 * Describes the clock as an instrument: its label, its minimum size, and the view and menu it
 * creates.
 */
#include "instrument/clockinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrumentview/clockview.h"
#include "menu/clockmenu.h"

#include <QCoreApplication>

namespace {

constexpr int ClockMinPixelWidth = 100;
constexpr int ClockMinPixelHeight = 50;

} // namespace

ClockInstrument::ClockInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
}

ClockInstrument::~ClockInstrument()
{
    TRACE_FUNCTION();
}

// The group is not looked at, so null passes too.
bool ClockInstrument::isAllowed(NonAudioGroup* group)
{
    Q_UNUSED(group);
    return true;
}

QString ClockInstrument::getLabel()
{
    // Looked up on each call, so the text follows the translators installed at that time.
    return QCoreApplication::translate("Instrument", "Clock");
}

int ClockInstrument::getMinPixelWidth()
{
    return ClockMinPixelWidth;
}

int ClockInstrument::getMinPixelHeight()
{
    return ClockMinPixelHeight;
}

InstrumentView* ClockInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new ClockView(x, y, width, height, this);
}

MenuScreen* ClockInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new ClockMenu(this);
}

// Fixed text, the same in every language, unlike getLabel().
QString ClockInstrument::className()
{
    return QStringLiteral("ClockInstrument");
}
