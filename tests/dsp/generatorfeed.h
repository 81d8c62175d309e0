#pragma once

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/generatorboard.h"
#include "hardware/domain/domain.h"
#include "hardware/domain/generatordomain.h"

#include <QString>

namespace DspTest {

// Outputs 0 to 7 of the SDI variant's AES output domain fed by the generator's
// channels 0 to 7 while it lives, and output 8 by the generator without a channel.
struct GeneratorFeed
{
    GeneratorFeed()
    {
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
        outputs = g_boardController.getDomainByName(QStringLiteral("digital"));
        for (int j = 0; outputs && j < 8; ++j) {
            outputs->setInputDomain(j, &generator);
            outputs->setInputDomainIndex(j, j);
        }
        if (outputs) {
            outputs->setInputDomain(8, &generator);
            outputs->setInputDomainIndex(8, -1);
        }
    }
    ~GeneratorFeed()
    {
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
        g_globalConfig->setOv5Sdi(false);
        g_globalConfig->setDemo(false);
        g_boardController.init();
    }
    GeneratorBoard board{0};
    GeneratorDomain generator{{&board}};
    Domain* outputs = nullptr;
};

} // namespace DspTest
