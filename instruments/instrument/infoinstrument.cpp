/*
 * Gives the info element its size limits, icon path, view and settings page, and answers whether
 * the global settings name the "kx" partner, on which the icon path depends.
 */
#include "instrument/infoinstrument.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrumentview/infoview.h"
#include "menu/infoinstrumentmenu.h"

#include <QCoreApplication>

namespace {

constexpr int InfoMinPixelWidth = 100;
constexpr int InfoMinPixelHeight = 50;

} // namespace

bool isKxOem()
{
    // The pointer is tested first, so a call without a global configuration answers false.
    return g_globalConfig && g_globalConfig->getOemId() == QLatin1String("kx");
}

InfoInstrument::InfoInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
}

InfoInstrument::~InfoInstrument()
{
    TRACE_FUNCTION();
}

QString InfoInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Info");
}

int InfoInstrument::getMinPixelWidth()
{
    return InfoMinPixelWidth;
}

int InfoInstrument::getMinPixelHeight()
{
    return InfoMinPixelHeight;
}

QString InfoInstrument::getIconFilename()
{
    TRACE_FUNCTION();
    // With an empty rotation suffix, the partner's path becomes "../icons/kx-InfoInstrument.png".
    const QString prefix = isKxOem() ? QStringLiteral("kx-") : QString();
    return QStringLiteral("../icons/") + prefix + className() + getInstrumentRotationSuffix() + QStringLiteral(".png");
}

InstrumentView* InfoInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new InfoView(x, y, width, height, this);
}

MenuScreen* InfoInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new InfoInstrumentMenu(this);
}

QString InfoInstrument::className()
{
    return QStringLiteral("InfoInstrument");
}

bool InfoInstrument::isAllowed(NonAudioGroup* group)
{
    (void)group;
    // Instrument::createByType does not ask this, so the class name still yields an info element
    // there.
    return false;
}
