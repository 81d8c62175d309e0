// The menu sandbox: the plug-in's menu in a real window, on one demo page.
//
//     menu_sandbox [--portrait] PAGE
//
// It works in a temporary folder of its own and ends when the menu closes or the
// window is closed. What it prints is described in menusandboxhost.h.
#include "menusandboxhost.h"
#include "menusandboxpages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The meter's working folder is <folder>/fs/work, so that its relative paths stay
// inside; <folder>/configuration is the configuration root.
bool enterWorkFolder(const QTemporaryDir& folder)
{
    const QString work = folder.path() + QStringLiteral("/fs/work");
    return folder.isValid() && QDir().mkpath(work) && QDir().mkpath(folder.path() + QStringLiteral("/configuration")) &&
           QDir::setCurrent(work);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The meter's menu on one demo page."));
    parser.addHelpOption();
    const QCommandLineOption portrait(QStringLiteral("portrait"), QStringLiteral("480 x 800 instead of 800 x 480."));
    parser.addOption(portrait);
    parser.addPositionalArgument(QStringLiteral("page"), MenuSandboxPages::names().join(QStringLiteral(", ")));
    parser.process(application);
    const QStringList pages = parser.positionalArguments();
    if (pages.size() != 1 || !MenuSandboxPages::names().contains(pages.first())) {
        std::fprintf(stderr, "menu_sandbox: name one page of: %s\n",
                     qPrintable(MenuSandboxPages::names().join(QStringLiteral(", "))));
        return 2;
    }

    QTemporaryDir folder;
    const QString previousFolder = QDir::currentPath();
    if (!enterWorkFolder(folder)) {
        std::fprintf(stderr, "menu_sandbox: no temporary work folder\n");
        return 1;
    }
    int result = 1;
    {
        const bool isPortrait = parser.isSet(portrait);
        MenuSandboxHost host(isPortrait, folder.path() + QStringLiteral("/configuration"));
        const QString title = QStringLiteral("menu_sandbox %1 %2")
                                  .arg(pages.first(), isPortrait ? QStringLiteral("portrait") : QStringLiteral("landscape"));
        if (host.start(title)) {
            host.open(MenuSandboxPages::create(pages.first()));
            result = application.exec();
        } else {
            std::fprintf(stderr, "menu_sandbox: the plug-in did not start\n");
        }
    }
    QDir::setCurrent(previousFolder);
    return result;
}
