/*
 * Answers hardware requests on a desktop with constants, with facts about the stick folder's file
 * system, and with a boot environment held in memory. The stick methods ask the file system anew
 * on each call, so a folder that appears or vanishes shows at once. Boot environment reads and
 * writes both take the lock, let bootEnvironment() create the storage on first use, check the
 * range and then copy.
 */
#include "desktophardwaredevice.h"

#include "hardware/bootenvironment.h"
#include "hardware/hardwaresimulated.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStorageInfo>

#include <cstring>

namespace {

constexpr double BytesPerMb = 1024.0 * 1024.0;

// The owner's read bit counts too, since a process running as root passes every
// access test.
bool isReadableFolder(const QFileInfo& info)
{
    return info.isDir() && info.isReadable() && info.permission(QFileDevice::ReadOwner);
}

// Whether offset .. offset + size lies inside storage of that length.
bool isInside(qsizetype length, int offset, int size)
{
    // The sum is made in 64 bits, so a large offset plus size cannot overflow int and pass. Offset
    // 131072 with size 131072 just fits a length of 262144.
    return offset >= 0 && size >= 0 && qint64(offset) + size <= length;
}

} // namespace

bool DesktopHardwareDevice::isI2cAcknowledged()
{
    return true;
}

float DesktopHardwareDevice::se95_getMainboardTemperature()
{
    return 30.0f;
}

float DesktopHardwareDevice::se95_getBoardTemperature(int slot)
{
    // Differs by slot, so readings can be told apart: slot 2 gives 42 degrees.
    return 40.0f + float(slot);
}

QDateTime DesktopHardwareDevice::m41t83_getTime()
{
    return QDateTime::currentDateTime();
}

int DesktopHardwareDevice::getDspCount()
{
    return 3;
}

bool DesktopHardwareDevice::isSdiBoardAvailable()
{
    return true;
}

int DesktopHardwareDevice::detectBoardType(int slot)
{
    qDebug("No slots on this device.");
    return 0;
}

bool DesktopHardwareDevice::cycloneIsLocked()
{
    return true;
}

int DesktopHardwareDevice::cycloneGetReferenceSamplerate()
{
    return 48000;
}

int DesktopHardwareDevice::cycloneGetGpioLevel()
{
    return IdleGpioLevels;
}

bool DesktopHardwareDevice::cycloneIsSdiLocked()
{
    return true;
}

bool DesktopHardwareDevice::isFirstPartitionActive()
{
    return true;
}

float DesktopHardwareDevice::usbStickFreeSpaceMb()
{
    const QFileInfo stick(getUsbStickMountPath());
    if (!isReadableFolder(stick))
        return 0.0f;
    const QStorageInfo storage(stick.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady())
        return 0.0f;
    // QStorageInfo reports -1 for an unknown size, which the clamp turns into 0. 1572864 bytes
    // give 1.5.
    return float(double(qMax<qint64>(storage.bytesAvailable(), 0)) / BytesPerMb);
}

bool DesktopHardwareDevice::isUsbStickReadOnly()
{
    const QFileInfo stick(getUsbStickMountPath());
    // A missing folder counts as not read-only, so an absent stick is not reported as
    // write-protected.
    if (!stick.isDir())
        return false;
    if (!stick.isWritable() || !stick.permission(QFileDevice::WriteOwner))
        return true;
    const QStorageInfo storage(stick.absoluteFilePath());
    return storage.isValid() && storage.isReadOnly();
}

// Unlike a real exit this returns, so callers go on running after it.
void DesktopHardwareDevice::exitProcess(int status)
{
    qDebug("The desktop does not end the application (exit status %d requested).", status);
}

QByteArray& DesktopHardwareDevice::bootEnvironment()
{
    // Empty only before the first use. Two copies of 131072 bytes are joined, so copy two starts
    // at BootEnvironment::CopyTwoOffset.
    if (m_bootEnvironment.isEmpty()) {
        const QByteArray empty = BootEnvironment::makeCopy(QByteArray(), 0);
        m_bootEnvironment = empty + empty;
    }
    return m_bootEnvironment;
}

bool DesktopHardwareDevice::readBootEnvironment(int offset, unsigned char* block, int size)
{
    // Taken before bootEnvironment(), since even a read may create the storage.
    QMutexLocker locker(&m_bootEnvironmentLock);
    const QByteArray& storage = bootEnvironment();
    if (!block || !isInside(storage.size(), offset, size))
        return false;
    std::memcpy(block, storage.constData() + offset, size_t(size));
    return true;
}

void DesktopHardwareDevice::writeBootEnvironment(int offset, const unsigned char* block, int size)
{
    QMutexLocker locker(&m_bootEnvironmentLock);
    QByteArray& storage = bootEnvironment();
    // A refused range leaves the storage untouched, and the caller is not told.
    if (!block || !isInside(storage.size(), offset, size))
        return;
    std::memcpy(storage.data() + offset, block, size_t(size));
}
