#pragma once

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "utility/scalemanager.h"

#include <QStandardPaths>
#include <QString>

namespace TestSupport {

// What the tests of the DSP programs and their instruments start from: the tables, the
// global settings, the standard board set and, with a folder, its scales, made once for
// the caller's flag; then the channel-mode and standard prototypes whenever a test
// class has released them.
inline void prepareDspTest(bool& prepared, const QString& scaleFolder = QString())
{
    if (!prepared) {
        QStandardPaths::setTestModeEnabled(true);
        initDefines();
        if (g_globalConfig->getAttributes().isEmpty())
            g_globalConfig->init(false);
        g_boardController.init();
        if (!scaleFolder.isEmpty())
            g_scaleManager.loadScales(scaleFolder);
        prepared = true;
    }
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
}

} // namespace TestSupport
