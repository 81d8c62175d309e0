#pragma once

#include <QString>

// The installed device's own programs: they are taken below its root only, never
// from the host's search path, so that nothing of the host runs.
class DeviceRootPrograms
{
public:
    // The device's root as an absolute existing folder; empty without one.
    static QString rootFolder();
    // The executable file of that name in the root's "bin", "sbin", "usr/bin" or
    // "usr/sbin", in this order; empty without a root or without the program.
    static QString find(const QString& name);
};
