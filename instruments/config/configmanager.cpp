#include "config/configmanager.h"

#include "application/debug.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "datamodel/identifiercolorattribute.h"

ConfigManager g_configManager;

void ConfigManager::addInstrumentGroup(InstrumentGroup* group)
{
    FunctionTracer tracer("config/configmanager.cpp", "addInstrumentGroup");
    int chosen = 0;
    const int count = getIdentifierColorCount();
    for (int index = 0; index < count; ++index) {
        bool used = false;
        for (InstrumentGroup* other : m_instrumentGroups)
            used = used || other->getIdentifierColorIndex() == index;
        if (!used) {
            chosen = index;
            break;
        }
    }
    group->setIdentifierColorIndex(chosen);
    m_instrumentGroups.append(group);
}

void ConfigManager::deleteInstrumentGroup(InstrumentGroup* group)
{
    FunctionTracer tracer("config/configmanager.cpp", "deleteInstrumentGroup");
    if (!m_instrumentGroups.contains(group))
        return;
    m_instrumentGroups.removeAll(group);
    delete group;
}
