/*
 * Decides whether a stored preset fits the running device by comparing its XML with the screen,
 * the domains, the channel modes and the loudness types present here. isCompatible reads the file
 * and hands its root to isCompatibleImpl; the answer is a translated reason, and an empty string
 * means the preset fits. The two test functions answer the rotation question alone, through
 * isRotationCompatible. Both routes let a non-zero g_virtual_screen_rotate take precedence over
 * g_screen_rotate.
 */
#include "config/configmanager.h"

#include "application/debug.h"
#include "client/ovlibmode.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardware.h"
#include "utility/fastxml.h"
#include "utility/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace {

// The texts are marked where they are used, so the translation tools find them.
QString incompatible(const char* text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks below, or the lookup misses
    // and the English text is shown.
    return QCoreApplication::translate("IncompatiblePreset", text);
}

} // namespace

// Only small serial numbers mark a factory device; the test presets then come
// from the working folder.
void ConfigManager::adjustPathForTestPreset(QString& path)
{
    TRACE_FUNCTION();
    bool ok = false;
    // Without a global configuration ok stays false, so a missing serial number and one that is
    // not a number both count as 0.
    int serial = g_globalConfig ? g_globalConfig->getSerialNumber().toInt(&ok, 10) : 0;
    if (!ok)
        serial = 0;
    // 999 still redirects the path, 1000 leaves it as it came.
    if (serial > 999)
        return;
    const QString test = QString::fromLatin1(g_ov5TestPreset);
    // The whole path is searched, folders included, and a hit replaces all of it by a bare file
    // name. Only the path is put in upper case, so the constant must hold no lower-case letters to
    // match. The second test below sees the path as this one left it.
    if (path.toUpper().contains(test))
        path = test + QLatin1String(kPresetExtension);
    const QString sdiTest = QString::fromLatin1(g_ov5SdiTestPreset);
    if (path.toUpper().contains(sdiTest))
        path = sdiTest + QLatin1String(kPresetExtension);
}

// Compares orientation, not the exact rotation: 1 and 3 count as vertical, every other value as
// horizontal. So 3 suits a running 1, while 0 does not.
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

// Returns the reason against the preset, or an empty string when it fits. skipHeader is passed
// through and drops only the version, rotation and resolution checks.
QString ConfigManager::isCompatible(const QString& path, bool skipHeader)
{
    TRACE_FUNCTION();
    QString reason;
    if (getCompatibleMapPresetMessage(path, &reason))
        return reason;
    // This matches anywhere in the path, so a folder of that name rules the preset out as well,
    // before the file is read.
    if (path.contains(QLatin1String(kDefaultPresetName))) {
        reason = incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File name \"DEFAULT\" not allowed"));
    } else {
        StoredRead read = StoredRead::Unopened;
        std::unique_ptr<XmlNode> root = readDocument(path, &read);
        // Only a file that could not be opened gets the second attempt; one that opened but gave
        // no document goes on to "File corrupted". The repeated read also renews the state tested
        // next.
        if (read == StoredRead::Unopened && adoptLowerCaseFile(path))
            root = readDocument(path, &read);
        if (read == StoredRead::Unopened) {
            reason = incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File open error"));
        } else {
            reason = root ? isCompatibleImpl(root.get(), skipHeader)
                          : incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
        }
    }
    setCompatibleMapPreset(path, reason);
    return reason;
}

// The checks run in a fixed order and the first failure supplies the reason. Info, Domains and
// InstrumentGroups are required even when skipHeader is set.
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
        // In the menu view the preset's rotation is recorded instead of judged, and the resolution
        // is not compared either.
        if (menuView) {
            OvLibMode::g_screenRotationInSorvane = rotation;
        } else {
            // A virtual rotation must be met exactly: with 1 set, a preset for 3 is refused,
            // although 3 would suit a real rotation of 1.
            const bool suits = g_virtual_screen_rotate != 0 ? rotation == g_virtual_screen_rotate
                                                            : isCompatibleScreenMode(rotation, g_screen_rotate);
            if (!suits) {
                // The refused rotation is passed on before returning, so this check has an effect
                // beyond its result.
                OvLibMode::setNextPresetScreenRotation(rotation);
                return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen rotation"));
            }
        }
        // A preset that names no resolution passes this check.
        const QString resolution = xmlGetText(info, QStringLiteral("ScreenResolution"), QString());
        if (!resolution.isEmpty() && !menuView && resolution != runningScreenResolution())
            return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "Differing screen resolution"));
    }

    const XmlNode* domains = xmlGetNode(info, QStringLiteral("Domains"));
    if (!domains)
        return incompatible(QT_TRANSLATE_NOOP("IncompatiblePreset", "File corrupted"));
    for (int index = 0; index < domains->getChildCount(); ++index) {
        const XmlNode* child = domains->getChild(index);
        // Text between the elements also appears as child nodes and names no domain.
        if (child->isText())
            continue;
        Domain* domain = g_boardController.getDomainByName(child->nameOrText());
        // The name is put in after translation, because the text with its %1 is the key the
        // translation is looked up by.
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
        // Groups of other kinds are not examined, so nothing in them can make a preset
        // incompatible here.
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

// Applies the rotation rule of isCompatibleImpl without its menu view exception and without
// telling OvLibMode anything. A document without Info counts as unsuitable.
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

// A file that yields no document gives false; the null test must stay first, since the root is
// dereferenced after it.
bool ConfigManager::testFileForRotationCompatibility(const QString& path)
{
    TRACE_FUNCTION();
    const std::unique_ptr<XmlNode> root = readDocument(path, nullptr);
    return root && isRotationCompatible(root.get());
}

// The preset name is set before anything is checked, so it stays changed even when the answer is
// false.
bool ConfigManager::testPresetForRotationCompatibility(const QString& name)
{
    TRACE_FUNCTION();
    setPresetName(name);
    const QString fileName = getPresetFilename(name);
    if (fileName.isEmpty())
        return false;
    QString path = getPresetPath(m_selectedPresetOrientation) + fileName;
    // This must come before the existence test, because it may exchange the path for a different
    // file.
    adjustPathForTestPreset(path);
    if (!QFileInfo::exists(path) && !adoptLowerCaseFile(path))
        return false;
    return testFileForRotationCompatibility(path);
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
