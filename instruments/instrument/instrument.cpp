#include "instrument/instrument.h"

#include "application/debug.h"

Instrument::Instrument()
{
}

Instrument::~Instrument()
{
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
