#pragma once

#include "dsptestsetup.h"
#include "audiogroupfixture.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "scriptedhardwaredevice.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/vscdsp.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/vectorscopeinstrument.h"

#include <QStandardPaths>
#include <QString>

#include <memory>
#include <vector>

// Vectorscopes in the current preset with the scripted device installed, as the
// vectorscope tests build them.
namespace VectorscopeFixture {

// Tables, global settings, boards and channel modes.
inline void prepare()
{
    static bool prepared = false;
    TestSupport::prepareDspTest(prepared);
}

// A preset of vectorscopes, each on an EBU group of its own on the digital domain, and
// the device at a sample rate.
struct Preset
{
    explicit Preset(int samplerate = 48000)
    {
        hardware.device.setSamplerate(samplerate);
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
    }
    ~Preset()
    {
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
    }
    Preset(const Preset&) = delete;
    Preset& operator=(const Preset&) = delete;

    // A new vectorscope on a group of the channel mode ("" for none); the preset owns it.
    VectorscopeInstrument* add(const QString& modeName)
    {
        AudioGroup* group =
            AudioGroupFixture::addListedGroup({{"VectorscopeInstrument"}, modeName, "digital", "EBU"});
        auto* scope = new VectorscopeInstrument(group);
        group->addInstrument(scope);
        return scope;
    }

    // The rebuild's pass with both cores free for the scopes' programs, then its boot;
    // the writes from here on are those that writes() answers.
    void configure(int freeCores = DspController::CoreSlots)
    {
        forgetWrites();
        runConfigurationPassWithFreeCores(freeCores);
    }
    void forgetWrites() { writesFrom = hardware.device.dspWrites().size(); }
    std::vector<ScriptedHardwareDevice::DspWrite> writes() const
    {
        const std::vector<ScriptedHardwareDevice::DspWrite> all = hardware.device.dspWrites();
        return {all.begin() + long(std::min(writesFrom, all.size())), all.end()};
    }
    // The last words sent to the program's write command; empty when none was.
    std::vector<int> lastWords(const Dsp& program, int command) const
    {
        const std::vector<ScriptedHardwareDevice::DspWrite> sent = writes();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->chip == program.getDspNumber() && it->core == program.getCoreNumber() && it->command == command)
                return it->words;
        }
        return {};
    }

    InstalledDevice hardware;
    size_t writesFrom = 0;
};

} // namespace VectorscopeFixture
