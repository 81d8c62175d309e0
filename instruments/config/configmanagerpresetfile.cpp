#include "config/configmanager.h"

#include "application/debug.h"
#include "application/threads.h"
#include "client/ovlibmode.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"
#include "menubase/menuframe.h"
#include "utility/atomicfilewrite.h"
#include "utility/configurationchanges.h"
#include "utility/fastxml.h"
#include "utility/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

// Whether the two paths name one file, as the file system they lie on tells: false
// when either is missing.
bool isSameFile(const QString& first, const QString& second)
{
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(first).toStdString(), QFile::encodeName(second).toStdString(),
                                       error);
}

// The top-level elements of a preset file that the preset manager reads and writes.
bool isKnownPresetTopLevelElement(const QString& name)
{
    return name == QLatin1String("Info") || name == QLatin1String("InstrumentGroups")
        || name == QLatin1String("OutputRouting");
}

} // namespace

// A name that cannot name a preset file; the empty name is no name and not refused.
bool ConfigManager::isRefusedPresetName(const QString& name)
{
    if (name.isEmpty() || ConfigManager::isPresetNameAllowed(name))
        return false;
    printf("ConfigManager::save: preset name not allowed: \"%s\"\n", printable(name).constData());
    return true;
}

bool ConfigManager::isMenuView()
{
    return OvLibMode::g_OvHostWidget == 1;
}

// The resolution a preset records and is compared with.
QString ConfigManager::runningScreenResolution()
{
    if (!g_globalConfig || g_globalConfig->isSimulate7inch())
        return QStringLiteral("ScreenResolution7");
    return g_globalConfig->getScreenResolutionAttribute()->getAsString();
}

std::unique_ptr<XmlNode> ConfigManager::readDocument(const QString& path, StoredRead* outcome)
{
    return std::unique_ptr<XmlNode>(xmlReadStoredFile(path, StoredFileKind::Preset, outcome));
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
    StoredRead read = StoredRead::Unopened;
    const QByteArray stored =
        readStoredFile(getPresetPath(ForcePresetPathCurrent) + fileName, StoredFileKind::Preset, &read);
    return read != StoredRead::Read || stored != toFileText();
}

bool ConfigManager::isOtherPresetsName(const QString& name) const
{
    TRACE_FUNCTION();
    if (!isPresetNameAllowed(name) || isSamePresetName(name, QString::fromLatin1(kDefaultPresetName)))
        return false;
    const QString path = getPresetFilePath(name, ForcePresetPathCurrent);
    const QFileInfo file(path);
    if (path.isEmpty() || !(file.exists() || file.isSymLink()))
        return false;
    return !isLoadedFile(name, path);
}

// Groups applied from a document alone are taken to come from their load name's file.
bool ConfigManager::isLoadedFile(const QString& name, const QString& path) const
{
    if (m_presetState != 1 || m_presetLoadName.isEmpty())
        return false;
    if (m_presetLoadFile.isEmpty())
        return isSamePresetName(name, m_presetLoadName);
    return isSameFile(path, m_presetLoadFile);
}

// Says why a save of the preset under the name would write over another preset.
bool ConfigManager::isRefusedAsOtherPresetsName(const QString& name) const
{
    if (!isOtherPresetsName(name))
        return false;
    qDebug().noquote() << "ConfigManager::save: the name" << name << "is another preset's; not saved";
    return true;
}

// A name that cannot name a file, or that is another preset's, is refused before
// anything takes it over.
bool ConfigManager::save(const QString& name)
{
    TRACE_FUNCTION();
    if (isRefusedPresetName(name) || isRefusedAsOtherPresetsName(name))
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
    if (isRefusedPresetName(name) || isRefusedAsOtherPresetsName(name))
        return false;
    if (!name.isEmpty() && g_globalConfig && g_globalConfig->isUsePowerOffPreset())
        g_globalConfig->setStartupPresetName(name);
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
    // Nothing of the host's working folder, removed in part or whole from under the
    // program, is made anew piecemeal, one preset at a time: the write below then fails,
    // and is reported as every failed write is.
    if (!isInHostsFolder(folder) && !QDir().mkpath(folder)) {
        printf("ConfigManager::save: can't create preset folder %s\n", printable(folder).constData());
        return false;
    }

    // Only the file the groups came from goes: in another folder in force, a file of
    // the old name is another preset.
    QString oldPath;
    if (!m_presetLoadName.isEmpty() && m_presetState == 1) {
        const QString oldFileName = getPresetFilename(m_presetLoadName);
        if (!oldFileName.isEmpty() && QFileInfo::exists(folder + oldFileName)
            && isLoadedFile(m_presetLoadName, folder + oldFileName))
            oldPath = folder + oldFileName;
    }
    const bool debug = g_globalConfig && g_globalConfig->isDebug();
    if (!oldPath.isEmpty() && debug) {
        const QString backup = oldPath + QStringLiteral(".BAK");
        QFile::remove(backup);
        if (!QFile::copy(oldPath, backup))
            printf("ConfigManager::save: can't back up %s\n", printable(oldPath).constData());
    }

    if (!writeConfigurationFile(folder + fileName, toFileText())) {
        printf("ConfigManager::save: can't write preset file %s\n", printable(folder + fileName).constData());
        return false;
    }
    if (!oldPath.isEmpty() && !isSamePresetName(m_presetLoadName, name)) {
        QFile::remove(oldPath);
        noteConfigurationFileChange(oldPath);
    }
    fileSync();
    m_presetState = 1;
    // The groups now stand for this file: a later save must not dispose of the
    // file they were read from, which may by then hold another preset.
    m_presetLoadName = name;
    m_presetLoadFile = QFileInfo(folder + fileName).absoluteFilePath();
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
        g_menuFrame->removeMenuScreens();
    StoredRead read = StoredRead::Unopened;
    std::unique_ptr<XmlNode> root = readDocument(file->fileName(), &read);
    if (read == StoredRead::Unopened) {
        printf("ConfigManager::loadFile: can't open %s\n", printable(file->fileName()).constData());
        forgetPresetFile();
        return false;
    }
    OvLibMode::emitLoadPreset();
    if (!root) {
        printf("ConfigManager::loadFile: no document in %s\n", printable(file->fileName()).constData());
        forgetPresetFile();
        return false;
    }
    if (!loadImpl(root.get()))
        return false;
    m_presetLoadFile = QFileInfo(file->fileName()).absoluteFilePath();
    return true;
}

bool ConfigManager::loadImpl(const XmlNode* root)
{
    TRACE_FUNCTION();
    const HardwareUpdateLocker locker;
    deleteInstrumentGroups();
    const QString reason = isCompatibleImpl(root, false);
    if (!reason.isEmpty()) {
        printf("ConfigManager::loadImpl: incompatible preset, not loaded: %s\n", reason.toLocal8Bit().constData());
        forgetPresetFile();
        loadDefaultPreset();
        return false;
    }
    loadInstrumentGroups(root);
    g_boardController.loadOutputRouting(root);
    if (g_globalConfig)
        g_globalConfig->load();
    m_presetState = 1;
    m_presetLoadName = getPresetName();
    m_presetLoadFile.clear();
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
        if (!child->isText() && !isKnownPresetTopLevelElement(child->nameOrText()))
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

void ConfigManager::forgetPreset()
{
    deleteInstrumentGroups();
    forgetPresetFile();
}

void ConfigManager::forgetPresetFile()
{
    forgetUnknownElements();
    m_presetState = 0;
    m_presetLoadName.clear();
    m_presetLoadFile.clear();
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
    if (!QFileInfo::exists(path) && !adoptLowerCaseFile(path)) {
        // A name in mixed case is read where it lies.
        path = getPresetFilePath(folder, name);
        if (!QFileInfo::exists(path))
            return;
    }
    QFile file(path);
    loadFile(&file);
}

void ConfigManager::load(bool renewConfigId)
{
    TRACE_FUNCTION();
    QString chosen = getPresetName();
    if (chosen.isEmpty()) {
        const bool vertical = g_globalConfig && g_globalConfig->isScreenRotate();
        // The groups belong to a folder read before (the host moved the preset root):
        // without a preset here, nothing of them stays.
        if (getPresetNames(false, vertical ? 1 : 2).isEmpty())
            forgetPreset();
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
    const QString path = getPresetFilePath(name, ForcePresetPathCurrent);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) && !QFile::remove(path))
        printf("ConfigManager::deletePreset: can't remove %s\n", printable(path).constData());
    noteConfigurationFileChange(path);
    if (m_presetLoadName == name)
        load(getPresetNames(true, ForcePresetPathCurrent).first(), false);
}

void ConfigManager::onCancel()
{
    TRACE_FUNCTION();
    load(m_presetBeforeCreate, false);
}
