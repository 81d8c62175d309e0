#include "config/configmanager.h"

#include "application/debug.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "instrument/itimecodereaderinstrument.h"

Instrument* ConfigManager::getMonitoringInstrument() const
{
    TRACE_FUNCTION();
    for (InstrumentGroup* group : m_instrumentGroups) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument && instrument->className() == QLatin1String("MonitoringInstrument"))
                return instrument;
        }
    }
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
