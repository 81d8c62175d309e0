#include "instrument/instrument.h"

#include "application/debug.h"
#include "menubase/action.h"

#include <algorithm>

Instrument::Instrument()
{
}

// Actions that outlive the instrument (held by a control bar or a global key) must
// not keep a pointer to it.
Instrument::~Instrument()
{
    TRACE_FUNCTION();
    for (Action* action : registeredActions)
        action->detachInstrument();
}

void Instrument::addAction(Action* action)
{
    TRACE_FUNCTION();
    if (action)
        registeredActions.push_back(action);
}

void Instrument::removeAction(Action* action)
{
    TRACE_FUNCTION();
    registeredActions.erase(std::remove(registeredActions.begin(), registeredActions.end(), action),
                            registeredActions.end());
}

void Instrument::removeActionCallbacks()
{
    TRACE_FUNCTION();
    for (Action* action : registeredActions)
        action->removeAllCallbacks();
}

bool Instrument::isButtonEnabled()
{
    TRACE_FUNCTION();
    for (const std::shared_ptr<Action>& action : getAllActions()) {
        if (action && action->isButtonEnabled())
            return true;
    }
    return false;
}

QString Instrument::getIconFilename()
{
    TRACE_FUNCTION();
    return QStringLiteral("../icons/") + className() + getInstrumentRotationSuffix() + QStringLiteral(".png");
}

Instrument* Instrument::createByType(const QString& className, NonAudioGroup* group)
{
    TRACE_FUNCTION();
    Q_UNUSED(className);
    Q_UNUSED(group);
    // The factory knows no instrument class for non-audio groups yet.
    return nullptr;
}

Instrument* Instrument::createByType(const QString& className, AudioGroup* group)
{
    TRACE_FUNCTION();
    Q_UNUSED(className);
    Q_UNUSED(group);
    // The factory knows no instrument class for audio groups yet.
    return nullptr;
}
