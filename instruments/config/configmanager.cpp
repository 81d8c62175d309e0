#include "config/configmanager.h"

#include "application/debug.h"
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
#include "instrument/instrument.h"
#include "utility/dir.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

const char* const g_ov5TestPreset = "0_ANALOG_TO_SPDIF";
const char* const g_ov5SdiTestPreset = "0_AUXIN_TO_AES";

ConfigManager g_configManager;

namespace {

const char* const kDefaultPresetName = "DEFAULT";
const char* const kPresetExtension = ".XML";
const char* const kDefaultPresetPathEnding = "preset";
const int kTimecodeChannelModeType = 8;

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

bool isInternalPreset()
{
    return !g_globalConfig || g_globalConfig->isInternalPreset();
}

// A name as one line of diagnostic text: control characters and NUL become "?".
QByteArray printable(const QString& text)
{
    QString line = text;
    for (QChar& character : line) {
        if (character.isNull() || character.category() == QChar::Other_Control)
            character = QLatin1Char('?');
    }
    return line.toLocal8Bit();
}

// The folder itself: with a trailing "/" a link or a file in its place would be
// looked through or reported missing.
QFileInfo folderInfo(const QString& folder)
{
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QFileInfo(path);
}

} // namespace

ConfigManager::ConfigManager()
    : m_internalPresetRootPath(QStringLiteral("../../configfs/"))
{
    FunctionTracer tracer("config/configmanager.cpp", "ConfigManager");
    m_presetNameAttribute.init(nullptr, QStringLiteral("PresetName"), QStringLiteral("Preset Name"), QString());
}

ConfigManager::~ConfigManager()
{
}

void ConfigManager::init()
{
    FunctionTracer tracer("config/configmanager.cpp", "init");
    initColorPalettes();
    const bool reduced = isReducedPrototypeSet();
    createLoudnessTypePrototypes(reduced);
    createChannelModePrototypes(reduced);
}

void ConfigManager::createLoudnessTypePrototypes(bool reduced)
{
    FunctionTracer tracer("config/configmanager.cpp", "createLoudnessTypePrototypes");
    for (const LoudnessTypePrototype& prototype : kLoudnessTypePrototypes) {
        if (reduced && !prototype.inReducedSet)
            continue;
        m_loudnessTypes.append(LoudnessType::createByName(QString::fromLatin1(prototype.name), nullptr));
    }
}

// In ascending channel-mode type.
void ConfigManager::createChannelModePrototypes(bool reduced)
{
    FunctionTracer tracer("config/configmanager.cpp", "createChannelModePrototypes");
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

// Groups go last: they refer to the prototypes but must not use them on the way out.
void ConfigManager::terminate()
{
    FunctionTracer tracer("config/configmanager.cpp", "terminate");
    const QList<LoudnessType*> loudnessTypes = m_loudnessTypes;
    m_loudnessTypes.clear();
    qDeleteAll(loudnessTypes);
    const QList<ChannelMode*> channelModes = m_channelModes;
    m_channelModes.clear();
    qDeleteAll(channelModes);
    const QList<InstrumentGroup*> groups = m_instrumentGroups;
    m_instrumentGroups.clear();
    qDeleteAll(groups);
}

ChannelMode* ConfigManager::getChannelModeByName(const QString& name) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getChannelModeByName");
    for (ChannelMode* mode : m_channelModes) {
        if (mode->getObjectName() == name)
            return mode;
    }
    return nullptr;
}

void ConfigManager::addInstrumentGroup(InstrumentGroup* group)
{
    FunctionTracer tracer("config/configmanager.cpp", "addInstrumentGroup");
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
void ConfigManager::deleteInstrumentGroups()
{
    FunctionTracer tracer("config/configmanager.cpp", "deleteInstrumentGroups");
    g_dspController.startConfig();
    const QList<InstrumentGroup*> groups = m_instrumentGroups;
    m_instrumentGroups.clear();
    qDeleteAll(groups);
}

void ConfigManager::deleteInstrumentGroup(InstrumentGroup* group)
{
    FunctionTracer tracer("config/configmanager.cpp", "deleteInstrumentGroup");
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
    FunctionTracer tracer("config/configmanager.cpp", "resetTimecodeTestTimeControls");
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
    FunctionTracer tracer("config/configmanager.cpp", "duplicateInstrumentGroup");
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
    addInstrumentGroup(copy);
}

AudioGroup* ConfigManager::getTimecodeAudioGroup() const
{
    FunctionTracer tracer("config/configmanager.cpp", "getTimecodeAudioGroup");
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
    FunctionTracer tracer("config/configmanager.cpp", "getVectorscopeCount");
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
    FunctionTracer tracer("config/configmanager.cpp", "isDualVectorscopeMode");
    return getVectorscopeCount() == 2;
}

bool ConfigManager::isTimecodeGroupPossible() const
{
    FunctionTracer tracer("config/configmanager.cpp", "isTimecodeGroupPossible");
    if (isOv5() || isOv5Sdi())
        return false;
    for (InstrumentGroup* group : m_instrumentGroups) {
        AudioGroup* audioGroup = dynamic_cast<AudioGroup*>(group);
        ChannelMode* mode = audioGroup ? audioGroup->getChannelMode() : nullptr;
        if (mode && mode->getChannelModeType() == kTimecodeChannelModeType)
            return false;
    }
    return true;
}

QString ConfigManager::getPresetPathEnding() const
{
    if (!g_globalConfig)
        return QString::fromLatin1(kDefaultPresetPathEnding);
    return g_globalConfig->getPresetPathEnding();
}

QString ConfigManager::getInternalPresetPath(int orientation) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getInternalPresetPath");
    return m_internalPresetRootPath + getModelPathNameWithSlash(orientation) + getPresetPathEnding() + QLatin1Char('/');
}

QString ConfigManager::getExternalPresetPath(int orientation) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getExternalPresetPath");
    return getUsbStickPath(orientation) + getPresetPathEnding() + QLatin1Char('/');
}

QString ConfigManager::getPresetPath(int orientation) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetPath");
    if (isInternalPreset())
        return getInternalPresetPath(orientation);
    return getExternalPresetPath(orientation);
}

QString ConfigManager::getPresetPathWithoutEnding() const
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetPathWithoutEnding");
    if (isInternalPreset())
        return m_internalPresetRootPath + getModelPathNameWithSlash(ForcePresetPathCurrent);
    return getUsbStickPath(ForcePresetPathCurrent);
}

QString ConfigManager::getPathToImages(int orientation)
{
    FunctionTracer tracer("config/configmanager.cpp", "getPathToImages");
    if (orientation == 0 || orientation == 2)
        return QStringLiteral("../images/horizontal/");
    return QStringLiteral("../images/vertical/");
}

bool ConfigManager::isPresetNameAllowed(const QString& name)
{
    FunctionTracer tracer("config/configmanager.cpp", "isPresetNameAllowed");
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar character : name) {
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') || character.isNull()
            || character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool ConfigManager::isSamePresetName(const QString& first, const QString& second)
{
    return first.toUpper() == second.toUpper();
}

QString ConfigManager::getPresetFilename(const QString& name)
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetFilename");
    if (!isPresetNameAllowed(name)) {
        printf("ConfigManager::getPresetFilename: preset name not allowed: \"%s\"\n", printable(name).constData());
        return QString();
    }
    if (isSamePresetName(name, QString::fromLatin1(kDefaultPresetName))) {
        printf("ConfigManager::getPresetFilename: \"%s\" has no preset file\n", printable(name).constData());
        return QString();
    }
    return name.toUpper() + QLatin1String(kPresetExtension);
}

// On a case-sensitive file system a file listed as P-03 may be stored as p-03.xml;
// the upper-case name is preferred when both exist.
QString ConfigManager::getPresetFilePath(const QString& name, int orientation) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetFilePath");
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return QString();
    const QString folder = getPresetPath(orientation);
    const QFileInfo info = folderInfo(folder);
    if (info.exists() && !info.isDir()) {
        printf("ConfigManager::getPresetFilePath: preset folder is not a folder: %s\n", printable(folder).constData());
        return QString();
    }
    if (QFileInfo::exists(folder + fileName))
        return folder + fileName;
    Dir dir(folder);
    for (const QString& entry : dir.getEntries()) {
        if (entry.toUpper() == fileName)
            return folder + entry;
    }
    return folder + fileName;
}

QString ConfigManager::getPresetName(const QString& fileName)
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetName");
    QString name = fileName.toUpper();
    if (name.endsWith(QLatin1String(kPresetExtension)))
        name.chop(int(qstrlen(kPresetExtension)));
    return name;
}

QStringList ConfigManager::getPresetNames(const QString& folder)
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetNames");
    QStringList names;
    const QFileInfo info = folderInfo(folder);
    if (!info.isDir()) {
        // A missing folder simply holds no presets; anything else in its place is odd.
        if (info.exists())
            printf("ConfigManager::getPresetNames: preset folder is not a folder: %s\n", printable(folder).constData());
        else if (info.isSymLink())
            printf("ConfigManager::getPresetNames: can't read preset folder: %s\n", printable(folder).constData());
        return names;
    }
    if (!QDir(folder).isReadable()) {
        printf("ConfigManager::getPresetNames: can't read preset folder: %s\n", printable(folder).constData());
        return names;
    }
    Dir dir(folder);
    for (const QString& entry : dir.getEntries()) {
        if (entry.toUpper().endsWith(QLatin1String(kPresetExtension)))
            names.append(getPresetName(entry));
    }
    names.sort(Qt::CaseSensitive);
    return names;
}

QStringList ConfigManager::getPresetNames(bool addDefault, int orientation) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getPresetNames");
    QStringList names = getPresetNames(getPresetPath(orientation));
    if (addDefault && names.isEmpty())
        names.append(QString::fromLatin1(kDefaultPresetName));
    return names;
}

QStringList ConfigManager::getInternalPresetNames(int orientation) const
{
    FunctionTracer tracer("config/configmanager.cpp", "getInternalPresetNames");
    return getPresetNames(getInternalPresetPath(orientation));
}

QStringList ConfigManager::getExternalPresetNames() const
{
    FunctionTracer tracer("config/configmanager.cpp", "getExternalPresetNames");
    return getPresetNames(getExternalPresetPath(ForcePresetPathCurrent));
}

void ConfigManager::createNewPresetName()
{
    FunctionTracer tracer("config/configmanager.cpp", "createNewPresetName");
    const QStringList names = g_configManager.getPresetNames(true, ForcePresetPathCurrent);
    QString candidate;
    for (int number = 1;; ++number) {
        candidate = QStringLiteral("P-%1").arg(number, 2, 10, QLatin1Char('0'));
        if (!names.contains(candidate))
            break;
    }
    setPresetName(candidate);
    m_presetBeforeCreate = m_presetState == 1 ? m_presetLoadName : QString();
    m_presetState = 2;
    m_presetLoadName.clear();
}

void ConfigManager::loadDefaultPreset()
{
    FunctionTracer tracer("config/configmanager.cpp", "loadDefaultPreset");
    setPresetName(QString::fromLatin1(kDefaultPresetName));
}

void ForceLoadPresetList()
{
    FunctionTracer tracer("config/configmanager.cpp", "ForceLoadPresetList");
    g_configManager.getPresetNames(true, ForcePresetPathCurrent);
}
