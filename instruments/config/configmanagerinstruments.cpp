/*
 * Finds the preset's monitoring and timecode reader instruments by their class, both through one
 * search over m_instrumentGroups that gives null when there is none.
 */
#include "config/configmanager.h"

#include "application/debug.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "instrument/itimecodereaderinstrument.h"
#include "instrument/monitoringinstrument.h"

namespace {

// The first instrument of the class T in the preset's groups, in their order.
template <class T>
T* firstInstrumentOf(const QList<InstrumentGroup*>& groups)
{
    for (InstrumentGroup* group : groups) {
        for (Instrument* instrument : group->getInstrumentList()) {
            // Classes derived from T match too, and a null instrument is passed over; the groups
            // themselves must not be null.
            if (auto* found = dynamic_cast<T*>(instrument))
                return found;
        }
    }
    return nullptr;
}

} // namespace

MonitoringInstrument* ConfigManager::getMonitoringInstrument() const
{
    TRACE_FUNCTION();
    return firstInstrumentOf<MonitoringInstrument>(m_instrumentGroups);
}

ITimecodeReaderInstrument* ConfigManager::getTimecodeReaderInstrument() const
{
    TRACE_FUNCTION();
    return firstInstrumentOf<ITimecodeReaderInstrument>(m_instrumentGroups);
}
