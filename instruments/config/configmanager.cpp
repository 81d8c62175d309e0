#include "config/configmanager.h"

#include "application/debug.h"
#include "application/threads.h"
#include "client/ovlibmode.h"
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
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/instrument.h"
#include "menubase/menuframe.h"
#include "utility/atomicfilewrite.h"
#include "utility/dir.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

const char* const g_ov5TestPreset = "0_ANALOG_TO_SPDIF";
const char* const g_ov5SdiTestPreset = "0_AUXIN_TO_AES";

ConfigManager g_configManager;

namespace {

const char* const kDefaultPresetName = "DEFAULT";
const char* const kPresetExtension = ".XML";
const char* const kDefaultPresetPathEnding = "preset";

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
    TRACE_FUNCTION();
    m_presetNameAttribute.init(nullptr, QStringLiteral("PresetName"), QStringLiteral("Preset Name"), QString());
}

ConfigManager::~ConfigManager()
{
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

// Groups go last: they refer to the prototypes but must not use them on the way out.
void ConfigManager::terminate()
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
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
void ConfigManager::deleteInstrumentGroups()
{
    TRACE_FUNCTION();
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

QString ConfigManager::getPresetPathEnding() const
{
    if (!g_globalConfig)
        return QString::fromLatin1(kDefaultPresetPathEnding);
    return g_globalConfig->getPresetPathEnding();
}

QString ConfigManager::getInternalPresetPath(int orientation) const
{
    TRACE_FUNCTION();
    return m_internalPresetRootPath + getModelPathNameWithSlash(orientation) + getPresetPathEnding() + QLatin1Char('/');
}

QString ConfigManager::getExternalPresetPath(int orientation) const
{
    TRACE_FUNCTION();
    return getUsbStickPath(orientation) + getPresetPathEnding() + QLatin1Char('/');
}

QString ConfigManager::getPresetPath(int orientation) const
{
    TRACE_FUNCTION();
    if (isInternalPreset())
        return getInternalPresetPath(orientation);
    return getExternalPresetPath(orientation);
}

QString ConfigManager::getPresetPathWithoutEnding() const
{
    TRACE_FUNCTION();
    if (isInternalPreset())
        return m_internalPresetRootPath + getModelPathNameWithSlash(ForcePresetPathCurrent);
    return getUsbStickPath(ForcePresetPathCurrent);
}

QString ConfigManager::getPathToImages(int orientation)
{
    TRACE_FUNCTION();
    if (orientation == 0 || orientation == 2)
        return QStringLiteral("../images/horizontal/");
    return QStringLiteral("../images/vertical/");
}

bool ConfigManager::isPresetNameAllowed(const QString& name)
{
    TRACE_FUNCTION();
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
    TRACE_FUNCTION();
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
    TRACE_FUNCTION();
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
    TRACE_FUNCTION();
    QString name = fileName.toUpper();
    if (name.endsWith(QLatin1String(kPresetExtension)))
        name.chop(int(qstrlen(kPresetExtension)));
    return name;
}

QStringList ConfigManager::getPresetNames(const QString& folder)
{
    TRACE_FUNCTION();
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
    TRACE_FUNCTION();
    QStringList names = getPresetNames(getPresetPath(orientation));
    if (addDefault && names.isEmpty())
        names.append(QString::fromLatin1(kDefaultPresetName));
    return names;
}

QStringList ConfigManager::getInternalPresetNames(int orientation) const
{
    TRACE_FUNCTION();
    return getPresetNames(getInternalPresetPath(orientation));
}

QStringList ConfigManager::getExternalPresetNames() const
{
    TRACE_FUNCTION();
    return getPresetNames(getExternalPresetPath(ForcePresetPathCurrent));
}

void ConfigManager::createNewPresetName()
{
    TRACE_FUNCTION();
    const QStringList names = getPresetNames(true, ForcePresetPathCurrent);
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
    TRACE_FUNCTION();
    setPresetName(QString::fromLatin1(kDefaultPresetName));
}

void ForceLoadPresetList()
{
    TRACE_FUNCTION();
    g_configManager.getPresetNames(true, ForcePresetPathCurrent);
}

// ---------------------------------------------------------------------------
// Preset file

namespace {

const int kConfigVersion = 1;

// A name that cannot name a preset file; the empty name is no name and not refused.
bool isRefusedPresetName(const QString& name)
{
    if (name.isEmpty() || ConfigManager::isPresetNameAllowed(name))
        return false;
    printf("ConfigManager::save: preset name not allowed: \"%s\"\n", printable(name).constData());
    return true;
}

// The top-level elements of a preset file that the preset manager reads and writes.
bool isKnownTopLevelElement(const QString& name)
{
    return name == QLatin1String("Info") || name == QLatin1String("InstrumentGroups")
        || name == QLatin1String("OutputRouting");
}

// Drops every menu page but the first. The menu frame has no page stack yet.
void removeMenuScreens()
{
}

bool isMenuView()
{
    return OvLibMode::g_OvHostWidget == 1;
}

// The texts are marked where they are used, so the translation tools find them.
QString incompatible(const char* text)
{
    return QCoreApplication::translate("IncompatiblePreset", text);
}

// The resolution a preset records and is compared with.
QString runningScreenResolution()
{
    if (!g_globalConfig || g_globalConfig->isSimulate7inch())
        return QStringLiteral("ScreenResolution7");
    return g_globalConfig->getScreenResolutionAttribute()->getAsString();
}

// The same folder's file of the lower-case file name, renamed to the requested
// name when it exists. Only the file name changes case: a file never moves folder.
bool adoptLowerCaseFile(const QString& path)
{
    const QFileInfo info(path);
    const QString lower = info.path() + QLatin1Char('/') + info.fileName().toLower();
    if (lower == path || !QFileInfo::exists(lower))
        return false;
    if (!QFile::rename(lower, path)) {
        printf("ConfigManager: can't rename %s\n", printable(lower).constData());
        return false;
    }
    return true;
}

std::unique_ptr<XmlNode> readDocument(QFile* file)
{
    QTextStream stream(file);
    return std::unique_ptr<XmlNode>(xmlReadFile(&stream));
}

// Only small serial numbers mark a factory device; the test presets then come
// from the working folder.
void adjustPathForTestPreset(QString& path)
{
    TRACE_FUNCTION();
    bool ok = false;
    int serial = g_globalConfig ? g_globalConfig->getSerialNumber().toInt(&ok, 10) : 0;
    if (!ok)
        serial = 0;
    if (serial > 999)
        return;
    const QString test = QString::fromLatin1(g_ov5TestPreset);
    if (path.toUpper().contains(test))
        path = test + QLatin1String(kPresetExtension);
    const QString sdiTest = QString::fromLatin1(g_ov5SdiTestPreset);
    if (path.toUpper().contains(sdiTest))
        path = sdiTest + QLatin1String(kPresetExtension);
}

} // namespace

bool isCompatibleScreenMode(int newScreenRotation, int currentScreenRotation)
{
    TRACE_FUNCTION();
    const bool newVertical = newScreenRotation == 1 || newScreenRotation == 3;
    const bool currentVertical = currentScreenRotation == 1 || currentScreenRotation == 3;
    if (newVertical == currentVertical)
        return true;
    qDebug() << "NOT isCompatibleScreenMode";
    qDebug() << "newScreenRotation: " << newScreenRotation;
    qDebug() << "currentScreenRotation: " << currentScreenRotation;
    return false;
}

void ConfigManager::saveImpl(XmlNode* root)
{
    TRACE_FUNCTION();
    XmlNode* info = xmlAddNode(root, QStringLiteral("Info"));
    xmlAddIntNode(info, QStringLiteral("ConfigVersion"), kConfigVersion);
    int rotation = g_screen_rotate;
    if (isMenuView())
        rotation = OvLibMode::g_screenRotationInSorvane;
    else if (g_virtual_screen_rotate != 0)
        rotation = g_virtual_screen_rotate;
    xmlAddIntNode(info, QStringLiteral("ScreenRotate"), rotation);
    xmlAddTextNode(info, QStringLiteral("ScreenResolution"), runningScreenResolution());
    XmlNode* domains = xmlAddNode(info, QStringLiteral("Domains"));
    for (Domain* domain : g_boardController.getDomains())
        domain->saveInfo(xmlAddNode(domains, domain->getObjectName()));

    XmlNode* groups = xmlAddNode(root, QStringLiteral("InstrumentGroups"));
    for (InstrumentGroup* group : std::as_const(m_instrumentGroups))
        group->save(xmlAddNode(groups, group->className()));
    m_unknownGroupElements.insertInto(groups);

    g_boardController.saveOutputRouting(root);
    m_unknownTopLevelElements.insertInto(root);
}

void ConfigManager::save(QTextStream* stream)
{
    TRACE_FUNCTION();
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Config")));
    saveImpl(root.get());
    xmlWriteFile(stream, root.get());
}

QByteArray ConfigManager::toFileText()
{
    TRACE_FUNCTION();
    QString text;
    QTextStream stream(&text);
    save(&stream);
    stream.flush();
    return text.toUtf8();
}

bool ConfigManager::isChanged()
{
    TRACE_FUNCTION();
    if (g_globalConfig && g_globalConfig->isChanged())
        return true;
    const QString name = getPresetName();
    if (name.isEmpty() || name != m_presetLoadName)
        return true;
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return true;
    QFile file(getPresetPath(ForcePresetPathCurrent) + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return file.readAll() != toFileText();
}

// A name that cannot name a file is refused before anything takes it over.
bool ConfigManager::save(const QString& name)
{
    TRACE_FUNCTION();
    if (isRefusedPresetName(name))
        return false;
    setPresetName(name);
    return save();
}

// The new file is in place before the file the groups came from is removed, so a
// failed write leaves the old preset as it was.
bool ConfigManager::save()
{
    TRACE_FUNCTION();
    const QString name = getPresetName();
    if (isRefusedPresetName(name))
        return false;
    if (!name.isEmpty() && g_globalConfig && g_globalConfig->isUsePowerOffPreset())
        g_globalConfig->setStartupPresetName(name);
    qDebug() << "save aufgerufen ";
    if (!isChanged())
        return false;
    if (g_globalConfig)
        g_globalConfig->save();
    if (name.isEmpty() || name == QLatin1String(kDefaultPresetName) || m_presetState == 0)
        return false;
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return false;
    const QString folder = getPresetPath(ForcePresetPathCurrent);
    if (!QDir().mkpath(folder)) {
        printf("ConfigManager::save: can't create preset folder %s\n", printable(folder).constData());
        return false;
    }

    QString oldPath;
    if (!m_presetLoadName.isEmpty() && m_presetState == 1) {
        const QString oldFileName = getPresetFilename(m_presetLoadName);
        if (!oldFileName.isEmpty() && QFileInfo::exists(folder + oldFileName))
            oldPath = folder + oldFileName;
    }
    const bool debug = g_globalConfig && g_globalConfig->isDebug();
    if (!oldPath.isEmpty() && debug) {
        const QString backup = oldPath + QStringLiteral(".BAK");
        QFile::remove(backup);
        if (!QFile::copy(oldPath, backup))
            printf("ConfigManager::save: can't back up %s\n", printable(oldPath).constData());
    }

    if (!writeFileAtomically(folder + fileName, toFileText())) {
        printf("ConfigManager::save: can't write preset file %s\n", printable(folder + fileName).constData());
        return false;
    }
    if (!oldPath.isEmpty() && !isSamePresetName(m_presetLoadName, name))
        QFile::remove(oldPath);
    fileSync();
    m_presetState = 1;
    // The groups now stand for this file: a later save must not dispose of the
    // file they were read from, which may by then hold another preset.
    m_presetLoadName = name;
    return true;
}

// A file that cannot be read leaves state 0, so a following save neither removes
// the previous preset's file nor writes the emptied groups over a preset.
bool ConfigManager::loadFile(QFile* file)
{
    TRACE_FUNCTION();
    if (!file)
        return false;
    qDebug() << "Loading file" << file->fileName();
    deleteInstrumentGroups();
    if (g_menuFrame)
        removeMenuScreens();
    if (!file->open(QIODevice::ReadOnly)) {
        printf("ConfigManager::loadFile: can't open %s\n", printable(file->fileName()).constData());
        forgetUnknownElements();
        m_presetState = 0;
        m_presetLoadName.clear();
        return false;
    }
    OvLibMode::emitLoadPreset();
    std::unique_ptr<XmlNode> root = readDocument(file);
    file->close();
    if (!root) {
        printf("ConfigManager::loadFile: no document in %s\n", printable(file->fileName()).constData());
        forgetUnknownElements();
        m_presetState = 0;
        m_presetLoadName.clear();
        return false;
    }
    return loadImpl(root.get());
}

bool ConfigManager::loadImpl(const XmlNode* root)
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
    deleteInstrumentGroups();
    const QString reason = isCompatibleImpl(root, false);
    if (!reason.isEmpty()) {
        printf("ConfigManager::loadImpl: incompatible preset, not loaded: %s\n", reason.toLocal8Bit().constData());
        forgetUnknownElements();
        m_presetState = 0;
        setPresetName(QString());
        m_presetLoadName.clear();
        loadDefaultPreset();
        return false;
    }
    loadInstrumentGroups(root);
    g_boardController.loadOutputRouting(root);
    if (g_globalConfig)
        g_globalConfig->load();
    m_presetState = 1;
    m_presetLoadName = getPresetName();
    setInstrumentForGlobalActions();
    deleteNotConnectedActions();
    return true;
}

void ConfigManager::loadInstrumentGroups(const XmlNode* root)
{
    TRACE_FUNCTION();
    forgetUnknownElements();
    for (int index = 0; index < root->getChildCount(); ++index) {
        const XmlNode* child = root->getChild(index);
        if (!child->isText() && !isKnownTopLevelElement(child->nameOrText()))
            m_unknownTopLevelElements.keep(root, index);
    }
    const XmlNode* groups = xmlGetNode(root, QStringLiteral("InstrumentGroups"));
    if (!groups)
        return;
    for (int index = 0; index < groups->getChildCount(); ++index) {
        const XmlNode* child = groups->getChild(index);
        if (child->isText())
            continue;
        InstrumentGroup* group = InstrumentGroup::createByType(child->nameOrText());
        if (!group) {
            m_unknownGroupElements.keep(groups, index);
            continue;
        }
        group->load(child);
        m_instrumentGroups.append(group);
    }
}

void ConfigManager::forgetUnknownElements()
{
    m_unknownGroupElements.clear();
    m_unknownTopLevelElements.clear();
}

void ConfigManager::load(const QString& name, bool renewConfigId)
{
    TRACE_FUNCTION();
    if (renewConfigId)
        m_configId = QUuid::createUuid();
    setPresetName(name);
    if (name == QLatin1String(kDefaultPresetName)) {
        loadDefaultPreset();
        return;
    }
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return;
    const QString folder = getPresetPath(ForcePresetPathCurrent);
    QString path = folder + fileName;
    adjustPathForTestPreset(path);
    qDebug() << "getPresetPath() " << folder << "load start preset " << QFileInfo(path).fileName();
    if (!QFileInfo::exists(path) && !adoptLowerCaseFile(path))
        return;
    QFile file(path);
    loadFile(&file);
}

void ConfigManager::load(bool renewConfigId)
{
    TRACE_FUNCTION();
    QString chosen = getPresetName();
    if (chosen.isEmpty()) {
        const bool vertical = g_globalConfig && g_globalConfig->isScreenRotate();
        const QStringList names = getPresetNames(true, vertical ? 1 : 2);
        const QString startup = g_globalConfig ? g_globalConfig->getStartupPresetName() : QString();
        chosen = names.first();
        for (const QString& candidate : names) {
            if (candidate == startup) {
                chosen = candidate;
                break;
            }
            qDebug() << candidate << "!=" << startup;
        }
    }
    load(chosen, renewConfigId);
}

void ConfigManager::deletePreset(const QString& name)
{
    TRACE_FUNCTION();
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return;
    QFile::remove(getPresetPath(ForcePresetPathCurrent) + fileName);
    if (m_presetLoadName == name)
        load(getPresetNames(true, ForcePresetPathCurrent).first(), false);
}

void ConfigManager::onCancel()
{
    TRACE_FUNCTION();
    load(m_presetBeforeCreate, false);
}

// ---------------------------------------------------------------------------
// Compatibility

QString ConfigManager::isCompatible(const QString& path, bool skipHeader)
{
    TRACE_FUNCTION();
    QString reason;
    if (getCompatibleMapPresetMessage(path, &reason))
        return reason;
    if (path.contains(QLatin1String(kDefaultPresetName))) {
        reason = incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File name \"DEFAULT\" not allowed"));
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) && adoptLowerCaseFile(path))
            file.open(QIODevice::ReadOnly);
        if (!file.isOpen()) {
            reason = incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File open error"));
        } else {
            std::unique_ptr<XmlNode> root = readDocument(&file);
            reason = root ? isCompatibleImpl(root.get(), skipHeader)
                          : incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
        }
    }
    setCompatibleMapPreset(path, reason);
    return reason;
}

QString ConfigManager::isCompatibleImpl(const XmlNode* root, bool skipHeader)
{
    TRACE_FUNCTION();
    printf("We are in function : %s in file : %s , line %d \n", "isCompatibleImpl", __FILE__, __LINE__);
    qDebug() << "isCompatibleImpl" << getPresetName();
    const XmlNode* info = xmlGetNode(root, QStringLiteral("Info"));
    if (!info)
        return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    if (!skipHeader) {
        const bool menuView = isMenuView();
        if (xmlGetInt(info, QStringLiteral("ConfigVersion"), 0) != kConfigVersion)
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Version conflict"));
        const int rotation = xmlGetInt(info, QStringLiteral("ScreenRotate"), 0);
        if (menuView) {
            OvLibMode::g_screenRotationInSorvane = rotation;
        } else {
            const bool suits = g_virtual_screen_rotate != 0 ? rotation == g_virtual_screen_rotate
                                                            : isCompatibleScreenMode(rotation, g_screen_rotate);
            if (!suits) {
                OvLibMode::setNextPresetScreenRotation(rotation);
                return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen rotation"));
            }
        }
        const QString resolution = xmlGetText(info, QStringLiteral("ScreenResolution"), QString());
        if (!resolution.isEmpty() && !menuView && resolution != runningScreenResolution())
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen resolution"));
    }

    const XmlNode* domains = xmlGetNode(info, QStringLiteral("Domains"));
    if (!domains)
        return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    for (int index = 0; index < domains->getChildCount(); ++index) {
        const XmlNode* child = domains->getChild(index);
        if (child->isText())
            continue;
        Domain* domain = g_boardController.getDomainByName(child->nameOrText());
        if (!domain)
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Required input domain interface not found: %1"))
                .arg(child->nameOrText());
        if (!domain->isCompatible(child))
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Required input channel count not found: %1"))
                .arg(child->nameOrText());
    }

    const XmlNode* groups = xmlGetNode(root, QStringLiteral("InstrumentGroups"));
    if (!groups)
        return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    for (int index = 0; index < groups->getChildCount(); ++index) {
        const XmlNode* child = groups->getChild(index);
        if (child->isText() || child->nameOrText() != QLatin1String("AudioGroup"))
            continue;
        const XmlNode* mode = xmlGetNode(child, QStringLiteral("ChannelMode"));
        if (!mode)
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
        const QString modeName = xmlGetText(mode);
        if (!getChannelModeByName(modeName))
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Required channel mode not found: %1"))
                .arg(modeName);
        const XmlNode* standard = xmlGetNode(child, QStringLiteral("LoudnessType/Name"));
        if (!standard)
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
        const QString standardName = xmlGetText(standard);
        if (!LoudnessType::isAvailable(standardName))
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Required loudness type not found: %1"))
                .arg(standardName);
    }
    return QString();
}

bool ConfigManager::isRotationCompatible(const XmlNode* root)
{
    TRACE_FUNCTION();
    const XmlNode* info = xmlGetNode(root, QStringLiteral("Info"));
    if (!info)
        return false;
    const int rotation = xmlGetInt(info, QStringLiteral("ScreenRotate"), 0);
    if (g_virtual_screen_rotate != 0)
        return rotation == g_virtual_screen_rotate;
    if (isCompatibleScreenMode(rotation, g_screen_rotate))
        return true;
    qDebug() << "different screen rotation.";
    return false;
}

bool ConfigManager::testFileForRotationCompatibility(QFile* file)
{
    TRACE_FUNCTION();
    if (!file || !file->open(QIODevice::ReadOnly))
        return false;
    std::unique_ptr<XmlNode> root = readDocument(file);
    file->close();
    return root && isRotationCompatible(root.get());
}

bool ConfigManager::testPresetForRotationCompatibility(const QString& name)
{
    TRACE_FUNCTION();
    setPresetName(name);
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return false;
    QString path = getPresetPath(m_selectedPresetOrientation) + fileName;
    adjustPathForTestPreset(path);
    if (!QFileInfo::exists(path) && !adoptLowerCaseFile(path))
        return false;
    QFile file(path);
    return testFileForRotationCompatibility(&file);
}

void ConfigManager::ResetIsCompatibleMap(bool all)
{
    Q_UNUSED(all);
}

bool ConfigManager::getCompatibleMapPresetMessage(const QString& path, QString* reason)
{
    Q_UNUSED(path);
    Q_UNUSED(reason);
    return false;
}

void ConfigManager::setCompatibleMapPreset(const QString& path, const QString& reason)
{
    Q_UNUSED(path);
    Q_UNUSED(reason);
}

// Global keys are bound by the global actions, which are not part of this build yet.
void ConfigManager::setInstrumentForGlobalActions()
{
}

void ConfigManager::deleteNotConnectedActions()
{
}
