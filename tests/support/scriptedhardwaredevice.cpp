#include "scriptedhardwaredevice.h"

#include "hardware/bootenvironment.h"

#include <algorithm>
#include <cstring>

ScriptedHardwareDevice::ScriptedHardwareDevice()
    : m_timecode(TimecodeSize, '\0')
    , m_chipId(ChipIdSize, '\0')
{
}

void ScriptedHardwareDevice::record(const char* name, std::initializer_list<long long> arguments)
{
    QStringList texts;
    for (long long argument : arguments)
        texts << QString::number(argument);
    m_calls << QString::fromLatin1(name) + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
}

void ScriptedHardwareDevice::setGpioPin(int pin, int level)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_gpioPins.insert(pin, level);
}

void ScriptedHardwareDevice::setGpioLevels(int levels)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_gpioLevels = levels;
}

void ScriptedHardwareDevice::setLocked(bool locked)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_locked = locked;
}

void ScriptedHardwareDevice::setSyncLost(bool lost)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_syncLost = lost;
}

void ScriptedHardwareDevice::setSdiLocked(bool locked)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_sdiLocked = locked;
}

void ScriptedHardwareDevice::setSdiGroupAvailable(int group, bool available)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (available)
        m_sdiGroups.insert(group);
    else
        m_sdiGroups.remove(group);
}

void ScriptedHardwareDevice::setSamplerate(int samplerate)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_samplerate = samplerate;
}

void ScriptedHardwareDevice::setReferenceSamplerate(int samplerate)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_referenceSamplerate = samplerate;
}

void ScriptedHardwareDevice::setAesHwStatus(int receiver, int status)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_aesHwStatus.insert(receiver, status);
}

// Shorter texts are padded with zeros, longer ones cut: the FPGA always delivers 10 bytes.
void ScriptedHardwareDevice::setTimecode(const QByteArray& bytes)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_timecode = bytes.left(TimecodeSize).leftJustified(TimecodeSize, '\0');
}

void ScriptedHardwareDevice::setEepromImage(int address, const QByteArray& image)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_eepromImages.insert(address, image.left(EepromImageSize));
}

void ScriptedHardwareDevice::setChipId(const QByteArray& id)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_chipId = id.left(ChipIdSize).leftJustified(ChipIdSize, '\0');
}

void ScriptedHardwareDevice::setMainboardTemperature(float degrees)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_mainboardTemperature = degrees;
}

void ScriptedHardwareDevice::setDspCount(int count)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_dspCount = count;
}

void ScriptedHardwareDevice::setSscRing(int sizeInts, int readSpace, int writeSpace)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_sscRing.assign(size_t(std::max(sizeInts, 0)), 0);
    m_sscReadSpace = std::clamp(readSpace, 0, int(m_sscRing.size()));
    m_sscWriteSpace = std::clamp(writeSpace, 0, int(m_sscRing.size()));
    m_sscReadIndex = 0;
    m_sscWriteIndex = 0;
}

void ScriptedHardwareDevice::setBootEnvironmentStorage(const QByteArray& storage)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_bootEnvironment = storage;
}

QStringList ScriptedHardwareDevice::calls() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_calls;
}

int ScriptedHardwareDevice::callCount(const QString& call) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return int(m_calls.count(call));
}

void ScriptedHardwareDevice::clearCalls()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_calls.clear();
}

QByteArray ScriptedHardwareDevice::bootEnvironmentStorage() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_bootEnvironment;
}

std::vector<int> ScriptedHardwareDevice::sscRing() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscRing;
}

int ScriptedHardwareDevice::sscWriteIndex() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscWriteIndex;
}

int ScriptedHardwareDevice::sscReadIndex() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscReadIndex;
}

void ScriptedHardwareDevice::gpioSet(int pin, int level)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("gpioSet", {pin, level});
}

void ScriptedHardwareDevice::gpioOutput(int pin, int level)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("gpioOutput", {pin, level});
}

int ScriptedHardwareDevice::gpioGet(int pin)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_gpioPins.value(pin, 0);
}

float ScriptedHardwareDevice::se95_getMainboardTemperature()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_mainboardTemperature;
}

void ScriptedHardwareDevice::m41t83_setTime(const QDateTime& time)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("m41t83_setTime", {time.toSecsSinceEpoch()});
}

void ScriptedHardwareDevice::setLinuxTime(const QDateTime& time)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("setLinuxTime", {time.toSecsSinceEpoch()});
}

int ScriptedHardwareDevice::readChipId(unsigned char* id)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!id)
        return 0;
    std::memcpy(id, m_chipId.constData(), ChipIdSize);
    return id[0];
}

void ScriptedHardwareDevice::flashBulkErase()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("flashBulkErase");
}

void ScriptedHardwareDevice::flashWriteBlock(int block, unsigned char* data)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("flashWriteBlock", {block});
}

// An address without an image leaves the buffer untouched, as on the desktop.
void ScriptedHardwareDevice::eepromReadAll(int address, unsigned char* buffer)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    const auto image = m_eepromImages.constFind(address);
    if (!buffer || image == m_eepromImages.constEnd())
        return;
    std::memcpy(buffer, image->constData(), size_t(image->size()));
}

void ScriptedHardwareDevice::eepromWriteBlock(int address, int offset, unsigned char* data)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("eepromWriteBlock", {address, offset});
}

void ScriptedHardwareDevice::dspBoot(int chip, int core, const char* programFile)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("dspBoot", {chip, core});
}

void ScriptedHardwareDevice::startTasklist(DspTasklist* tasklist)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("startTasklist");
}

void ScriptedHardwareDevice::stopAllTasklist()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("stopAllTasklist");
}

int ScriptedHardwareDevice::getDspCount()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_dspCount;
}

void ScriptedHardwareDevice::setGain(int slot, bool high)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("setGain", {slot, high});
}

void ScriptedHardwareDevice::cycloneRouteOutput(int output, int source)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("routeOutput", {output, source});
    m_routing.insert(output, source);
}

int ScriptedHardwareDevice::cycloneGetOuputRouting(int output)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_routing.value(output, 0);
}

void ScriptedHardwareDevice::cycloneSetAesStatus(int index, int value)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("setAesStatus", {index, value});
}

void ScriptedHardwareDevice::cycloneWriteAesStatusTable()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("writeAesStatusTable");
}

void ScriptedHardwareDevice::cycloneWriteAdcCorrectionTable()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("writeAdcCorrectionTable");
}

int ScriptedHardwareDevice::cycloneGetAesHwStatusByte(int receiver)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_aesHwStatus.value(receiver, 0);
}

int ScriptedHardwareDevice::cycloneGetSamplerate()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_samplerate;
}

bool ScriptedHardwareDevice::cycloneIsLocked()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_locked;
}

bool ScriptedHardwareDevice::cycloneIsSyncLost()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_syncLost;
}

int ScriptedHardwareDevice::cycloneGetReferenceSamplerate()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_referenceSamplerate;
}

void ScriptedHardwareDevice::cycloneSetGpioFunction(int pin, GpioFunction function)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_gpioFunctions.insert(pin, int(function));
}

GpioFunction ScriptedHardwareDevice::cycloneGetGpioFunction(int pin)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return GpioFunction(m_gpioFunctions.value(pin, 0));
}

void ScriptedHardwareDevice::cycloneSetGpioOutputLevel(int levels)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("setGpioOutputLevel", {levels});
}

int ScriptedHardwareDevice::cycloneGetGpioLevel()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_gpioLevels;
}

bool ScriptedHardwareDevice::cycloneIsSdiLocked()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sdiLocked;
}

void ScriptedHardwareDevice::cycloneGetTimecode(unsigned char* buffer)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (buffer)
        std::memcpy(buffer, m_timecode.constData(), TimecodeSize);
}

bool ScriptedHardwareDevice::cycloneIsSdiGroupAvailable(int group)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sdiGroups.contains(group);
}

int ScriptedHardwareDevice::sscGetBufferSize()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return int(m_sscRing.size());
}

int ScriptedHardwareDevice::sscUpdateReadInfo()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscReadSpace;
}

int ScriptedHardwareDevice::sscGetReadIndexStart()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscReadIndex;
}

int ScriptedHardwareDevice::sscUpdateWriteInfo()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscWriteSpace;
}

int ScriptedHardwareDevice::sscGetWriteIndexStart()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscWriteIndex;
}

int* ScriptedHardwareDevice::sscGetReadBuffer()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscRing.empty() ? nullptr : m_sscRing.data();
}

int* ScriptedHardwareDevice::sscGetWriteBuffer()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_sscRing.empty() ? nullptr : m_sscRing.data();
}

// Advancing consumes space and wraps the index around the ring.
void ScriptedHardwareDevice::sscAdvanceReadIndex(int count)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (m_sscRing.empty() || count <= 0)
        return;
    m_sscReadIndex = int((m_sscReadIndex + count) % int(m_sscRing.size()));
    m_sscReadSpace = std::max(0, m_sscReadSpace - count);
}

void ScriptedHardwareDevice::sscAdvanceWriteIndex(int count)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (m_sscRing.empty() || count <= 0)
        return;
    m_sscWriteIndex = int((m_sscWriteIndex + count) % int(m_sscRing.size()));
    m_sscWriteSpace = std::max(0, m_sscWriteSpace - count);
}

void ScriptedHardwareDevice::setFan(int level)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("setFan", {level});
}

void ScriptedHardwareDevice::setBacklight(int percent)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("setBacklight", {percent});
}

void ScriptedHardwareDevice::unmountStick()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("unmountStick");
}

void ScriptedHardwareDevice::reboot()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("reboot");
}

void ScriptedHardwareDevice::restart()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("restart");
}

void ScriptedHardwareDevice::fileSync()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("fileSync");
}

void ScriptedHardwareDevice::watchdogKeepalive()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("watchdogKeepalive");
}

void ScriptedHardwareDevice::closeWatchdog()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("closeWatchdog");
}

bool ScriptedHardwareDevice::readBootEnvironment(int offset, unsigned char* block, int size)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!block || offset < 0 || size < 0 || qint64(offset) + size > m_bootEnvironment.size())
        return false;
    std::memcpy(block, m_bootEnvironment.constData() + offset, size_t(size));
    return true;
}

void ScriptedHardwareDevice::writeBootEnvironment(int offset, const unsigned char* block, int size)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    record("writeBootEnvironment", {offset});
    if (!block || offset < 0 || size < 0)
        return;
    if (m_bootEnvironment.size() < qint64(offset) + size)
        m_bootEnvironment.resize(qsizetype(offset) + size, '\0');
    std::memcpy(m_bootEnvironment.data() + offset, block, size_t(size));
}

QByteArray ScriptedHardwareDevice::bootEnvironmentCopy(const QByteArray& entries, int flag)
{
    QByteArray copy(BootEnvironment::CopySize, '\0');
    std::memcpy(copy.data() + BootEnvironment::HeaderSize, entries.constData(),
                size_t(std::min<qsizetype>(entries.size(), BootEnvironment::DataSize)));
    copy[4] = char(flag);
    const quint32 crc = BootEnvironment::crc32(
        0, reinterpret_cast<const unsigned char*>(copy.constData()) + BootEnvironment::HeaderSize,
        BootEnvironment::DataSize);
    std::memcpy(copy.data(), &crc, sizeof crc);
    return copy;
}
