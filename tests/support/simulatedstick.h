#pragma once

#include <QByteArray>
#include <QStringList>

// The simulated USB stick: the stick folder in the working folder, filled by a test.
class SimulatedStick
{
public:
    // Creates the folder with empty files of those names; false when one cannot be written.
    static bool create(const QStringList& names);
    // An empty file on the stick whose name is the raw bytes, so that names the
    // file-system encoding cannot carry reach the listing too.
    static bool addRawFile(const QByteArray& name);
};
