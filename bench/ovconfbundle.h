/*
 * Stages a private installation on disk, points process-wide state at it and takes that state down
 * again. Constructing a bundle copies the files and redirects the program folder and user
 * settings; the caller then checks isValid() and hands its window to keep(). The destructor works
 * through g_App, g_Settings and g_pInstruments, so the application object must outlive the bundle,
 * and two bundles must not overlap.
 */
#pragma once

// A configurator bundle of a benchmark's own in a temporary folder: the program folder,
// the build's configurator, language and font resources, and a plug-in file copied into
// both slots, so that each start loads and starts plug-ins of its own.

#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace OvConfBench {

inline bool copyPlain(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    // A folder is listed before its contents, so its mkpath has run when its files are copied:
    // from "/r" to "/t", "/r/a/x" becomes "/t/a/x". QFile::copy does not overwrite, so a file
    // already at the target ends the copy with false.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        const bool copied = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(source, target);
        if (!copied)
            return false;
    }
    return true;
}

class Bundle
{
public:
    Bundle(const QString& builtResources, const QString& pluginFile)
    {
        const QString root = m_dir.path() + QStringLiteral("/Pravik Bundle");
        // The chain stops at the first failure, but the redirections below still run.
        m_valid = QDir().mkpath(root + "/bin") && QDir().mkpath(root + "/PlugIns")
            && QDir().mkpath(root + "/Resources/vantrelfs/instruments")
            && copyPlain(builtResources + "/ovconf", root + "/Resources/ovconf")
            && copyPlain(builtResources + "/vantrelfs/language", root + "/Resources/vantrelfs/language")
            && copyPlain(builtResources + "/vantrelfs/fonts", root + "/Resources/vantrelfs/fonts")
            && QFile::copy(pluginFile, root + "/PlugIns/libsorvane.so")
            && QFile::copy(pluginFile, root + "/PlugIns/libquillon.so");
        PlatformPaths::setProgramFolder(root + "/bin");
        InitDefaultPath();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/config");
    }
    ~Bundle()
    {
        // Cleared first, so that the application does not keep a pointer to the deleted window.
        g_App->setMainWindow(nullptr);
        m_window.reset();
        for (IInstruments*& plugin : g_pInstruments) {
            g_App->RemoveInstruments(plugin);
            plugin = nullptr;
        }
        delete g_Settings;
        g_Settings = nullptr;
        QDir(PlatformPaths::dataFolder()).removeRecursively();
        QDir(PlatformPaths::cacheFolder()).removeRecursively();
        PlatformPaths::setProgramFolder(QString());
        QDir::setCurrent(m_cwd);
    }
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    bool isValid() const { return m_valid; }
    MainOvConfWindow* window() const { return m_window.get(); }
    // The window to keep: it is closed before the plug-ins go.
    void keep(std::unique_ptr<MainOvConfWindow> window) { m_window = std::move(window); }

private:
    QTemporaryDir m_dir;
    // Taken before the constructor's body runs, and restored before m_dir removes its folder.
    QString m_cwd = QDir::currentPath();
    std::unique_ptr<MainOvConfWindow> m_window;
    bool m_valid = false;
};

} // namespace OvConfBench
