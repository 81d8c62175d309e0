#include "config/configmanager.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "utility/atomicfilewrite.h"
#include "utility/configurationchanges.h"
#include "utility/storedfile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>

#include <cstdio>

// The system programs the import drives, as the meter's file system names them.
namespace DeviceCommands {
const char* const rmmod = "/sbin/rmmod";
const char* const mount = "/bin/mount";
const char* const umount = "/bin/umount";
const char* const sync_ = "/bin/sync";
} // namespace DeviceCommands

namespace {

const char* const UpdateGlobalXmlTool = "updateGlobalXml";
const char* const GadgetModule = "g_file_storage.ko";
const char* const ImageDevice = "/dev/loop0";
const char* const ImageMountPoint = "/usbmnt/";
const char* const ImageUnmountPoint = "/usbmnt";
const char* const ImageConfigFolder = "/usbmnt/configfs/";
const char* const MeterConfigFolder = "/configfs/";
const char* const ReadOnlyList = "../../vantrelfs/instruments/readonly.txt";
const char* const GlobalSettingsFile = "global.xml";
const char* const LogoFile = "logo.png";
const char* const ImportWaitPicture = "pleasewait.png";
const char* const ImportWaitText = "Loading ...";

// The preset folders of both orientations, horizontal first, the same inside the
// image and on the meter.
const char* const kImportedPresetFolders[] = {
    "ov5h/preset/",
    "ov5v/preset/",
};

// The device's root without a trailing "/", so that "/sbin/rmmod" can be appended;
// the meter's own root "/" gives the empty prefix. False for a device without a root
// or with one that is no existing absolute folder.
bool importRootPrefix(QString* prefix)
{
    const QString root = getDeviceRoot();
    if (root.isEmpty()) {
        qDebug() << "copyNewPresetsFromUSB: no device file system here, the gadget module stays loaded";
        return false;
    }
    const QFileInfo info(root);
    if (!info.isAbsolute() || !info.isDir()) {
        qDebug().noquote() << "copyNewPresetsFromUSB: device root is no folder:" << root;
        return false;
    }
    *prefix = root;
    while (prefix->endsWith(QLatin1Char('/')))
        prefix->chop(1);
    return true;
}

// Replaces the target by the source's bytes, whole or not at all: a missing or
// unreadable source, or a failed write, keeps the old target.
bool replaceFileFrom(const QString& source, const QString& target)
{
    StoredRead read = StoredRead::Unopened;
    const QByteArray bytes = readStoredFile(source, storedFileKindOf(source), &read);
    if (read != StoredRead::Read) {
        qDebug().noquote() << source << " not found ";
        return false;
    }
    return writeConfigurationFile(target, bytes);
}

// Makes a missing folder, except in the host's working folder.
bool makeImportFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (g_configManager.isInHostsFolder(folder)) {
        qDebug().noquote() << "not made in the host's working folder:" << folder;
        return false;
    }
    if (QDir().mkpath(folder))
        return true;
    qDebug().noquote() << "can't create" << folder;
    return false;
}

} // namespace

void ConfigManager::removeAllFiles(const QString& folder)
{
    TRACE_FUNCTION();
    QDir dir(folder);
    if (!makeImportFolder(folder))
        return;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!dir.remove(name))
            qDebug().noquote() << "can't remove" << dir.filePath(name);
        noteConfigurationFileChange(dir.filePath(name));
    }
}

void ConfigManager::removeFile(const QString& file)
{
    TRACE_FUNCTION();
    if (QFileInfo::exists(file) && !QFile::remove(file))
        qDebug().noquote() << "can't remove" << file;
    noteConfigurationFileChange(file);
}

void ConfigManager::copyFile(const QString& source, const QString& target)
{
    TRACE_FUNCTION();
    if (!QFileInfo(source).isFile()) {
        qDebug().noquote() << source << " not found ";
        return;
    }
    if (QFileInfo::exists(target))
        return;
    replaceFileFrom(source, target);
}

// Links are left out: a file of the image must not lead anywhere else.
void ConfigManager::copyAllFiles(const QString& source, const QString& target)
{
    TRACE_FUNCTION();
    if (!makeImportFolder(source) || !makeImportFolder(target))
        return;
    const QDir from(source);
    const QDir to(target);
    for (const QString& name : from.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        copyFile(from.filePath(name), to.filePath(name));
}

void ConfigManager::copyNewPresetsFromUSB()
{
    TRACE_FUNCTION();
    qDebug() << "copyNewPresetsFromUSB";
    const int rotation = g_screen_rotate;
    // The text runs along a vertical picture on both vertical rotations; unturned it
    // would start beyond the picture's right edge. Rotation 3 turns the picture round.
    const bool vertical = rotation == 1 || rotation == 3;
    const bool upright = rotation == 1;
    const QString picture = getPathToImages(rotation) + QLatin1String(ImportWaitPicture);
    printf("g_screen_rotate : %d \n", rotation);
    fflush(stdout);
    qDebug().noquote() << "lade " << picture;
    loadImage(picture, upright, vertical, true, QString::fromLatin1(ImportWaitText), waitTextRect(rotation));

    QString root;
    bool mounted = false;
    if (importRootPrefix(&root)) {
        mounted = sendProzessMessage(root + QLatin1String(DeviceCommands::rmmod),
                                     QStringList{QString::fromLatin1(GadgetModule)}, true);
        if (mounted)
            mounted = sendProzessMessage(root + QLatin1String(DeviceCommands::mount),
                                         QStringList{QStringLiteral("-t"), QStringLiteral("vfat"),
                                                     root + QLatin1String(ImageDevice),
                                                     root + QLatin1String(ImageMountPoint)},
                                         true);
    }
    if (mounted) {
        takeOverImage(root);
        sendProzessMessage(root + QLatin1String(DeviceCommands::umount),
                           QStringList{root + QLatin1String(ImageUnmountPoint)}, true);
    }
    restart();
}

// A folder the image lacks leaves the meter's presets of that orientation alone.
void ConfigManager::takeOverImage(const QString& root)
{
    TRACE_FUNCTION();
    for (const char* presetFolder : kImportedPresetFolders) {
        const QString imageFolder = root + QLatin1String(ImageConfigFolder) + QLatin1String(presetFolder);
        const QString meterFolder = root + QLatin1String(MeterConfigFolder) + QLatin1String(presetFolder);
        if (!QFileInfo(imageFolder).isDir()) {
            qDebug().noquote() << imageFolder << " not found ";
            continue;
        }
        removeAllFiles(meterFolder);
        copyAllFiles(imageFolder, meterFolder);
    }
    takeOverGlobalSettings(root);
    copyFile(root + QLatin1String(ImageConfigFolder) + QLatin1String(LogoFile),
             root + QLatin1String(MeterConfigFolder) + QLatin1String(LogoFile));
    sendProzessMessage(root + QLatin1String(DeviceCommands::sync_), QStringList(), true);
}

// The settings file is replaced only by one that is there, so the meter never ends
// up without settings, and the image gets the meter's resulting settings back.
void ConfigManager::takeOverGlobalSettings(const QString& root)
{
    TRACE_FUNCTION();
    if (!g_globalConfig)
        return;
    const QString imageSettings = root + QLatin1String(ImageConfigFolder) + QLatin1String(GlobalSettingsFile);
    const QString meterSettings = g_globalConfig->getGlobalConfigFile();
    const QStringList toolArguments{imageSettings, meterSettings, QString::fromLatin1(ReadOnlyList)};
    replaceFileFrom(imageSettings, meterSettings);
    sendProzessMessage(QString::fromLatin1(UpdateGlobalXmlTool), toolArguments, true);
    g_globalConfig->load();
    g_globalConfig->save(false);
    sendProzessMessage(QString::fromLatin1(UpdateGlobalXmlTool), toolArguments, true);
    replaceFileFrom(meterSettings, imageSettings);
}
