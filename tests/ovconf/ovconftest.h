#pragma once

#include "fakeplugin/fakeinstrumentscontrol.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"
#include "testsupport.h"
#include "treecopy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMap>
#include <QMessageBox>
#include <QPluginLoader>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <utility>

// Shared by the configurator's tests: a temporary bundle, a temporary settings store
// with its own standard folders, answers to message boxes and tree fingerprints.
namespace OvConfTest {

inline QString builtFile(const char* relative)
{
    return TestSupport::buildPath(relative);
}
// <build>/test-artifacts/ovconf/<test>, made if missing: where a test leaves its pictures.
inline QString artifactFolder(const char* test)
{
    const QString folder = builtFile("test-artifacts/ovconf/") + QLatin1String(test);
    QDir().mkpath(folder);
    return folder;
}
inline QString fakePluginFile()
{
    return TestSupport::buildPath(OVCONF_FAKE_PLUGIN);
}
inline QString foreignPluginFile()
{
    return TestSupport::buildPath(OVCONF_FOREIGN_PLUGIN);
}
inline QString builtQuillonFile()
{
    return builtFile("PlugIns/libquillon.so");
}
inline QString shippedConfigurations()
{
    return builtFile("Resources/ovconf/Res/DefaultConfigurations");
}
// This process's environment for a child whose home and standard folders lie in the
// folder, on the offscreen platform.
inline QProcessEnvironment childEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    return environment;
}

// Every warning but the offscreen platform's notes on what it cannot do (size hints of
// fixed-size dialogs, opening documents), for QTest::failOnWarning: a connection to a
// signal that does not exist fails the test.
inline QRegularExpression anyWarningButThePlatforms()
{
    return QRegularExpression(
        QStringLiteral("^(?!This plugin does not support (propagateSizeHints|QPlatformServices::openDocument)\\(\\))"));
}

// How many different colours a picture holds.
inline int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

// The titles of the tabs, in tab order.
inline QStringList tabTitles(const QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles.append(tabs->tabText(i));
    return titles;
}

using ::copyTree;

// Every entry of a tree, hidden ones included, with its kind, mode and contents (a
// link's target; none for a named pipe or device, which is never opened), in one
// fingerprint.
inline QByteArray treeHash(const QString& root)
{
    if (!QFileInfo(root).isDir())
        return QByteArrayLiteral("<none>");
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString line = QDir(root).relativeFilePath(info.filePath()) + QLatin1Char(' ')
            + QString::number(int(info.permissions()), 16);
        if (info.isSymLink())
            line += QStringLiteral(" link ") + info.symLinkTarget();
        else if (info.isDir())
            line += QStringLiteral(" folder");
        else if (!info.isFile())
            line += QStringLiteral(" other");
        else
            line += QStringLiteral(" file ") + QString::fromLatin1(
                QCryptographicHash::hash(TestSupport::readFile(info.filePath()), QCryptographicHash::Sha1).toHex());
        lines.append(line);
    }
    lines.sort();
    return QCryptographicHash::hash(lines.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex();
}

// The relative paths of a tree's entries, sorted, hidden ones included.
inline QStringList treeEntries(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

inline QFileDevice::Permissions userOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser | QFileDevice::ExeUser;
}

// A settings store and standard folders of the test's own: the store in a temporary
// folder, the data and cache folders named after a fresh application name in the
// standard locations' test mode, and a temporary runtime folder of the user's alone
// ($XDG_RUNTIME_DIR while it lives). g_Settings is made for it and
// deleted with it.
class TemporaryHome
{
public:
    explicit TemporaryHome(bool realNames = false)
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
        QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
        QCoreApplication::setApplicationName(realNames ? QStringLiteral("Pravik PK2 - 1.0")
                                                       : QStringLiteral("Pravik PK2 - ")
                                                         + QUuid::createUuid().toString(QUuid::WithoutBraces));
        removeStandardFolders();
        // Never the user's real runtime folder.
        if (m_runtime.isValid() && QFile::setPermissions(runtimeFolder(), userOnly()))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder()));
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    ~TemporaryHome()
    {
        delete g_Settings;
        g_Settings = nullptr;
        removeStandardFolders();
        if (m_hadRuntimeFolder)
            qputenv("XDG_RUNTIME_DIR", m_runtimeFolderBefore);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // The settings file the store writes.
    QString settingsFile() const
    {
        return m_dir.path() + QStringLiteral("/config/") + QCoreApplication::organizationName() + QLatin1Char('/')
            + QCoreApplication::applicationName() + QStringLiteral(".conf");
    }
    // A new g_Settings over the store, the previous one deleted.
    void newSettings()
    {
        delete g_Settings;
        g_Settings = nullptr;
        initSettings();
    }
    QString dataFolder() const { return PlatformPaths::dataFolder(); }
    QString workingFolder() const { return PlatformPaths::cacheFolder() + QStringLiteral("/QOR-TMP"); }
    QString runtimeFolder() const { return m_runtime.path(); }

private:
    // The data folder goes with what a reset kept beside it.
    static void removeStandardFolders()
    {
        const QFileInfo data(PlatformPaths::dataFolder());
        for (const QFileInfo& kept : data.dir().entryInfoList({data.fileName() + QStringLiteral(" before reset *")},
                                                              QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(kept.filePath()).removeRecursively();
        QDir(PlatformPaths::dataFolder()).removeRecursively();
        QDir(PlatformPaths::cacheFolder()).removeRecursively();
    }

    QTemporaryDir m_dir;
    // A short path of its own: a socket's path has room for about a hundred bytes.
    QTemporaryDir m_runtime{QDir::tempPath() + QStringLiteral("/runtime-XXXXXX")};
    const bool m_hadRuntimeFolder = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray m_runtimeFolderBefore = qgetenv("XDG_RUNTIME_DIR");
};

// A bundle in a temporary folder whose path holds a space: the program folder "bin",
// "PlugIns", and "Resources" with the build's configurator and language resources.
// The program folder and the default resource folder point into it while it lives;
// the working directory comes back when it goes.
class TemporaryBundle
{
public:
    TemporaryBundle()
        : m_cwd(QDir::currentPath())
    {
        m_root = m_dir.path() + QStringLiteral("/Pravik Bundle");
        m_valid = m_dir.isValid() && QDir().mkpath(programFolder()) && QDir().mkpath(pluginFolder())
            && QDir().mkpath(m_root + QStringLiteral("/Resources/vantrelfs/instruments"))
            && copyTree(builtFile("Resources/ovconf"), m_root + QStringLiteral("/Resources/ovconf"))
            && copyTree(builtFile("Resources/vantrelfs/language"), m_root + QStringLiteral("/Resources/vantrelfs/language"))
            && copyTree(builtFile("Resources/vantrelfs/fonts"), m_root + QStringLiteral("/Resources/vantrelfs/fonts"));
        PlatformPaths::setProgramFolder(programFolder());
        InitDefaultPath();
    }
    ~TemporaryBundle()
    {
        PlatformPaths::setProgramFolder(QString());
        InitDefaultPath();
        QDir::setCurrent(m_cwd);
    }
    TemporaryBundle(const TemporaryBundle&) = delete;
    TemporaryBundle& operator=(const TemporaryBundle&) = delete;

    bool isValid() const { return m_valid; }
    QString root() const { return m_root; }
    QString programFolder() const { return m_root + QStringLiteral("/bin"); }
    QString pluginFolder() const { return m_root + QStringLiteral("/PlugIns"); }
    QString resourceFolder() const { return m_root + QStringLiteral("/Resources"); }
    // Copies a built plug-in file into the plug-in folder under a name.
    bool addPlugin(const QString& name, const QString& builtPlugin) const
    {
        return copyFileWithoutSync(builtPlugin, pluginFolder() + QLatin1Char('/') + name);
    }
    // Both slots' files, copies of the fake plug-in.
    bool addFakePlugins() const
    {
        return addPlugin(QStringLiteral("libsorvane.so"), fakePluginFile())
            && addPlugin(QStringLiteral("libquillon.so"), fakePluginFile());
    }
    // The meter's own plug-in in both slots: the built files under the slots' names, and
    // the plug-in's resource tree of the build.
    bool addBuiltPlugins() const
    {
        const QString instruments = resourceFolder() + QStringLiteral("/vantrelfs/instruments");
        return addPlugin(QStringLiteral("libsorvane.so"), builtFile("PlugIns/libsorvane.so"))
            && addPlugin(QStringLiteral("libquillon.so"), builtQuillonFile()) && QDir(instruments).removeRecursively()
            && QFile::link(builtFile("Resources/vantrelfs/instruments"), instruments);
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_cwd;
    bool m_valid = false;
};

// The test's handle on the fake plug-in of a slot; null when the slot holds another.
inline FakeInstrumentsControl* fakeInSlot(int slot)
{
    IInstruments* plugin = g_pInstruments[slot];
    auto* object = plugin ? dynamic_cast<QObject*>(plugin) : nullptr;
    return object ? qobject_cast<FakeInstrumentsControl*>(object) : nullptr;
}

// Gives the host its two parent widgets and loads the bundle's plug-ins into both
// slots; true when both slots then hold the fake plug-in.
inline bool loadFakePlugins(QWidget (&hostWidgets)[2])
{
    if (!g_Host.SetParentWidget(&hostWidgets[0], IOVHost::ParentInstrumentWidget)
        || !g_Host.SetParentWidget(&hostWidgets[1], IOVHost::ParentMenuWidget))
        return false;
    g_App->loadPlugins();
    return fakeInSlot(0) && fakeInSlot(1);
}

// Reads the settings and hands their folders and the last configuration to the
// application object, as the program's start does before it makes the main window.
inline void startSettings()
{
    initSettings();
    g_App->setTempConfigPath(g_Settings->getTempPath());
    g_App->setConfigRootPath(g_Settings->getConfigRootPath());
    g_App->setCurrentConfigPath(g_Settings->getLastConfigPath(), g_Settings->getLastIsHardware());
}

// Empties both slots and the application object's list of loaded plug-ins.
inline void emptyPluginSlots()
{
    for (int slot = 0; slot < PluginSlots::SlotCount; ++slot) {
        if (g_App && g_pInstruments[slot])
            g_App->RemoveInstruments(g_pInstruments[slot]);
        g_pInstruments[slot] = nullptr;
    }
}

// Answers every message box that opens while it lives with the given button, or with
// the one given for its title (QMessageBox::Escape: the Escape key), and records each
// box as "title|text". Other modal
// dialogs go to a handler when one is set, which answers true once it has dealt with
// the dialog.
class MessageBoxAnswers
{
public:
    using DialogHandler = std::function<bool(QWidget*)>;

    explicit MessageBoxAnswers(QMessageBox::StandardButton answer)
        : m_answer(answer)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { answerOpenBox(); });
        m_timer.start();
    }
    QStringList boxes() const { return m_boxes; }
    void answerTitle(const QString& title, QMessageBox::StandardButton answer) { m_titleAnswers.insert(title, answer); }
    // Called for each box before it is answered.
    void setBoxWatcher(std::function<void(QMessageBox*)> watcher) { m_boxWatcher = std::move(watcher); }
    void setDialogHandler(DialogHandler handler) { m_dialogHandler = std::move(handler); }

private:
    void answerOpenBox()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("answered").toBool())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            if (m_dialogHandler && m_dialogHandler(modal))
                modal->setProperty("answered", true);
            return;
        }
        box->setProperty("answered", true);
        m_boxes.append(box->windowTitle() + QLatin1Char('|') + box->text());
        if (m_boxWatcher)
            m_boxWatcher(box);
        const QMessageBox::StandardButton answer = m_titleAnswers.value(box->windowTitle(), m_answer);
        if (answer == QMessageBox::Escape) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        } else if (QAbstractButton* button = box->button(answer)) {
            button->click();
        }
        if (box->isVisible())
            box->close(); // a box without that answer, which the test did not expect, is closed, not left waiting
    }

    QMessageBox::StandardButton m_answer;
    QMap<QString, QMessageBox::StandardButton> m_titleAnswers;
    std::function<void(QMessageBox*)> m_boxWatcher;
    DialogHandler m_dialogHandler;
    QTimer m_timer;
    QStringList m_boxes;
};

} // namespace OvConfTest
