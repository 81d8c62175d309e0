#include "config/configmanager.h"

#include "application/debug.h"
#include "application/threads.h"
#include "config/channelmode/channelmode.h"
#include "config/channelmode/channelmode31.h"
#include "config/channelmode/channelmode50.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmode71.h"
#include "config/channelmode/channelmode71dd.h"
#include "config/channelmode/channelmodemulti.h"
#include "config/channelmode/channelmodesingle.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/channelmode/channelmodetimecode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menubase/menuframe.h"

const char* const g_ov5TestPreset = "0_ANALOG_TO_SPDIF";
const char* const g_ov5SdiTestPreset = "0_AUXIN_TO_AES";

ConfigManager g_configManager;

namespace {

// Measurement standards by persistent name, in the order the pages offer them.
struct LoudnessTypePrototype {
    const char* name;
    bool inReducedSet;
};

const LoudnessTypePrototype kLoudnessTypePrototypes[] = {
    {"SPL", true},
    {"ITU_BS_1771", true},
    {"EBU", true},
    {"ATSC", true},
    {"ARIB", true},
    {"CALM", true},
    {"OP-59", true},
    {"AGCOM", true},
    {"Custom", false},
};

// The larger models leave the custom standard and three channel modes out on a
// smart device.
bool isReducedPrototypeSet()
{
    return isOv68() && g_globalConfig && g_globalConfig->isSmartDevice();
}

} // namespace

ConfigManager::ConfigManager()
    : m_internalPresetRootPath(QStringLiteral("../../configfs/"))
{
    TRACE_FUNCTION();
    m_presetNameAttribute.init(nullptr, QStringLiteral("PresetName"), QT_TRANSLATE_NOOP("Settings", "Preset Name"),
                               QString());
}

// exit() (Qt's xcb platform calls it when the display's connection breaks) runs no
// terminate, but it runs this, after the exit hook of the worker threads has stopped
// them. The groups stay: the views, which outlive the manager then, point at them.
ConfigManager::~ConfigManager()
{
    deletePrototypes();
}

void ConfigManager::init()
{
    TRACE_FUNCTION();
    initColorPalettes();
    const bool reduced = isReducedPrototypeSet();
    createLoudnessTypePrototypes(reduced);
    createChannelModePrototypes(reduced);
}

void ConfigManager::createLoudnessTypePrototypes(bool reduced)
{
    TRACE_FUNCTION();
    for (const LoudnessTypePrototype& prototype : kLoudnessTypePrototypes) {
        if (reduced && !prototype.inReducedSet)
            continue;
        m_loudnessTypes.append(LoudnessType::createByName(QString::fromLatin1(prototype.name), nullptr));
    }
}

// In ascending channel-mode type.
void ConfigManager::createChannelModePrototypes(bool reduced)
{
    TRACE_FUNCTION();
    m_channelModes.append(new ChannelModeSingle());
    if (!reduced)
        m_channelModes.append(new ChannelModeMulti());
    m_channelModes.append(new ChannelModeStereo());
    if (!reduced)
        m_channelModes.append(new ChannelMode31());
    m_channelModes.append(new ChannelMode50());
    m_channelModes.append(new ChannelMode51());
    m_channelModes.append(new ChannelMode71());
    m_channelModes.append(new ChannelMode71dd());
    if (!reduced)
        m_channelModes.append(new ChannelModeTimecode());
}

void ConfigManager::deletePrototypes()
{
    const HardwareUpdateLocker locker;
    const QList<LoudnessType*> loudnessTypes = m_loudnessTypes;
    m_loudnessTypes.clear();
    qDeleteAll(loudnessTypes);
    const QList<ChannelMode*> channelModes = m_channelModes;
    m_channelModes.clear();
    qDeleteAll(channelModes);
}

// Groups go last: they refer to the prototypes but must not use them on the way out.
void ConfigManager::terminate()
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
    deletePrototypes();
    const QList<InstrumentGroup*> groups = m_instrumentGroups;
    m_instrumentGroups.clear();
    qDeleteAll(groups);
}

ChannelMode* ConfigManager::getChannelModeByName(const QString& name) const
{
    TRACE_FUNCTION();
    for (ChannelMode* mode : m_channelModes) {
        if (mode->getObjectName() == name)
            return mode;
    }
    return nullptr;
}

void ConfigManager::addInstrumentGroup(InstrumentGroup* group)
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
    if (!group)
        return;
    int chosen = 0;
    const int count = getIdentifierColorCount();
    for (int index = 0; index < count; ++index) {
        bool used = false;
        for (InstrumentGroup* other : std::as_const(m_instrumentGroups))
            used = used || other->getIdentifierColorIndex() == index;
        if (!used) {
            chosen = index;
            break;
        }
    }
    group->setIdentifierColorIndex(chosen);
    m_instrumentGroups.append(group);
}

// The list is emptied before the groups go, so nothing that runs while they are
// destroyed can reach a deleted group through it.
// No menu page may keep editing what goes here.
void ConfigManager::deleteInstrumentGroups()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->closePresetPages();
    const HardwareUpdateLocker locker;
    g_dspController.startConfig();
    const QList<InstrumentGroup*> groups = m_instrumentGroups;
    m_instrumentGroups.clear();
    qDeleteAll(groups);
}

void ConfigManager::deleteInstrumentGroup(InstrumentGroup* group)
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
    if (!group || !m_instrumentGroups.contains(group))
        return;
    m_instrumentGroups.removeAll(group);
    AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group);
    if (audioGroup && audioGroup->isTimecode())
        resetTimecodeTestTimeControls();
    delete group;
}

void ConfigManager::resetTimecodeTestTimeControls()
{
    TRACE_FUNCTION();
    for (InstrumentGroup* group : std::as_const(m_instrumentGroups)) {
        AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group);
        if (!audioGroup)
            continue;
        auto* standard = dynamic_cast<LoudnessLoudnessType*>(audioGroup->getLoudnessType());
        if (!standard)
            continue;
        const TestTimeControlStart start = standard->getTestTimeControlStart();
        if (start == TestTimeControlStartTimecode || start == TestTimeControlStartTimecodeRecalc)
            standard->resetTestTimeControls();
    }
}

void ConfigManager::duplicateInstrumentGroup(InstrumentGroup* source)
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
    if (!source)
        return;
    // An empty probe in the preset tells which instrument classes a copy may still hold.
    InstrumentGroup* probe = source->copy();
    if (!probe)
        return;
    probe->removeAllInstruments();
    m_instrumentGroups.append(probe);
    const QStringList possible = probe->getPossibleInstrumentClassNames();
    // Taken out directly: the probe was never part of the preset, so removing it must
    // not touch the other groups as deleting a timecode group does.
    m_instrumentGroups.removeAll(probe);
    delete probe;

    InstrumentGroup* copy = source->copy();
    if (!copy)
        return;
    for (Instrument* instrument : copy->getInstrumentList()) {
        if (!possible.contains(instrument->className())) {
            delete copy;
            return;
        }
    }
    // The copy's elements would lie on the source's cells: they wait, hidden, for the
    // layout editor to place them.
    for (Instrument* instrument : copy->getInstrumentList()) {
        instrument->setVisible(false);
        if (ButtonsConfig* buttons = instrument->getButtonsConfig())
            buttons->setVisible(false);
    }
    addInstrumentGroup(copy);
}

AudioGroup* ConfigManager::getTimecodeAudioGroup() const
{
    TRACE_FUNCTION();
    for (InstrumentGroup* group : m_instrumentGroups) {
        if (!group->isAudio())
            continue;
        AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group);
        if (audioGroup && audioGroup->isTimecode())
            return audioGroup;
    }
    return nullptr;
}

int ConfigManager::getVectorscopeCount() const
{
    TRACE_FUNCTION();
    int count = 0;
    for (InstrumentGroup* group : m_instrumentGroups) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument->className() == QLatin1String("VectorscopeInstrument"))
                ++count;
        }
    }
    return count;
}

bool ConfigManager::isDualVectorscopeMode() const
{
    TRACE_FUNCTION();
    return getVectorscopeCount() == 2;
}

bool ConfigManager::isTimecodeGroupPossible() const
{
    TRACE_FUNCTION();
    if (isOv5() || isOv5Sdi())
        return false;
    for (InstrumentGroup* group : m_instrumentGroups) {
        AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group);
        if (audioGroup && audioGroup->isTimecode())
            return false;
    }
    return true;
}
