#pragma once

#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cmath>
#include <memory>

namespace ProgramMeterTest {

// The product's Dig60, TruePeak60-3, Ebu9 and Spl scales, a Din5 that is corrected for
// the NHK reference and defaults to 1 ms, and three made for tests: Bbc (British IIa
// numerics), Analog20 (a 20 dB gain step) and Times (integration times out of order).
inline QString scaleFolder()
{
    return TestSupport::testData("instrument/scales/");
}

// Loads the test scales and "SplRef85", a PPM scale in dB SPL that marks the reference
// at 85 dB, from copies in the current folder; loadScales(scaleFolder()) undoes it.
inline bool loadScalesWithReference()
{
    for (const QString& name : QDir(scaleFolder()).entryList({QStringLiteral("*.ska")})) {
        QFile::remove(name);
        if (!QFile::copy(scaleFolder() + name, name))
            return false;
    }
    QFile file(QStringLiteral("SplRef85.ska"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("@ScaleName SPL reference\n@ShortName SplRef85\n@unit dB SPL\n@Domain SPL\n@BarReferenz -105\n"
               "@SplRef 85\n:40,0,,*,,,,40\n:60,250,,*,,,,60\n:80,500,,*,,,,80\n:85,562.5,*,*\n"
               ":100,750,,*,,,,100\n:120,1000,,*,,,,120\n");
    file.close();
    g_scaleManager.loadScales(QDir::currentPath() + QLatin1Char('/'));
    return g_scaleManager.getScale(QStringLiteral("SplRef85")) != nullptr;
}

// Tables, global settings, channel-mode prototypes, the standard board set, the test
// scales and the 10-pixel font; the font is built once in a temporary work folder that
// keeps its cache file away from the user's files.
inline void prepare()
{
    static std::unique_ptr<TestSupport::TemporaryWorkFolder> folder;
    if (!folder) {
        QStandardPaths::setTestModeEnabled(true);
        folder = std::make_unique<TestSupport::TemporaryWorkFolder>();
        QDir().mkpath(QStringLiteral("../fonts/fastfont"));
        initDefines();
        if (g_globalConfig->getAttributes().isEmpty())
            g_globalConfig->init(false);
        g_boardController.init();
        g_scaleManager.loadScales(scaleFolder());
        g_font10 = new FastFont(10);
    }
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
}

// Releases the groups and prototypes a test class made.
inline void finish()
{
    g_configManager.terminate();
}

// A group of the channel mode on the "analog" (2 inputs) or "digital" (6 inputs)
// domain with a new standard of that name; an empty name leaves it without one.
inline std::unique_ptr<AudioGroup> makeGroup(const QString& modeName, bool digital,
                                             const QString& standardName = QStringLiteral("EBU"))
{
    return AudioGroupFixture::makeGroup(modeName, digital, standardName);
}

// One word per bar: "on" or "off", then the normal colour's value and default.
inline QString barSummary(const BarConfig& config)
{
    QStringList words;
    for (BarAttribute* bar : config.getBarAttributes()) {
        words.append(QStringLiteral("%1:%2/%3")
                         .arg(bar->isBargraphEnabled() ? QStringLiteral("on") : QStringLiteral("off"))
                         .arg(bar->getNormalColorIndex())
                         .arg(bar->getNormalColorIndexAttribute()->getDefaultValue()));
    }
    return words.join(QLatin1Char(' '));
}

// Replaces the bars of the configuration by one per letter: "1" on, "0" off.
inline void setBars(BarConfig* config, const QString& pattern)
{
    config->deleteBarAttributes();
    for (QChar letter : pattern) {
        auto* bar = new BarAttribute;
        bar->setBargraphEnabled(letter == QLatin1Char('1'));
        config->addBarAttribute(bar);
    }
}

// Numeric level words of 8388607 x 10^(dB/20).
inline int numericWordOf(double db)
{
    return int(8388607.0 * std::pow(10.0, db / 20.0));
}

// A meter of a group placed on a fresh program pair and set up, as the screen's
// rebuild does; the result words are set by hand, so the simulation is off. The device
// goes before the group.
struct ConfiguredMeter
{
    ConfiguredMeter(const QString& mode, bool digital, const QString& scale)
        : group(makeGroup(mode, digital))
    {
        meter = new ProgramMeterInstrument(group.get());
        meter->getPpmBarConfig()->setScaleName(scale);
        group->addInstrument(meter);
        g_dspController.startConfig();
        g_dspController.setupAudioGroup(group.get());
        meter->setupDsp();
        // The programs turned the simulation on.
        g_DemoModus = 0;
    }
    ~ConfiguredMeter() { g_DemoModus = demoModus; }

    void setPpmNumeric(int channel, int word) const
    {
        PpmDsp* program = g_dspController.getCurrentPpmDsp();
        program->getDataPointer()[g_ppmCommands[PpmRxBalNum].offset + meter->getPpmDspIndex(channel)] = word;
    }

    void setPpmBar(int channel, int word) const
    {
        PpmDsp* program = g_dspController.getCurrentPpmDsp();
        program->getDataPointer()[g_ppmCommands[PpmRxBal].offset + meter->getPpmDspIndex(channel)] = word;
    }

    void setSpotCorrelator(int word) const
    {
        PpmDsp* program = g_dspController.getCurrentPpmDsp();
        program->getDataPointer()[g_ppmCommands[PpmRxPpmCorr].offset + meter->getStereoCorrelatorIndex()] = word;
    }

    void setLoudnessItem(int command, int channel, int word) const
    {
        SplDsp* program = g_dspController.getCurrentSplDsp();
        program->getDataPointer()[g_splCommands[command].offset + meter->getSplDspIndex(channel)] = word;
    }

    const int demoModus = g_DemoModus;
    std::unique_ptr<AudioGroup> group;
    InstalledDevice installed;
    ProgramMeterInstrument* meter = nullptr;
};

} // namespace ProgramMeterTest
