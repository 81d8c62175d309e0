/*
 * Turns stored settings into ready-to-use values such as pin functions, padded digits, date and
 * time text and a sample rate. Nothing here changes a setting; the getters work from the current
 * members on each call. The free function at the end instead reads the first line of a file on
 * disk.
 */
#include "config/globalconfig.h"

#include "application/debug.h"
#include "hardware/hardwaresimulated.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>

GpioFunction GlobalConfig::getRemoteFunction(int pin)
{
    switch (pin) {
    case 0:
        return m_remote0Function.getValue();
    case 1:
        return m_remote1Function.getValue();
    case 2:
        return m_remote2Function.getValue();
    case 3:
        return m_remote3Function.getValue();
    case 4:
        return m_remote4Function.getValue();
    default:
        return GpioFunctionInput;
    }
}

QString GlobalConfig::getMenuLockCustomPin()
{
    // Pads to four digits, so 42 gives "0042"; a longer number is not cut.
    return QStringLiteral("%1").arg(m_menuLockCustomPin.getValue(), 4, 10, QLatin1Char('0'));
}

QString GlobalConfig::getStartupPresetName()
{
    // The two names tested below count as no preset, so callers get an empty string and
    // makeStartupPresetValid() does not find them in its list.
    const QString name = m_startupPreset.getValue();
    if (name == QLatin1String("0_ANALOG_TO_SPDIF") || name == QLatin1String("0_AUXIN_TO_AES"))
        return QString();
    return name;
}

bool GlobalConfig::isInternalPreset()
{
    TRACE_FUNCTION();
    // Without a mounted stick the answer is true, whatever the setting says.
    if (!isUsbStickMounted())
        return true;
    return m_internalPreset.isValue();
}

QString GlobalConfig::getOemId()
{
    TRACE_FUNCTION();
    return m_oemMap.value(m_modelNumber.getValue().simplified());
}

QStringList GlobalConfig::getAvailableLanguages()
{
    return {QStringLiteral("english"), QStringLiteral("deutsch")};
}

QStringList GlobalConfig::getAvailableLanguageIds()
{
    return {QStringLiteral("en"), QStringLiteral("de")};
}

QString GlobalConfig::getDate()
{
    return getDate(QDateTime::currentDateTimeUtc());
}

QString GlobalConfig::getTime()
{
    return getTime(QDateTime::currentDateTimeUtc());
}

QString GlobalConfig::getDate(const QDateTime& moment)
{
    TRACE_FUNCTION();
    const QString format = m_dateFormat.getValue() == DateFormatGerman ? QStringLiteral("dd.MM.yyyy")
                                                                       : QStringLiteral("yyyy-MM-dd");
    // Converted to UTC first, so 00:30 at UTC+1 yields the previous day.
    return moment.toUTC().toString(format);
}

QString GlobalConfig::getTime(const QDateTime& moment)
{
    TRACE_FUNCTION();
    // With AP in the format, hh counts to 12: 15:04:05 becomes 03:04:05 plus the marker.
    const QString format = m_timeFormat.getValue() == TimeFormat12 ? QStringLiteral("hh:mm:ss AP")
                                                                   : QStringLiteral("hh:mm:ss");
    return moment.toUTC().toString(format);
}

float GlobalConfig::getVsyncSamplerate()
{
    TRACE_FUNCTION();
    if (isOv5() || isOv5Sdi())
        return 57.74f;
    if (is7inch())
        return 59.07954f;
    return 59.950333f;
}

const char* searchFileOnFileSystem(const QString& path)
{
    TRACE_FUNCTION();
    // Keeps the bytes alive after the return. The next call that opens a file overwrites them, so
    // callers must copy what they want to keep. An empty file gives an empty string, not nullptr.
    static QByteArray s_line;
    QFile file(path);
    if (!file.exists())
        return nullptr;
    printf("%s exists..\n", qPrintable(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    QTextStream stream(&file);
    const QString line = stream.readLine();
    printf("%s contains the line %s\n", qPrintable(path), qPrintable(line));
    s_line = line.toLocal8Bit();
    return s_line.constData();
}
