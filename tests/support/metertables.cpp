/*
 * Brings up the meter's global tables; a repeated call reruns the defines and board set-up but
 * keeps settings and channel modes already filled.
 */
#include "metertables.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"

namespace MeterTables {

void prepare()
{
    initDefines();
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    g_boardController.init();
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
}

} // namespace MeterTables
