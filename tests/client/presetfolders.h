#pragma once

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QString>

// A configuration root laid out as the configurator's working folder: the preset
// folders of both orientations filled from the fixture presets, and "global.xml"
// with the screen rotation setting.
namespace PresetFolders {

inline QString fixture(const QString& name)
{
    return TestSupport::testData("client/") + name;
}

inline QString folder(const QString& root, bool horizontal)
{
    return root + (horizontal ? QStringLiteral("/ov5h/preset/") : QStringLiteral("/ov5v/preset/"));
}

// Copies a fixture preset into the folder as NAME.XML and answers its path.
inline QString install(const QString& root, bool horizontal, const QString& fixtureName, const QString& name)
{
    const QString target = folder(root, horizontal) + name + QStringLiteral(".XML");
    QDir().mkpath(folder(root, horizontal));
    QFile::remove(target);
    QFile::copy(fixture(fixtureName), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// ALPHA, BETA and OLD (a version conflict) for the horizontal screen, TALL for the
// vertical one.
inline void installAll(const QString& root)
{
    install(root, true, QStringLiteral("meter_horizontal.xml"), QStringLiteral("ALPHA"));
    install(root, true, QStringLiteral("meter_horizontal.xml"), QStringLiteral("BETA"));
    install(root, true, QStringLiteral("version_conflict.xml"), QStringLiteral("OLD"));
    install(root, false, QStringLiteral("meter_vertical.xml"), QStringLiteral("TALL"));
}

inline bool writeGlobalSettings(const QString& root, bool horizontal)
{
    const QByteArray text = QByteArrayLiteral("<GlobalConfig>\n\t<rotation>") + (horizontal ? "0" : "1") +
                            QByteArrayLiteral("</rotation>\n</GlobalConfig>\n");
    return TestSupport::writeFile(root + QStringLiteral("/global.xml"), text);
}

} // namespace PresetFolders
