/*
 * Tells the base class which instruments a non-audio group may hold and creates them and the
 * settings page. The base class sorts by the list of names and drops an instrument whose class is
 * not in it. Three of the four names depend on checks made at each call, so the list is not
 * constant.
 */
#include "config/instrumentgroup/nonaudiogroup.h"

#include "application/debug.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "menu/nonaudiogroupmenu.h"

NonAudioGroup::NonAudioGroup()
{
    TRACE_FUNCTION();
    // A starting name, which load replaces.
    setObjectName(QStringLiteral("NON AUDIO"));
}

NonAudioGroup::~NonAudioGroup()
{
}

bool NonAudioGroup::isAudio()
{
    return false;
}

MenuScreen* NonAudioGroup::createMenu()
{
    TRACE_FUNCTION();
    return new NonAudioGroupMenu(this);
}

QString NonAudioGroup::className()
{
    return QStringLiteral("NonAudioGroup");
}

QStringList NonAudioGroup::getInstrumentClassNames()
{
    TRACE_FUNCTION();
    QStringList names;
    if (InfoInstrument::isAllowed(this))
        names.append(QStringLiteral("InfoInstrument"));
    names.append(QStringLiteral("TimecodeReaderInstrument"));
    if (SdiInterfaceInstrument::isAllowed(this))
        names.append(QStringLiteral("SdiInterfaceInstrument"));
    if (GlobalKeyboardInstrument::isAllowed(this))
        names.append(QStringLiteral("GlobalKeyboardInstrument"));
    return names;
}

Instrument* NonAudioGroup::createInstrument(const QString& className)
{
    TRACE_FUNCTION();
    // The name is not compared with getInstrumentClassNames here.
    return Instrument::createByType(className, this);
}
