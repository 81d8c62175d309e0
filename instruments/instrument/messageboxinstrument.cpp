/*
 * Holds two artificial load settings for a diagnostics view and keeps them between 0 and 100 ms.
 * Loading, the setters and the getters all pass through the same bounding helper, so a caller of
 * the getters gets a usable value even when the attribute holds something else. The view and the
 * menu are created with a pointer to this instrument.
 */
#include "instrument/messageboxinstrument.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrumentview/messageboxview.h"
#include "menu/messageboxmenu.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace {

constexpr int MessageBoxMinPixelWidth = 300;
constexpr int MessageBoxMinPixelHeight = 100;

// Values outside the range go to the nearer end: -5 becomes 0 and 250 becomes 100.
int boundedLoad(int loadMs)
{
    return qBound(0, loadMs, MessageBoxInstrument::MaxLoadMs);
}

} // namespace

MessageBoxInstrument::MessageBoxInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
    sm502Last.init(this, QStringLiteral("Sm502Last"), QT_TRANSLATE_NOOP("Settings", "SM502 Last"), 0, 0, MaxLoadMs, 0,
                   QStringLiteral("ms"));
    atmelLast.init(this, QStringLiteral("AtmelLast"), QT_TRANSLATE_NOOP("Settings", "Atmel Last"), 0, 0, MaxLoadMs, 0,
                   QStringLiteral("ms"));
}

MessageBoxInstrument::~MessageBoxInstrument()
{
    TRACE_FUNCTION();
}

bool MessageBoxInstrument::isAllowed(NonAudioGroup* group)
{
    Q_UNUSED(group);
    // Without a global configuration the instrument is not offered.
    return g_globalConfig && g_globalConfig->isDebug();
}

QString MessageBoxInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Message Box");
}

int MessageBoxInstrument::getMinPixelWidth()
{
    return MessageBoxMinPixelWidth;
}

int MessageBoxInstrument::getMinPixelHeight()
{
    return MessageBoxMinPixelHeight;
}

InstrumentView* MessageBoxInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new MessageBoxView(x, y, width, height, this);
}

MenuScreen* MessageBoxInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new MessageBoxMenu(this);
}

QString MessageBoxInstrument::className()
{
    return QStringLiteral("MessageBoxInstrument");
}

void MessageBoxInstrument::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    Instrument::load(element);
    // The base has just filled the attributes with whatever the node held. Sending each value back
    // through its setter replaces an out-of-range one in the attribute itself, so that the menu
    // and a later save see the bounded number too.
    setSm502Last(sm502Last.getValue());
    setAtmelLast(atmelLast.getValue());
}

// Bounded on reading as well: a text set through the attribute itself is not checked.
int MessageBoxInstrument::getSm502Last() const
{
    return boundedLoad(sm502Last.getValue());
}

void MessageBoxInstrument::setSm502Last(int loadMs)
{
    sm502Last.setValue(boundedLoad(loadMs));
}

int MessageBoxInstrument::getAtmelLast() const
{
    return boundedLoad(atmelLast.getValue());
}

void MessageBoxInstrument::setAtmelLast(int loadMs)
{
    atmelLast.setValue(boundedLoad(loadMs));
}
