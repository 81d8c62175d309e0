#include "config/configmanager.h"

// Global keys are bound by the global actions, which are not part of this build yet.
void ConfigManager::setInstrumentForGlobalActions()
{
}

void ConfigManager::deleteNotConnectedActions()
{
}
