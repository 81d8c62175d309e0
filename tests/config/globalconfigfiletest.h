#pragma once

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "hardware/bootenvironment.h"
#include "scriptedhardwaredevice.h"
#include "testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstring>

namespace GlobalConfigFileTest {

// The settings that take part in the export, and those an import takes over.
// A fixture of the settings-file tests.
inline QString settingsFixture(const QString& name)
{
    return TestSupport::testData("config/global/") + name;
}

// One setting's line as the settings file writes it.
inline QString settingsLine(const QString& key, const QString& text)
{
    return QStringLiteral("\t<%1>%2</%1>").arg(key, text);
}

inline QStringList exportedKeys()
{
    return {"TimeFormat", "Demo", "OutputRouting", "ExternalDataSource", "LoudnessStandardInfoEnabled",
            "UnitsEnabled", "OverHoldTime", "DecimalDigits", "OverResolution", "OverSamples", "OverSensitivity",
            "ControlbarMode", "GroupTitleMode", "SyncRef", "MenuLockPin", "MenuLockCustomPin", "StartupPreset",
            "DisplayBrightness", "Touch", "Language", "ipaddr", "StuderIpAddr", "netmask", "nameserver", "gateway",
            "dhcp", "AppVgaStandard", "AppSerialNumber", "AppIsSmart", "MouseAcceleration",
            "MouseAccelerationLimit", "StuderStream", "StuderPort", "AppIsOvq6"};
}

inline QStringList importedKeys()
{
    QStringList keys = exportedKeys();
    keys.removeAll("AppSerialNumber");
    keys.removeAll("AppIsSmart");
    keys.removeAll("AppIsOvq6");
    return keys;
}

// One stored boot-environment copy: CRC (machine order), flag and the entries.
// Installs a scripted device whose boot environment holds the given pairs (or no
// storage at all), and forgets the process-wide store before and after, so every
// case loads its own.
class ScriptedEnvironment
{
public:
    explicit ScriptedEnvironment(const QStringList& pairs, bool withStorage = true)
    {
        envRelease();
        if (withStorage) {
            QByteArray entries;
            for (const QString& pair : pairs)
                entries += pair.toUtf8() + '\0';
            entries += '\0';
            if (pairs.isEmpty())
                entries = QByteArray(2, '\0');
            m_device.setBootEnvironmentStorage(ScriptedHardwareDevice::bootEnvironmentCopy(entries, 1) + ScriptedHardwareDevice::bootEnvironmentCopy(entries, 1));
        }
        m_previous = HardwareDevice::install(&m_device);
    }
    ~ScriptedEnvironment()
    {
        envRelease();
        HardwareDevice::install(m_previous);
    }
    ScriptedEnvironment(const ScriptedEnvironment&) = delete;
    ScriptedEnvironment& operator=(const ScriptedEnvironment&) = delete;

    ScriptedHardwareDevice& device() { return m_device; }

    // The loaded store's value, or a null text when the key is absent.
    static QString value(const char* key)
    {
        const char* text = envGet(key);
        return text ? QString::fromUtf8(text) : QString();
    }

private:
    ScriptedHardwareDevice m_device;
    HardwareDevice* m_previous = nullptr;
};

// Sets or removes an environment variable for one case and puts back what was there.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, bool set, const QByteArray& value = QByteArray())
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_old;
};

inline Attribute* attributeByKey(Data& data, const QString& key)
{
    for (Attribute* attribute : data.getAttributes()) {
        if (attribute->getName() == key)
            return attribute;
    }
    return nullptr;
}

inline QString valueOf(Data& data, const QString& key)
{
    Attribute* attribute = attributeByKey(data, key);
    return attribute ? attribute->getAsString() : QStringLiteral("<no such key>");
}

// "key=value" texts, in registration order.
inline QStringList valueTexts(Data& data)
{
    QStringList texts;
    for (Attribute* attribute : data.getAttributes())
        texts.append(attribute->getName() + QLatin1Char('=') + attribute->getAsString());
    return texts;
}

// Applies "key=value" texts; a shared key sets the first setting of that name.
inline void applyValues(Data& data, const QStringList& assignments)
{
    for (const QString& assignment : assignments) {
        const qsizetype split = assignment.indexOf(QLatin1Char('='));
        if (Attribute* attribute = attributeByKey(data, assignment.left(split)))
            attribute->initByString(assignment.mid(split + 1));
    }
}


} // namespace GlobalConfigFileTest
