#pragma once

#include "dsptestsetup.h"
#include "audiogroupfixture.h"
#include "blitsprogramemulator.h"
#include "blitssignal.h"
#include "scriptedhardwaredevice.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/blitsdsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/blitsinstrument.h"

#include <QStandardPaths>
#include <QString>

#include <vector>

// What the line-up analyser's tests share: the running meter's tables, groups holding
// an analyser, and frames of the line-up program handed to the fetch.
namespace BlitsTest {

inline void prepare()
{
    static bool prepared = false;
    TestSupport::prepareDspTest(prepared);
}

inline void finish()
{
    g_configManager.terminate();
}

// A group of the channel mode added to the preset, holding a new analyser of class A.
template <typename A = BlitsInstrument>
A* addAnalyser(const QString& modeName = QStringLiteral("5.1"))
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{QStringLiteral("BlitsInstrument")}, modeName});
    auto* analyser = new A(group);
    group->addInstrument(analyser);
    return analyser;
}

// The core slot of the analyser's program, -1 without one.
inline int programSlot(const BlitsInstrument* analyser)
{
    const BlitsDsp* program = analyser->getBlitsDsp();
    return program ? program->getDspNumber() * 2 + program->getCoreNumber() : -1;
}

// The frame as the next fetch of the program's slot, fetched.
inline void fetch(ScriptedHardwareDevice& device, int slot, const std::vector<int>& frame)
{
    device.setTasklistData(1, slot == 0 ? frame : std::vector<int>(), slot == 1 ? frame : std::vector<int>());
    updateDspData();
}

} // namespace BlitsTest
