#pragma once

// The meter's volume for a configurator benchmark: "QOR-OV5" with its configuration
// folder and a global settings file of a real one's size in a temporary root, which is
// the only volume root while it lives.

#include "ovconf/ovconfglobals.h"
#include "ovconf/platform/volumeroots.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace OvConfBench {

struct MeterVolume
{
    MeterVolume()
    {
        QDir().mkpath(configfs());
        QFile file(configfs() + QStringLiteral("/global.xml"));
        file.open(QIODevice::WriteOnly);
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GlobalConfig>\n");
        for (int i = 0; i < 120; ++i)
            file.write("  <Setting" + QByteArray::number(i) + ">value</Setting" + QByteArray::number(i) + ">\n");
        file.write("  <FirmwareVersion>OV5_3.20</FirmwareVersion>\n</GlobalConfig>\n");
        file.close();
        VolumeRoots::setRoots(VolumeRoots::Roots{QStringList{root()}, false});
    }
    ~MeterVolume() { VolumeRoots::setRoots(VolumeRoots::Roots{}); }
    MeterVolume(const MeterVolume&) = delete;
    MeterVolume& operator=(const MeterVolume&) = delete;

    QString root() const { return dir.path() + QStringLiteral("/volumes"); }
    QString volume() const { return root() + QLatin1Char('/') + g_DeviceName; }
    QString configfs() const { return volume() + QStringLiteral("/configfs"); }
    QString away() const { return dir.path() + QStringLiteral("/away"); }

    QTemporaryDir dir;
};

} // namespace OvConfBench
