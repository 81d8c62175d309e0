#pragma once

#include "hardware/hardwaredevice.h"

#include <QByteArray>
#include <QMutex>

// The desktop's answers: fixed values where the meter would report something, and
// the interface's empty answers everywhere else; nothing on the machine changes. Its
// one state is the boot environment storage, under its own lock, so one instance
// serves every thread.
class DesktopHardwareDevice : public HardwareDevice
{
public:
    // The five remote inputs read high, which is released: a low line is a press.
    static constexpr int IdleGpioLevels = (1 << RemoteGpioCount) - 1;

    bool isI2cAcknowledged() override;
    float se95_getMainboardTemperature() override;
    float se95_getBoardTemperature(int slot) override;
    QDateTime m41t83_getTime() override;
    int getDspCount() override;
    bool isSdiBoardAvailable() override;
    int detectBoardType(int slot) override;
    bool cycloneIsLocked() override;
    int cycloneGetReferenceSamplerate() override;
    int cycloneGetGpioLevel() override;
    bool cycloneIsSdiLocked() override;
    bool isFirstPartitionActive() override;
    // The free space of the file system that holds the stick folder; 0 while the
    // folder is missing or is no folder it can read.
    float usbStickFreeSpaceMb() override;
    // The stick folder's file system is read-only, or the folder is not writable: by its
    // owner's write bit too, so that a stick made read-only stays so for root.
    bool isUsbStickReadOnly() override;
    // The host must keep running: the request is refused with a line. The desktop has
    // no device root, so the device import leaves the machine alone.
    void exitProcess(int status) override;
    // The boot environment storage lives in memory: two empty copies at first, then
    // what was written, until the process ends.
    bool readBootEnvironment(int offset, unsigned char* block, int size) override;
    void writeBootEnvironment(int offset, const unsigned char* block, int size) override;

private:
    // Guarded by m_bootEnvironmentLock; both copies once made.
    QByteArray& bootEnvironment();

    QMutex m_bootEnvironmentLock;
    QByteArray m_bootEnvironment;
};
