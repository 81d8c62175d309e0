#include "instrument/globalkeyboardinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "menubase/globalaction.h"

GlobalKeyboardInstrument::GlobalKeyboardInstrument(NonAudioGroup* group)
    : Instrument(group)
{
    TRACE_FUNCTION();
}

GlobalKeyboardInstrument::~GlobalKeyboardInstrument()
{
    TRACE_FUNCTION();
}

QString GlobalKeyboardInstrument::getLabel()
{
    return QStringLiteral("Global Keyboard");
}

int GlobalKeyboardInstrument::getMinPixelWidth()
{
    return 30;
}

int GlobalKeyboardInstrument::getMinPixelHeight()
{
    return 30;
}

InstrumentView* GlobalKeyboardInstrument::createView(int, int, int, int)
{
    TRACE_FUNCTION();
    return nullptr;
}

QString GlobalKeyboardInstrument::className()
{
    return QStringLiteral("GlobalKeyboardInstrument");
}

std::vector<std::shared_ptr<Action>> GlobalKeyboardInstrument::getAllActions()
{
    TRACE_FUNCTION();
    return keys;
}

std::shared_ptr<GlobalAction> GlobalKeyboardInstrument::addKey(const QString& name, const QString& label)
{
    TRACE_FUNCTION();
    auto key = std::make_shared<GlobalAction>(this, name, label);
    keys.push_back(key);
    return key;
}
