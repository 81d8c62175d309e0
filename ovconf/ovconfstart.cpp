#include "ovconf/ovconfstart.h"

#include "ovconf/instancelock.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/modalmessage.h"
#include "ovconf/nofocusstyle.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/fontsubstitution.h"
#include "ovconf/platform/platformpaths.h"
#include "ovconf/settings.h"
#include "ovconf/translations.h"
#include "ovconf/windowplacement.h"

#include <QDebug>
#include <QGuiApplication>

#include <csignal>

// Outside any namespace, as the resource initialiser must be.
void registerOvConfResources()
{
    Q_INIT_RESOURCE(ovconf);
}

namespace {

// A working folder that another configurator holds, or whose lock file cannot be
// written, is left alone, after a message. A start without a working folder (the stored
// one was refused) touches no folder.
bool lockWorkingFolder(InstanceLock& lock, const QString& workingFolder)
{
    if (workingFolder.isEmpty())
        return true;
    const QLockFile::LockError error = lock.lock(workingFolder);
    if (error == QLockFile::NoError)
        return true;
    const QString folder = QDir::toNativeSeparators(workingFolder);
    if (error == QLockFile::LockFailedError)
        showModalMessage(QMessageBox::Warning, OvConfApp::tr("Pravik already running."),
                         OvConfApp::tr("Another Pravik is already running with the working folder %1. Please go on "
                                       "in its window; this one ends without changing anything.")
                             .arg(folder),
                         QMessageBox::Ok);
    else
        showModalMessage(QMessageBox::Warning, OvConfApp::tr("Warning"),
                         OvConfApp::tr("The lock file %1 beside the working folder can't be written, so the Pravik "
                                       "can't make sure that no other one uses the folder. It ends without changing "
                                       "anything; please make the folder writable.")
                             .arg(QDir::toNativeSeparators(InstanceLock::lockFilePath(workingFolder))),
                         QMessageBox::Ok);
    return false;
}

// A stored working folder that was left alone is said once, before anything else.
void tellOfWorkingFolderLeftAlone()
{
    const QString notice = g_Settings->takeWorkingFolderNotice();
    if (!notice.isEmpty())
        showModalMessage(QMessageBox::Warning, OvConfApp::tr("Working folder left alone"), notice, QMessageBox::Ok);
}

// A stored rectangle that would put the window's corner off every screen is ignored:
// the window stays where it opened.
void placeWindow(QWidget& window, const QRect& stored)
{
    const QPoint position = windowPlacement(stored, window.rect(), window.geometry(), window.frameGeometry());
    if (!QGuiApplication::screenAt(position)) {
        qDebug() << "The stored window rectangle" << stored << "lies off every screen; it is ignored";
        return;
    }
    window.move(position);
}

} // namespace

std::unique_ptr<MainOvConfWindow> startConfigurator(OvConfApp& app)
{
    // A write to a display connection that broke fails instead of ending the program:
    // Qt then ends it through exit(), which frees what a quit frees.
    std::signal(SIGPIPE, SIG_IGN);
    appTitle = QStringLiteral("Pravik PK2 - 3.50");
    QCoreApplication::setOrganizationName(QStringLiteral("QOR"));
    QCoreApplication::setApplicationName(QStringLiteral("Pravik PK2 - 1.0"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("QOR"));
    initSettings();
    installFontSubstitutes(PlatformPaths::fontFolder());
    installTranslators(languageFolder(g_Settings->getLanguage()));
    g_bFullScreenMode = g_Settings->isFullScreen();
    app.setTempConfigPath(g_Settings->getTempPath());
    tellOfWorkingFolderLeftAlone();
    // The lock file lies beside the working folder: its parent must be there first.
    if (!app.getTempConfigPath().isEmpty())
        makeWorkingFolder(app.getTempConfigPath());
    auto lock = std::make_unique<InstanceLock>();
    if (!lockWorkingFolder(*lock, app.getTempConfigPath()))
        return nullptr;
    app.setConfigRootPath(g_Settings->getConfigRootPath());
    app.setCurrentConfigPath(g_Settings->getLastConfigPath(), g_Settings->getLastIsHardware());
    bool storedRectValid = false;
    const QRect storedRect = g_Settings->getWindowRect(&storedRectValid);

    auto window = std::make_unique<MainOvConfWindow>();
    window->keepWorkingFolderLock(std::move(lock));
    app.setMainWindow(window.get());
    QApplication::setStyle(new NoFocusStyle(window.get()));
    window->setPresetTab();
    if (g_bFullScreenMode) {
        window->showFullScreen();
    } else {
        window->show();
        if (storedRectValid)
            placeWindow(*window, storedRect);
    }
    app.LoadPreset(app.getLastLoadedPreset());
    return window;
}
