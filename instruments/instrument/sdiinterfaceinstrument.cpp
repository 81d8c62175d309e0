/*
 * Supplies the SDI interface instrument's label, minimum size, view and settings page. It keeps no
 * state of its own: the view and menu get a pointer back to the instrument when they are built.
 * isAllowed is static, so it can be asked before an instrument exists.
 */
#include "instrument/sdiinterfaceinstrument.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrumentview/sdiinterfaceview.h"
#include "menu/sdiinterfacemenu.h"

#include <QCoreApplication>

namespace {

// Serves as both minimum width and minimum height, so the smallest area is square.
constexpr int MinPixelSize = 150;

} // namespace

SdiInterfaceInstrument::SdiInterfaceInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
}

SdiInterfaceInstrument::~SdiInterfaceInstrument()
{
    TRACE_FUNCTION();
}

QString SdiInterfaceInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "SDI Interface");
}

int SdiInterfaceInstrument::getMinPixelWidth()
{
    return MinPixelSize;
}

int SdiInterfaceInstrument::getMinPixelHeight()
{
    return MinPixelSize;
}

InstrumentView* SdiInterfaceInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new SdiInterfaceView(x, y, width, height, this);
}

MenuScreen* SdiInterfaceInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new SdiInterfaceMenu(this);
}

QString SdiInterfaceInstrument::className()
{
    return QStringLiteral("SdiInterfaceInstrument");
}

bool SdiInterfaceInstrument::isAllowed(NonAudioGroup* group)
{
    TRACE_FUNCTION();
    (void)group;
    // The null test comes first, so without a global configuration the answer is no.
    return g_globalConfig && g_globalConfig->isOv5Sdi();
}
