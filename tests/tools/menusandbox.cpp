// The menu sandbox: the plug-in's menu in a real window, on one demo page, or the
// plug-in's instrument view on one instrument screen made in code.
//
//     menu_sandbox [--portrait] PAGE
//     menu_sandbox [--portrait] --screen SCREEN
//
// It works in a temporary folder of its own and ends when the menu closes, the window
// is closed or it is sent SIGTERM. What it prints is described in menusandboxhost.h.
#include "menusandboxhost.h"
#include "menusandboxpages.h"
#include "menusandboxscreens.h"
#include "treecopy.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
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
bool enterWorkFolder(const QTemporaryDir& folder, bool withResources)
{
    const QString meter = folder.path() + QStringLiteral("/fs");
    return folder.isValid() && QDir().mkpath(meter + QStringLiteral("/work")) &&
           QDir().mkpath(folder.path() + QStringLiteral("/configuration")) &&
           (!withResources || copyTree(QStringLiteral(QUILLON_RESOURCE_DIR "/vantrelfs"), meter)) &&
           QDir::setCurrent(meter + QStringLiteral("/work"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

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
    parser.addPositionalArgument(QStringLiteral("page"), MenuSandboxPages::names().join(QStringLiteral(", ")));
    parser.process(application);
    const QStringList pages = parser.positionalArguments();
    const bool isScreen = parser.isSet(screenOption);
    const QString screen = parser.value(screenOption);
    if (isScreen && (!pages.isEmpty() || !MenuSandboxScreens::names().contains(screen))) {
        std::fprintf(stderr, "menu_sandbox: name one screen of: %s, and no page\n",
                     qPrintable(MenuSandboxScreens::names().join(QStringLiteral(", "))));
        return 2;
    }
    if (!isScreen && (pages.size() != 1 || !MenuSandboxPages::names().contains(pages.first()))) {
        std::fprintf(stderr, "menu_sandbox: name one page of: %s\n",
                     qPrintable(MenuSandboxPages::names().join(QStringLiteral(", "))));
        return 2;
    }
    quitOnTerminate(application);

    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    if (!enterWorkFolder(folder, isScreen)) {
        std::fprintf(stderr, "menu_sandbox: no temporary work folder\n");
        return 1;
    }
    int result = 1;
    {
        const bool isPortrait = parser.isSet(portrait);
        MenuSandboxHost host(isPortrait, folder.path() + QStringLiteral("/configuration"),
                             isScreen ? IOVHost::ParentInstrumentWidget : IOVHost::ParentMenuWidget);
        const QString title = QStringLiteral("menu_sandbox %1 %2")
                                  .arg(isScreen ? screen : pages.first(),
                                       isPortrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
        if (host.start(title)) {
            if (isScreen)
                host.showScreen(screen);
            else
                host.open(MenuSandboxPages::create(pages.first()));
            result = application.exec();
        } else {
            std::fprintf(stderr, "menu_sandbox: the plug-in did not start\n");
        }
    }
    QDir::setCurrent(previousFolder);
    return result;
}
