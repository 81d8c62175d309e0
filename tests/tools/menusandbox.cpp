// The menu sandbox: the plug-in's menu in a real window, on one demo page, or the
// plug-in's instrument view on one instrument screen made in code.
//
//     menu_sandbox [--portrait] [--config FOLDER] [--help-files FOLDER] [--device-root FOLDER]
//                  [--usb-stick FOLDER] [--labels] PAGE
//     menu_sandbox [--portrait] --config FOLDER [--preset NAME] edit:GROUP/INSTRUMENT
//     menu_sandbox [--portrait] --screen SCREEN
//
//     menu_sandbox [--portrait] [options as above] --commands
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
// With --commands it serves one page or screen after the other, each with the options
// given, as the commands on its standard input, one a line, ask:
//   page PAGE      shows the page, or the screen, as the command line would, on a
//   screen SCREEN  fresh plug-in in a new temporary folder; its lines go to
//                  <output>/<name>-<orientation>.log (--output), its errors to .stderr,
//                  and "ended" follows them once it has ended
// A page ends when its menu closes, on SIGTERM, which then ends only the page, or when
// the next command comes. The process-wide settings are put back before each page, so
// that each starts as in a process of its own. The sandbox ends with status 0 at the
// end of its input or on SIGTERM between pages, and with status 2 and a message on a
// command for a page or screen it does not know, which goes to that page's .stderr.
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

#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "hardware/hardwaredevice.h"
#include "hardware/hardwaresimulated.h"
#include "utility/fastxml.h"
#include "view/fakescreenshot.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <poll.h>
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
// plug-in still shuts down in order. The signal's byte is taken, so that a later one
// counts anew.
void quitOnTerminate(QApplication& application)
{
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, s_terminatePipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(s_terminatePipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t taken = read(s_terminatePipe[0], &byte, 1);
        QApplication::quit();
    });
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

// The options of the command line that hold for every page the sandbox shows; folders
// absolute, so that they stay valid in the work folder.
struct Options
{
    bool portrait = false;
    bool labels = false;
    QString configuration;
    QString preset;
    QString helpFiles;
    QString deviceRoot;
    QString usbStick;
};

const QString EditPrefix = QStringLiteral("edit:");
const QString GroupPrefix = QStringLiteral("group:");

// GROUP and INSTRUMENT of "edit:GROUP/INSTRUMENT"; empty for any other page.
QStringList editedInstrument(const QString& page)
{
    const QStringList edited =
        page.startsWith(EditPrefix) ? page.mid(EditPrefix.size()).split(QLatin1Char('/')) : QStringList();
    return edited.size() == 2 ? edited : QStringList();
}

// Whether the sandbox can show that page or screen; says which it can when not.
bool isKnown(const QString& page, bool isScreen)
{
    if (isScreen && !MenuSandboxScreens::names().contains(page)) {
        std::fprintf(stderr, "menu_sandbox: name one screen of: %s, and no page\n",
                     qPrintable(MenuSandboxScreens::names().join(QStringLiteral(", "))));
        return false;
    }
    if (!isScreen && editedInstrument(page).isEmpty() && !page.startsWith(GroupPrefix)
        && !MenuSandboxPages::names().contains(page)) {
        std::fprintf(stderr, "menu_sandbox: name one page of: %s\n",
                     qPrintable(MenuSandboxPages::names().join(QStringLiteral(", "))));
        return false;
    }
    return true;
}

// The window's name of the page or screen, which names its files too: an instrument's
// page goes by "edit-GROUP", a group's by "group-GROUP".
QString nameOf(const QString& page, bool isScreen)
{
    const QStringList edited = editedInstrument(page);
    if (!isScreen && !edited.isEmpty())
        return QStringLiteral("edit-") + edited.first();
    if (!isScreen && page.startsWith(GroupPrefix))
        return QStringLiteral("group-") + page.mid(GroupPrefix.size());
    return page;
}

// Shows the known page or screen in a window of its own, on a fresh plug-in in a new
// temporary folder, until the menu closes, the window is closed or the event loop is
// told to end; the status to end with. beforeStart runs in the new work folder, just
// before the plug-in starts.
int show(QApplication& application, const Options& options, const QString& page, bool isScreen,
         const std::function<void()>& beforeStart = {})
{
    const QStringList edited = editedInstrument(page);
    const bool isEdit = !isScreen && !edited.isEmpty();
    const bool isGroup = !isScreen && page.startsWith(GroupPrefix);
    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    // An instrument's page, and a page over a configuration's preset, need the meter's
    // scales and its instruments' icons.
    if (!enterWorkFolder(folder, isScreen || isEdit || !options.configuration.isEmpty(), options.configuration)) {
        std::fprintf(stderr, "menu_sandbox: no temporary work folder\n");
        return 1;
    }
    const QString helpFolder = folder.path() + QStringLiteral("/fs/language/en/help");
    if (!options.helpFiles.isEmpty() && !(QDir().mkpath(helpFolder) && copyTree(options.helpFiles, helpFolder))) {
        std::fprintf(stderr, "menu_sandbox: no help folder %s\n", qPrintable(options.helpFiles));
        QDir::setCurrent(previousFolder);
        return 2;
    }
    if (!options.usbStick.isEmpty() && !copyTree(options.usbStick, getUsbStickMountPath())) {
        std::fprintf(stderr, "menu_sandbox: no USB stick from %s\n", qPrintable(options.usbStick));
        QDir::setCurrent(previousFolder);
        return 2;
    }
    if (beforeStart)
        beforeStart();
    ScriptedHardwareDevice device;
    if (!options.deviceRoot.isEmpty()) {
        device.setDeviceRoot(options.deviceRoot);
        HardwareDevice::install(&device);
    }
    int result = 1;
    {
        MenuSandboxHost host(options.portrait, folder.path() + QStringLiteral("/configuration"),
                             isScreen ? IOVHost::ParentInstrumentWidget : IOVHost::ParentMenuWidget);
        const QString title =
            QStringLiteral("menu_sandbox %1 %2")
                .arg(nameOf(page, isScreen),
                     options.portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
        if (options.labels)
            host.describeLabels();
        host.setFrameDelay(qEnvironmentVariableIntValue("MENU_SANDBOX_FRAME_DELAY_MS"));
        if (host.start(title) && (options.preset.isEmpty() || host.loadPreset(options.preset))) {
            if (!options.configuration.isEmpty()) {
                std::printf("preset %s\n", qPrintable(g_configManager.getPresetName()));
                std::fflush(stdout);
            }
            if (isScreen)
                host.showScreen(page);
            else if (!isEdit && !isGroup)
                host.open(MenuSandboxPages::create(page));
            if ((isEdit && !host.openInstrumentEdit(edited.first(), edited.last()))
                || (isGroup && !host.openAudioGroup(page.mid(GroupPrefix.size()))))
                std::fprintf(stderr, "menu_sandbox: no page for %s\n", qPrintable(page));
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

// The process-wide settings as a new process has them, taken before the first page and
// put back before each later one: the plug-in keeps them from one start to the next,
// and pages change them (the colour scheme, the menu lock, the debug mode, the SDI
// variant, the control bars). The settings go through the form of their file. Taken
// in the first page's work folder, as the plug-in's first start would take them: the
// tables they choose from, built once, read the scales there.
class ProcessSettings
{
public:
    ProcessSettings()
        : m_settings(xmlCreateRoot(QStringLiteral("GlobalConfig")))
    {
        setlocale(LC_NUMERIC, "C");
        initDefines();
        if (g_globalConfig->getAttributes().isEmpty())
            g_globalConfig->init(false);
        g_globalConfig->save(m_settings.get());
    }

    void restore() const
    {
        g_globalConfig->load(m_settings.get());
        UnRegisterScreenshot();
        g_configManager.setPresetName(QString());
        g_isModalDialog = false;
        OvLibMode::g_nextPresetScreenRotation = -1;
    }

private:
    std::unique_ptr<XmlNode> m_settings;
};

// Sends what the sandbox prints from now on to FILE; false when it cannot be written.
bool printTo(FILE* stream, const QString& file)
{
    std::fflush(stream);
    return std::freopen(QFile::encodeName(file).constData(), "w", stream) != nullptr;
}

// Reads a line of the standard input without a buffer of its own, so that a line not
// yet read stays for the notifier to see; false at the end of the input or once the
// sandbox is sent SIGTERM, which no event loop takes between pages.
bool readCommand(QString& line)
{
    QByteArray bytes;
    char byte = 0;
    pollfd inputs[] = {{STDIN_FILENO, POLLIN, 0}, {s_terminatePipe[0], POLLIN, 0}};
    for (;;) {
        inputs[0].revents = inputs[1].revents = 0;
        if (poll(inputs, s_terminatePipe[0] < 0 ? 1 : 2, -1) < 0 && errno != EINTR)
            return false;
        if (inputs[1].revents != 0)
            return false;
        if (inputs[0].revents == 0)
            continue;
        if (read(STDIN_FILENO, &byte, 1) != 1)
            break;
        if (byte == '\n') {
            line = QString::fromLocal8Bit(bytes).trimmed();
            return true;
        }
        bytes.append(byte);
    }
    line = QString::fromLocal8Bit(bytes).trimmed();
    return !bytes.isEmpty();
}

// Serves the commands of the standard input (see the top of this file) until its end.
int serve(QApplication& application, const Options& options, const QString& output)
{
    // Input that comes while a page is shown ends it: the command is read after.
    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &application);
    QObject::connect(commands, &QSocketNotifier::activated, &application, [commands] {
        commands->setEnabled(false);
        QApplication::quit();
    });
    commands->setEnabled(false);
    std::unique_ptr<ProcessSettings> settings;
    const auto newProcessSettings = [&settings] {
        if (settings)
            settings->restore();
        else
            settings = std::make_unique<ProcessSettings>();
    };
    QString line;
    while (readCommand(line)) {
        if (line.isEmpty())
            continue;
        const bool isScreen = line.startsWith(QLatin1String("screen "));
        const QString page = line.section(QLatin1Char(' '), 1);
        const QString name = QStringLiteral("%1/%2-%3")
                                 .arg(output, nameOf(page, isScreen),
                                      options.portrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
        // A known command's output goes to the page's files, a refusal of its name too.
        const bool isCommand = isScreen || line.startsWith(QLatin1String("page "));
        if (isCommand
            && (!printTo(stdout, name + QStringLiteral(".log")) || !printTo(stderr, name + QStringLiteral(".stderr"))))
            return 1;
        if (!isCommand || !isKnown(page, isScreen)) {
            std::fprintf(stderr, "menu_sandbox: no page or screen for the command \"%s\"\n", qPrintable(line));
            return 2;
        }
        commands->setEnabled(true);
        const int result = show(application, options, page, isScreen, newProcessSettings);
        commands->setEnabled(false);
        if (result != 0)
            return result;
        std::printf("ended\n");
        std::fflush(stdout);
    }
    return 0;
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
    const QCommandLineOption commandsOption(
        QStringLiteral("commands"), QStringLiteral("Show the pages and screens the standard input names, one after the other."));
    parser.addOption(commandsOption);
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QStringLiteral("With --commands: the folder of each page's output, <name>-<orientation>.log and .stderr."),
        QStringLiteral("folder"), QStringLiteral("."));
    parser.addOption(outputOption);
    parser.addPositionalArgument(QStringLiteral("page"), MenuSandboxPages::names().join(QStringLiteral(", ")) +
                                                             QStringLiteral(", edit:GROUP/INSTRUMENT"));
    parser.process(application);
    const QStringList pages = parser.positionalArguments();
    const bool serving = parser.isSet(commandsOption);
    const bool isScreen = parser.isSet(screenOption);
    const QString page = isScreen ? parser.value(screenOption) : pages.value(0);
    if (serving && (isScreen || !pages.isEmpty())) {
        std::fprintf(stderr, "menu_sandbox: with --commands its commands name the pages and screens\n");
        return 2;
    }
    // Names beside a screen, or none or several for a page, name nothing known.
    if (!serving && !isKnown(pages.size() == (isScreen ? 0 : 1) ? page : QString(), isScreen))
        return 2;
    Options options;
    options.portrait = parser.isSet(portrait);
    options.labels = parser.isSet(labelsOption);
    options.preset = parser.value(presetOption).toUpper();
    if (parser.isSet(configOption)) {
        options.configuration = QFileInfo(parser.value(configOption)).absoluteFilePath();
        if (!QFileInfo(options.configuration).isDir()) {
            std::fprintf(stderr, "menu_sandbox: no configuration folder %s\n", qPrintable(parser.value(configOption)));
            return 2;
        }
    }
    if (parser.isSet(helpFilesOption))
        options.helpFiles = QFileInfo(parser.value(helpFilesOption)).absoluteFilePath();
    if (parser.isSet(deviceRootOption))
        options.deviceRoot = QFileInfo(parser.value(deviceRootOption)).absoluteFilePath();
    if (parser.isSet(usbStickOption))
        options.usbStick = QFileInfo(parser.value(usbStickOption)).absoluteFilePath();
    for (const QString& given : {options.deviceRoot, options.usbStick}) {
        if (!given.isEmpty() && !QFileInfo(given).isDir()) {
            std::fprintf(stderr, "menu_sandbox: no folder %s\n", qPrintable(given));
            return 2;
        }
    }
    quitOnTerminate(application);
    if (serving)
        return serve(application, options, QFileInfo(parser.value(outputOption)).absoluteFilePath());
    return show(application, options, page, isScreen);
}
