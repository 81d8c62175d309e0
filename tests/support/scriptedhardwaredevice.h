#pragma once

#include "hardware/desktophardwaredevice.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <mutex>
#include <vector>

// A device whose inputs a test sets: GPIO levels, FPGA lock and sync state,
// timecode bytes, EEPROM images, chip id, the audio serial ring and the boot
// environment storage. Everything not scripted answers as on the desktop.
// Calls that would change the hardware or the machine are recorded by name with
// their integer arguments ("reboot()", "setBacklight(80)"), never carried out.
// All members are guarded by m_mutex, so any thread may call.
class ScriptedHardwareDevice : public DesktopHardwareDevice
{
public:
    ScriptedHardwareDevice();

    // Scripting
    void setGpioPin(int pin, int level);
    void setGpioLevels(int levels);
    void setLocked(bool locked);
    void setSyncLost(bool lost);
    void setSdiLocked(bool locked);
    void setSdiGroupAvailable(int group, bool available);
    void setSamplerate(int samplerate);
    void setReferenceSamplerate(int samplerate);
    void setAesHwStatus(int receiver, int status);
    void setTimecode(const QByteArray& bytes);
    void setEepromImage(int address, const QByteArray& image);
    void setChipId(const QByteArray& id);
    void setMainboardTemperature(float degrees);
    void setDspCount(int count);
    // A ring of sizeInts samples; readSpace and writeSpace are what the next
    // update calls report.
    void setSscRing(int sizeInts, int readSpace, int writeSpace);
    void setBootEnvironmentStorage(const QByteArray& storage);
    // One stored environment copy: CRC, flag byte, then the NUL-separated entries.
    static QByteArray bootEnvironmentCopy(const QByteArray& entries, int flag);

    // Observation
    QStringList calls() const;
    int callCount(const QString& call) const;
    void clearCalls();
    QByteArray bootEnvironmentStorage() const;
    std::vector<int> sscRing() const;
    int sscWriteIndex() const;
    int sscReadIndex() const;

    void gpioSet(int pin, int level) override;
    void gpioOutput(int pin, int level) override;
    int gpioGet(int pin) override;
    float se95_getMainboardTemperature() override;
    void m41t83_setTime(const QDateTime& time) override;
    void setLinuxTime(const QDateTime& time) override;
    int readChipId(unsigned char* id) override;
    void flashBulkErase() override;
    void flashWriteBlock(int block, unsigned char* data) override;
    void eepromReadAll(int address, unsigned char* buffer) override;
    void eepromWriteBlock(int address, int offset, unsigned char* data) override;
    void dspBoot(int chip, int core, const char* programFile) override;
    void startTasklist(DspTasklist* tasklist) override;
    void stopAllTasklist() override;
    int getDspCount() override;
    void setGain(int slot, bool high) override;

    void cycloneRouteOutput(int output, int source) override;
    int cycloneGetOuputRouting(int output) override;
    void cycloneSetAesStatus(int index, int value) override;
    void cycloneWriteAesStatusTable() override;
    void cycloneWriteAdcCorrectionTable() override;
    int cycloneGetAesHwStatusByte(int receiver) override;
    int cycloneGetSamplerate() override;
    bool cycloneIsLocked() override;
    bool cycloneIsSyncLost() override;
    int cycloneGetReferenceSamplerate() override;
    void cycloneSetGpioFunction(int pin, GpioFunction function) override;
    GpioFunction cycloneGetGpioFunction(int pin) override;
    void cycloneSetGpioOutputLevel(int levels) override;
    int cycloneGetGpioLevel() override;
    bool cycloneIsSdiLocked() override;
    void cycloneGetTimecode(unsigned char* buffer) override;
    bool cycloneIsSdiGroupAvailable(int group) override;

    int sscGetBufferSize() override;
    int sscUpdateReadInfo() override;
    int sscGetReadIndexStart() override;
    int sscUpdateWriteInfo() override;
    int sscGetWriteIndexStart() override;
    int* sscGetReadBuffer() override;
    int* sscGetWriteBuffer() override;
    void sscAdvanceReadIndex(int count) override;
    void sscAdvanceWriteIndex(int count) override;

    void setFan(int level) override;
    void setBacklight(int percent) override;
    void unmountStick() override;
    void reboot() override;
    void restart() override;
    void fileSync() override;
    void watchdogKeepalive() override;
    void closeWatchdog() override;

    bool readBootEnvironment(int offset, unsigned char* block, int size) override;
    void writeBootEnvironment(int offset, const unsigned char* block, int size) override;

private:
    void record(const char* name, std::initializer_list<long long> arguments = {});

    // Guards every member below; a leaf lock: nothing else is taken while it is held.
    mutable std::mutex m_mutex;
    QStringList m_calls;
    QHash<int, int> m_gpioPins;
    int m_gpioLevels = IdleGpioLevels;
    QHash<int, int> m_gpioFunctions;
    bool m_locked = true;
    bool m_syncLost = false;
    bool m_sdiLocked = true;
    QSet<int> m_sdiGroups;
    int m_samplerate = 0;
    int m_referenceSamplerate = 48000;
    QHash<int, int> m_aesHwStatus;
    QHash<int, int> m_routing;
    QByteArray m_timecode;
    QHash<int, QByteArray> m_eepromImages;
    QByteArray m_chipId;
    float m_mainboardTemperature = 30.0f;
    int m_dspCount = 3;
    std::vector<int> m_sscRing;
    int m_sscReadSpace = 0;
    int m_sscWriteSpace = 0;
    int m_sscReadIndex = 0;
    int m_sscWriteIndex = 0;
    QByteArray m_bootEnvironment;
};
