#pragma once

#include "dsptestsetup.h"
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "stubinstrument.h"
#include "scriptedhardwaredevice.h"
#include "testprogram.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/imulticorrelatorinstrument.h"
#include "utility/scalemanager.h"

#include <QStandardPaths>
#include <QString>

#include <memory>

namespace DspTest {

// Tables, global settings, channel-mode and standard prototypes, the standard board
// set and the test scales "Dig60" (ticks -60, -20, 0 dB at 0, 500, 1000 per mille) and
// "Lin20" (-20 and 0 dB).
inline void prepare()
{
    static bool prepared = false;
    TestSupport::prepareDspTest(prepared, TestSupport::testData("dsp/scales/"));
}

// Releases the prototypes and groups a test class made.
inline void finish()
{
    g_configManager.terminate();
}

using InstalledDevice = ::InstalledDevice;
using SmallTable = ::SmallTable;
using TestProgram = ::TestProgram;

// A digital group of the channel mode with the EBU standard unless told otherwise.
inline std::unique_ptr<AudioGroup> makeGroup(const QString& modeName, bool digital = true,
                                             const QString& standardName = QStringLiteral("EBU"))
{
    return AudioGroupFixture::makeGroup(modeName, digital, standardName);
}

// A correlator instrument as far as the programs read and write it.
class FakeCorrelator : public StubInstrument, public IMulticorrelatorInstrument
{
public:
    explicit FakeCorrelator(AudioGroup* group)
        : StubInstrument(QStringLiteral("MulticorrelatorInstrument"), group)
    {
    }
    void setPpmDsp(PpmDsp* dsp) override { program = dsp; }
    void setStereoCorrelatorIndex(int value) override { index = value; }
    void setMcInfo(McDsp* dsp, int group) override
    {
        mcProgram = dsp;
        mcGroup = group;
    }
    PpmDsp* program = nullptr;
    int index = -1;
    McDsp* mcProgram = nullptr;
    int mcGroup = -1;
};

} // namespace DspTest
