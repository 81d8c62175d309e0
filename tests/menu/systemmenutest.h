#pragma once

#include "installeddevice.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "datamodel/stringattribute.h"
#include "menu/menupageregistry.h"
#include "menubase/menupages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

// What the tests of the system page and its sub-pages share: the real page makers with
// the global settings put back afterwards, and a device root with stub tools.
namespace SystemMenuTest {

// Registers the real pages; puts back every global setting, the logging
// identification and the makers when it goes.
struct SettingsScope
{
    SettingsScope()
    {
        for (Attribute* attribute : g_globalConfig->getAttributes())
            saved.insert(attribute, attribute->getAsString());
        deviceName = g_globalConfig->getDeviceName();
        password = g_globalConfig->getLoggingPasswordAttribute()->getValue();
        MenuPages::clear();
        registerMenuPages();
    }
    ~SettingsScope()
    {
        MenuPages::clear();
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            it.key()->initByString(it.value());
        g_globalConfig->getDeviceNameAttribute()->setValue(deviceName);
        g_globalConfig->getLoggingPasswordAttribute()->setValue(password);
    }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

    QHash<Attribute*, QString> saved;
    QString deviceName;
    QString password;
};

// A scripted device whose root holds stub "ifconfig" and "route" programs, which print
// what the test gives them, and "etc/resolv.conf".
class StubRoot
{
public:
    StubRoot() { device.device.setDeviceRoot(folder.path()); }

    // A program under the folder ("sbin", "usr/bin", ...) that prints the output and
    // ends with the status.
    bool addProgram(const QString& folderName, const QString& name, const QByteArray& output, int status = 0)
    {
        const QString dir = folder.path() + QLatin1Char('/') + folderName;
        if (!QDir().mkpath(dir))
            return false;
        const QString path = dir + QLatin1Char('/') + name;
        if (!TestSupport::writeFile(path + QStringLiteral(".out"), output))
            return false;
        const QByteArray script = "#!/bin/sh\ncat \"$0.out\"\nexit " + QByteArray::number(status) + "\n";
        return TestSupport::writeFile(path, script)
               && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool setResolvConf(const QByteArray& text)
    {
        return QDir().mkpath(folder.path() + QStringLiteral("/etc"))
               && TestSupport::writeFile(folder.path() + QStringLiteral("/etc/resolv.conf"), text);
    }
    ScriptedHardwareDevice& scripted() { return device.device; }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
    InstalledDevice device;
};

} // namespace SystemMenuTest
