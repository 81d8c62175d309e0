#pragma once
// What every benchmark program with widgets needs before its application object.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <vector>

namespace BenchPlatform {

// The program's arguments with "-platform offscreen" added, unless QT_QPA_PLATFORM
// chooses a platform: widgets need one even without a display, and it is asked for on
// the command line Qt reads, not through the environment.
inline std::vector<char*> offscreenArguments(int argc, char** argv)
{
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    std::vector<char*> arguments(argv, argv + argc);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        arguments.push_back(platformOption);
        arguments.push_back(offscreen);
    }
    return arguments;
}

// Makes <folder>/fs/work the current folder, laid out like the meter's, so that what the
// benchmarked code saves never reaches the user's files.
inline bool enterWorkFolder(const QTemporaryDir& folder)
{
    const QString work = folder.path() + QStringLiteral("/fs/work");
    return folder.isValid() && QDir().mkpath(work) && QDir::setCurrent(work);
}

} // namespace BenchPlatform
