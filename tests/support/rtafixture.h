#pragma once

#include "dsptestsetup.h"
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "scriptedhardwaredevice.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/rtadsp.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/rtainstrument.h"
#include "utility/scalemanager.h"

#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

// An analyser on a group of its own with the scripted device installed, as the analyser
// tests build it.
namespace RtaFixture {

// Tables, global settings, boards, channel modes and the shipped scales, among them
// "Rta3dB", "Rta6dB" and "Rta9dB".
inline void prepare()
{
    static bool prepared = false;
    TestSupport::prepareDspTest(prepared, TestSupport::sourcePath("resources/vantrelfs/scale/"));
}

// The group, the analyser and the device at a sample rate; no program yet.
struct Analyser
{
    explicit Analyser(const QString& modeName, int samplerate = 48000)
        : group(AudioGroupFixture::makeGroup(modeName, true, QString()))
        , instrument(std::make_unique<RtaInstrument>(group.get()))
    {
        hardware.device.setSamplerate(samplerate);
        g_dspController.startConfig();
    }
    ~Analyser() { g_dspController.startConfig(); }

    // The controller's set-up of the programs on free cores, then their boot-time
    // configuration; the device keeps only what that configuration sent.
    void configure()
    {
        g_dspController.startConfig();
        instrument->startDspConfig();
        instrument->setupDsp();
        forgetWrites();
        for (int i = 0; i < RtaInstrument::MaxPrograms; ++i) {
            if (RtaDsp* program = instrument->getRtaDsp(i))
                program->writeConfig();
        }
    }
    // The writes from here on are those that writes() answers.
    void forgetWrites() { writesFrom = hardware.device.dspWrites().size(); }
    std::vector<ScriptedHardwareDevice::DspWrite> writes() const
    {
        const std::vector<ScriptedHardwareDevice::DspWrite> all = hardware.device.dspWrites();
        return {all.begin() + long(std::min(writesFrom, all.size())), all.end()};
    }
    // The commands sent, in order.
    QList<int> commands() const
    {
        QList<int> sent;
        for (const ScriptedHardwareDevice::DspWrite& write : writes())
            sent << write.command;
        return sent;
    }

    InstalledDevice hardware;
    std::unique_ptr<AudioGroup> group;
    std::unique_ptr<RtaInstrument> instrument;
    size_t writesFrom = 0;
};

} // namespace RtaFixture
