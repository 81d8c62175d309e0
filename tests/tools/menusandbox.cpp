// The menu sandbox: the plug-in's menu in a real window, on one demo page, or the
// plug-in's instrument view on one instrument screen made in code.
//
//     menu_sandbox [--portrait] [--config FOLDER] [--help-files FOLDER] [--device-root FOLDER]
//                  [--usb-stick FOLDER] [--labels] PAGE
//     menu_sandbox [--portrait] --config FOLDER [--preset NAME] edit:GROUP/INSTRUMENT
//     menu_sandbox [--portrait] --screen SCREEN
//
// It works in a temporary folder of its own and ends when the menu closes, the window
// is closed or it is sent SIGTERM. With --config the plug-in starts on a copy of that
// configuration (global.xml and the orientation folders) and the sandbox first prints
// "preset <name>", the preset it started on. "edit:GROUP/INSTRUMENT" opens the page of
// that instrument (its class name) of that group of the preset, as the configurator's
// instrument editor opens it; --preset first loads another preset of the
// configuration. --help-files makes a copy of that folder the meter's English help
// folder. --device-root runs the plug-in on a scripted device whose root is that folder,
// so that the device's own programs are taken from there (reboots are only recorded);
// --usb-stick makes a copy of that folder the simulated USB stick. What it prints then is
// described in menusandboxhost.h; --labels adds the menu's text labels to that.
// MENU_SANDBOX_FRAME_DELAY_MS in the environment holds up every paint of the window by
// that many milliseconds, so that a walk can be tried with frames as slow as a busy
// machine's; MENU_SANDBOX_DOUBLE_CLICK_INTERVAL_MS sets the window system's double-click
// interval, within which a second press is a double click, which the sandbox does not
// forward, so that a driver that knows it need not leave the desktop's 400 ms between
// its presses.
#include "menusandboxhost.h"
#include "menusandboxpages.h"
#include "menusandboxscreens.h"
#include "scriptedhardwaredevice.h"
#include "testpaths.h"
#include "treecopy.h"

#include "config/configmanager.h"
#include "hardware/hardwaredevice.h"
#include "hardware/hardwaresimulated.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int s_terminatePipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(s_terminatePipe[1], &byte, 1);
}

// SIGTERM ends the event loop, so that a driver stops an instrument screen and the
// plug-in still shuts down in order.
void quitOnTerminate(QApplication& application)
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, s_terminatePipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(s_terminatePipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, &QApplication::quit);
    std::signal(SIGTERM, onTerminate);
}

// The meter's working folder is <folder>/fs/work, so that its relative paths stay
// inside; <folder>/configuration is the configuration root. An instrument screen also
// needs the meter's resource tree (scales, images, fonts) beside the working folder: a
// copy, so that nothing the plug-in writes reaches the build's.
// A configuration given is copied into the configuration root.
bool enterWorkFolder(const QTemporaryDir& folder, bool withResources, const QString& configuration)
{
    const QString meter = folder.path() + QStringLiteral("/fs");
    const QString root = folder.path() + QStringLiteral("/configuration");
    return folder.isValid() && QDir().mkpath(meter + QStringLiteral("/work")) && QDir().mkpath(root) &&
           (configuration.isEmpty() || copyTree(configuration, root)) &&
           (!withResources || copyTree(TestSupport::buildPath("Resources/vantrelfs"), meter)) &&
           QDir::setCurrent(meter + QStringLiteral("/work"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (const int interval = qEnvironmentVariableIntValue("MENU_SANDBOX_DOUBLE_CLICK_INTERVAL_MS"); interval > 0)
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The meter's menu on one demo page, or its instrument view on one screen."));
    parser.addHelpOption();
    const QCommandLineOption portrait(QStringLiteral("portrait"), QStringLiteral("Upright: 480 x 800 instead of 800 x 480, a screen 272 x 480 instead of 480 x 272."));
    parser.addOption(portrait);
    const QCommandLineOption screenOption(
        QStringLiteral("screen"),
        QStringLiteral("The instrument screen instead of a page: %1.").arg(MenuSandboxScreens::names().join(", ")),
        QStringLiteral("name"));
    parser.addOption(screenOption);
    const QCommandLineOption configOption(
        QStringLiteral("config"),
        QStringLiteral("Start the plug-in on a copy of this configuration folder instead of an empty one."),
        QStringLiteral("folder"));
    parser.addOption(configOption);
    const QCommandLineOption presetOption(
        QStringLiteral("preset"), QStringLiteral("Load this preset of the configuration after the start."),
        QStringLiteral("name"));
    parser.addOption(presetOption);
    const QCommandLineOption helpFilesOption(
        QStringLiteral("help-files"), QStringLiteral("Use a copy of this folder as the meter's English help folder."),
        QStringLiteral("folder"));
    parser.addOption(helpFilesOption);
    const QCommandLineOption deviceRootOption(
        QStringLiteral("device-root"),
        QStringLiteral("Run on a scripted device whose root of the meter's file system is this folder."),
        QStringLiteral("folder"));
    parser.addOption(deviceRootOption);
    const QCommandLineOption usbStickOption(
        QStringLiteral("usb-stick"), QStringLiteral("Use a copy of this folder as the simulated USB stick."),
        QStringLiteral("folder"));
    parser.addOption(usbStickOption);
    const QCommandLineOption labelsOption(QStringLiteral("labels"),
                                          QStringLiteral("Describe the menu's text labels in its pictures too."));
    parser.addOption(labelsOption);
    parser.addPositionalArgument(QStringLiteral("page"), MenuSandboxPages::names().join(QStringLiteral(", ")) +
                                                             QStringLiteral(", edit:GROUP/INSTRUMENT"));
    parser.process(application);
    const QStringList pages = parser.positionalArguments();
    const bool isScreen = parser.isSet(screenOption);
    const QString screen = parser.value(screenOption);
    if (isScreen && (!pages.isEmpty() || !MenuSandboxScreens::names().contains(screen))) {
        std::fprintf(stderr, "menu_sandbox: name one screen of: %s, and no page\n",
                     qPrintable(MenuSandboxScreens::names().join(QStringLiteral(", "))));
        return 2;
    }
    const QString editPrefix = QStringLiteral("edit:");
    const QStringList edited = pages.size() == 1 && pages.first().startsWith(editPrefix)
                                   ? pages.first().mid(editPrefix.size()).split(QLatin1Char('/'))
                                   : QStringList();
    const bool isEdit = edited.size() == 2;
    const QString groupPrefix = QStringLiteral("group:");
    const bool isGroup = pages.size() == 1 && pages.first().startsWith(groupPrefix);
    if (!isScreen && !isEdit && !isGroup && (pages.size() != 1 || !MenuSandboxPages::names().contains(pages.first()))) {
        std::fprintf(stderr, "menu_sandbox: name one page of: %s\n",
                     qPrintable(MenuSandboxPages::names().join(QStringLiteral(", "))));
        return 2;
    }
    const QString configuration = parser.value(configOption);
    if (parser.isSet(configOption) && !QFileInfo(configuration).isDir()) {
        std::fprintf(stderr, "menu_sandbox: no configuration folder %s\n", qPrintable(configuration));
        return 2;
    }
    const QString helpFiles =
        parser.isSet(helpFilesOption) ? QFileInfo(parser.value(helpFilesOption)).absoluteFilePath() : QString();
    const QString deviceRoot =
        parser.isSet(deviceRootOption) ? QFileInfo(parser.value(deviceRootOption)).absoluteFilePath() : QString();
    const QString usbStick =
        parser.isSet(usbStickOption) ? QFileInfo(parser.value(usbStickOption)).absoluteFilePath() : QString();
    for (const QString& given : {deviceRoot, usbStick}) {
        if (!given.isEmpty() && !QFileInfo(given).isDir()) {
            std::fprintf(stderr, "menu_sandbox: no folder %s\n", qPrintable(given));
            return 2;
        }
    }
    quitOnTerminate(application);

    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    // Relative to where the sandbox was started. An instrument's page, and a page over a
    // configuration's preset, need the meter's scales and its instruments' icons.
    if (!enterWorkFolder(folder, isScreen || isEdit || !configuration.isEmpty(), configuration.isEmpty() ? QString() : QFileInfo(configuration).absoluteFilePath())) {
        std::fprintf(stderr, "menu_sandbox: no temporary work folder\n");
        return 1;
    }
    const QString helpFolder = folder.path() + QStringLiteral("/fs/language/en/help");
    if (!helpFiles.isEmpty() && !(QDir().mkpath(helpFolder) && copyTree(helpFiles, helpFolder))) {
        std::fprintf(stderr, "menu_sandbox: no help folder %s\n", qPrintable(helpFiles));
        QDir::setCurrent(previousFolder);
        return 2;
    }
    if (!usbStick.isEmpty() && !copyTree(usbStick, getUsbStickMountPath())) {
        std::fprintf(stderr, "menu_sandbox: no USB stick from %s\n", qPrintable(usbStick));
        QDir::setCurrent(previousFolder);
        return 2;
    }
    ScriptedHardwareDevice device;
    if (!deviceRoot.isEmpty()) {
        device.setDeviceRoot(deviceRoot);
        HardwareDevice::install(&device);
    }
    int result = 1;
    {
        const bool isPortrait = parser.isSet(portrait);
        MenuSandboxHost host(isPortrait, folder.path() + QStringLiteral("/configuration"),
                             isScreen ? IOVHost::ParentInstrumentWidget : IOVHost::ParentMenuWidget);
        // An instrument's page goes by "edit-GROUP", a name that files can take.
        const QString name = isScreen ? screen
                             : isEdit ? QStringLiteral("edit-") + edited.first()
                             : isGroup ? QStringLiteral("group-") + pages.first().mid(groupPrefix.size())
                                       : pages.first();
        const QString title = QStringLiteral("menu_sandbox %1 %2")
                                  .arg(name,
                                       isPortrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
        const QString preset = parser.value(presetOption).toUpper();
        if (parser.isSet(labelsOption))
            host.describeLabels();
        host.setFrameDelay(qEnvironmentVariableIntValue("MENU_SANDBOX_FRAME_DELAY_MS"));
        if (host.start(title) && (preset.isEmpty() || host.loadPreset(preset))) {
            if (!configuration.isEmpty()) {
                std::printf("preset %s\n", qPrintable(g_configManager.getPresetName()));
                std::fflush(stdout);
            }
            if (isScreen)
                host.showScreen(screen);
            else if (!isEdit && !isGroup)
                host.open(MenuSandboxPages::create(pages.first()));
            if ((isEdit && !host.openInstrumentEdit(edited.first(), edited.last()))
                || (isGroup && !host.openAudioGroup(pages.first().mid(groupPrefix.size()))))
                std::fprintf(stderr, "menu_sandbox: no page for %s\n", qPrintable(pages.first()));
            else
                result = application.exec();
        } else {
            std::fprintf(stderr, "menu_sandbox: the plug-in did not start\n");
        }
    }
    HardwareDevice::install(nullptr);
    QDir::setCurrent(previousFolder);
    return result;
}
