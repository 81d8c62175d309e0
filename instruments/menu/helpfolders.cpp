/*
 * Composes the help folders from the configured language and OEM id, and creates empty help files.
 * Each folder goes through helpFolderOf(), which makes it absolute and tidy. helpSearchPaths()
 * puts the OEM folder ahead of the plain one and takes both from the same place, stick or
 * internal. createEmptyFile() checks the name before it maps it to a writable path and touches the
 * disk.
 */
#include "helpfolders.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "utility/applicationfolder.h"
#include "utility/writablepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace {

QString languageId()
{
    return g_globalConfig ? g_globalConfig->getLanguageId() : QString();
}

QString oemId()
{
    return g_globalConfig ? g_globalConfig->getOemId() : QString();
}

// The "help/" folder of the base folder, absolute, relative bases counted from the
// application's folder.
QString helpFolderOf(const QString& base)
{
    const QString absolute = QDir(applicationFolder()).absoluteFilePath(base + QStringLiteral("help/"));
    // cleanPath() drops a closing slash, so one is put back. With the application in /opt/app, the
    // base "../language/xx/" becomes "/opt/language/xx/help/".
    return QDir::cleanPath(absolute) + QLatin1Char('/');
}

QString internalLanguageFolder()
{
    return QStringLiteral("../language/") + languageId() + QLatin1Char('/');
}

bool isPlaceholderName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_./-]+$"));
    // "a/b.html" passes; "../b", "/b" and also "a..b" are refused, and an empty name fails the
    // pattern, which needs at least one character.
    return allowed.match(name).hasMatch() && !name.contains(QStringLiteral("..")) &&
           !name.startsWith(QLatin1Char('/'));
}

} // namespace

QString getInternalHelpPath()
{
    return helpFolderOf(internalLanguageFolder());
}

QString getInternalOemHelpPath()
{
    return helpFolderOf(QStringLiteral("../oem/") + oemId() + QStringLiteral("/language/") + languageId() +
                        QLatin1Char('/'));
}

QString getUsbHelpPath()
{
    return helpFolderOf(getUsbStickPathWithoutOvSuffix() + QStringLiteral("language/") + languageId() +
                        QLatin1Char('/'));
}

QString getUsbOemHelpPath()
{
    return helpFolderOf(getUsbStickPathWithoutOvSuffix() + QStringLiteral("oem/") + oemId() +
                        QStringLiteral("/language/") + languageId() + QLatin1Char('/'));
}

// Without an OEM id there is no OEM overlay to look in.
QStringList helpSearchPaths()
{
    TRACE_FUNCTION();
    const bool helpDebug = g_globalConfig && g_globalConfig->isHelpDebug();
    // The stick is asked for only with help debugging on; otherwise a mounted stick changes
    // nothing.
    const bool fromStick = helpDebug && isUsbStickMounted();
    QStringList paths;
    if (!oemId().isEmpty())
        paths << (fromStick ? getUsbOemHelpPath() : getInternalOemHelpPath());
    paths << (fromStick ? getUsbHelpPath() : getInternalHelpPath());
    return paths;
}

bool createEmptyFile(const QString& name)
{
    TRACE_FUNCTION();
    if (!isPlaceholderName(name)) {
        std::printf("createEmptyFile: refused name %s\n", qPrintable(name));
        return false;
    }
    const QString path = writablePath(internalLanguageFolder() + QStringLiteral("help/") + name);
    std::printf("createEmptyFile: %s\n", qPrintable(path));
    // An existing file may hold the author's text: it stays as it is.
    if (QFileInfo::exists(path))
        return QFileInfo(path).isFile();
    // Opening a QFile for writing creates the file but not its folders, so these come first.
    if (!QDir(QStringLiteral(".")).mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.close();
    fileSync();
    return true;
}
