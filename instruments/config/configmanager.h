#pragma once

#include <QList>

class InstrumentGroup;

// The preset manager: the current preset's ordered list of instrument groups, which
// it owns. Used on the GUI thread only.
class ConfigManager
{
public:
    // A copy of the list, in preset order.
    QList<InstrumentGroup*> getInstrumentGroups() const { return m_instrumentGroups; }

    // Gives the group the lowest identifier colour no other group uses (0 when all are
    // used) and appends it; the list owns it from now on.
    void addInstrumentGroup(InstrumentGroup* group);
    // Removes the group from the list and deletes it; a group not in the list is left alone.
    void deleteInstrumentGroup(InstrumentGroup* group);

private:
    QList<InstrumentGroup*> m_instrumentGroups;
};

extern ConfigManager g_configManager;
