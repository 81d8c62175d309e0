#include "config/configmanager.h"

#include "application/debug.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "instrument/itimecodereaderinstrument.h"

// The monitoring instrument's class is still to come, so no preset holds one.
MonitoringInstrument* ConfigManager::getMonitoringInstrument() const
{
    TRACE_FUNCTION();
    return nullptr;
}

ITimecodeReaderInstrument* ConfigManager::getTimecodeReaderInstrument() const
{
    TRACE_FUNCTION();
    for (InstrumentGroup* group : m_instrumentGroups) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (auto* reader = dynamic_cast<ITimecodeReaderInstrument*>(instrument))
                return reader;
        }
    }
    return nullptr;
}
