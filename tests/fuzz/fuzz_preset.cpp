// A preset file on any bytes: the compatibility test as the preset pages run it
// (meter and menu view, with and without the header), then the preset manager's own
// load (groups, channel modes, loudness standards, domains, output routing), the
// per-channel values the instrument set-up reads from what was loaded, and the writer.
#include "fuzzsupport.h"

#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"

#include <QFile>
#include <QTextStream>

namespace {

// Every case starts from the horizontal meter; the menu view keeps what a preset said.
void resetScreen(int hostWidget)
{
    g_screen_rotate = 0;
    g_virtual_screen_rotate = 0;
    OvLibMode::g_OvHostWidget = hostWidget;
    OvLibMode::g_screenRotationInSorvane = 0;
    OvLibMode::g_nextPresetScreenRotation = -1;
}

// What the instruments and their views take from a loudness standard.
void readStandard(LoudnessType* standard)
{
    int low = 0;
    int high = 0;
    standard->getLabel();
    standard->getNumericOffset();
    standard->getScaleLabelOffset();
    standard->getAbsoluteOffset();
    standard->getHeadroom();
    standard->getReferenceLevel();
    standard->getTargetLevel();
    standard->getMinMaxSplDisplayValues(low, high);
    standard->getMomentaryIntegrationTime();
    standard->getAllowedMomentaryIntegrationTimes();
    standard->getChannelLabels();
    standard->getChannelWeightingOffset();
    standard->isStandardWeightings();
    standard->getAnalogCorrectionFactor();
    standard->getKxLibInitValue();
    standard->getToleranceRange();
    standard->getIntegratedOverlap();
}

// Channel by channel, one past the end included, as the set-up and the menus ask.
void readLoadedPreset()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        auto* audio = dynamic_cast<AudioGroup*>(group);
        if (!audio)
            continue;
        for (int channel = -1; channel <= audio->getChannelCount(); ++channel) {
            audio->getDomainIndex(channel);
            audio->calculateAudioInputRouting(channel);
            audio->getLogicalChannelLabel(channel);
            audio->getUserChannelLabel(channel);
            audio->getAnalogCalibration10(channel);
        }
        audio->getAnalogCalibrationValue(0);
        audio->getTruepeakOverSensitivitydB();
        if (LoudnessType* standard = audio->getLoudnessType())
            readStandard(standard);
    }
    for (Domain* domain : g_boardController.getDomains()) {
        for (int channel = -1; channel <= domain->getOutputChannelCount(); ++channel) {
            domain->getInputDomain(channel);
            domain->getInputDomainIndex(channel);
            domain->calculateAudioOutputRouting(channel);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSupport::writeInput(QStringLiteral("../preset/FUZZ.XML"), data, size);
    resetScreen(OvLibMode::HostWidgetMenu);
    g_configManager.isCompatible(path, false);
    resetScreen(OvLibMode::HostWidgetInstruments);
    g_configManager.isCompatible(path, false);
    g_configManager.isCompatible(path, true);

    g_configManager.setPresetName(QStringLiteral("FUZZ"));
    QFile file(path);
    if (g_configManager.loadFile(&file)) {
        readLoadedPreset();
        QString text;
        QTextStream stream(&text);
        g_configManager.save(&stream);
    }
    g_configManager.deleteInstrumentGroups();
    return 0;
}
