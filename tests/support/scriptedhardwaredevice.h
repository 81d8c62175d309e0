#pragma once

#include "dsp/dsptasklist.h"
#include "hardware/desktophardwaredevice.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <vector>

// A device whose inputs a test sets: GPIO levels, FPGA lock and sync state,
// timecode bytes, EEPROM images, chip id, the audio serial ring and the boot
// environment storage. Everything not scripted answers as on the desktop.
// Calls that would change the hardware or the machine are recorded by name with
// their integer arguments ("reboot()", "setBacklight(80)"), never carried out.
// Any thread may call.
class ScriptedHardwareDevice : public DesktopHardwareDevice
{
public:
    ScriptedHardwareDevice();
    ~ScriptedHardwareDevice() override;

    // Scripting
    void setGpioPin(int pin, int level);
    void setGpioLevels(int levels) { m_gpioLevels = levels; }
    void setLocked(bool locked) { m_locked = locked; }
    void setSyncLost(bool lost) { m_syncLost = lost; }
    void setSdiLocked(bool locked) { m_sdiLocked = locked; }
    // The whole SDI status word; its low six bits are the format code.
    void setSdiStatus(int word) { m_sdiStatus = word; }
    void setSdiGroupAvailable(int group, bool available);
    void setSamplerate(int samplerate) { m_samplerate = samplerate; }
    void setReferenceSamplerate(int samplerate) { m_referenceSamplerate = samplerate; }
    void setAesHwStatus(int receiver, int status);
    // The frequency counter of a receiver pair (98304000 divided by it is in Hz) and
    // the phase of a receiver against the reference (512 steps a frame).
    void setAesFrequency(int pair, int counter);
    void setAesPhase(int receiver, int phase);
    // The channel-status byte at a status index (32 per receiver, 24 of them used).
    void setAesStatusByte(int index, int value);
    void setTimecode(const QByteArray& bytes);
    void setEepromImage(int address, const QByteArray& image);
    void setChipId(const QByteArray& id);
    void setMainboardTemperature(float degrees) { m_mainboardTemperature = degrees; }
    void setDspCount(int count) { m_dspCount = count; }
    void setUsbStickFreeSpaceMb(float megabytes) { m_usbStickFreeSpaceMb = megabytes; }
    // One of the larger models; set it before making the objects that read it.
    void setOv68(bool ov68) { m_ov68 = ov68; }
    // A ring of sizeInts samples; readSpace and writeSpace are what the next
    // update calls report.
    void setSscRing(int sizeInts, int readSpace, int writeSpace);
    // Words the audio serial port receives while time passes: every waitMicroseconds
    // brings wordsPerMillisecond of them per millisecond into the ring, behind the
    // words still to be read. A full ring loses the rest, as on an overrun.
    void receiveSscWords(const std::vector<int>& words, int wordsPerMillisecond);
    // Words the sample stream delivers at once, behind those still to be read; a full
    // ring loses the rest.
    void queueSscWords(const std::vector<int>& words);
    // The waiting count the next update calls report, whatever the ring holds, as a
    // faulty stream might.
    void setSscReadSpace(int count);
    void setBootEnvironmentStorage(const QByteArray& storage);
    // One stored environment copy: CRC, flag byte, then the NUL-separated entries.
    static QByteArray bootEnvironmentCopy(const QByteArray& entries, int flag);

    // Observation
    QStringList calls() const { return locked(m_calls); }
    int callCount(const QString& call) const;
    void clearCalls();
    QByteArray bootEnvironmentStorage() const { return locked(m_bootEnvironment); }
    std::vector<int> sscRing() const { return locked(m_sscRing); }
    // The image as it is now, block writes included; empty for an address without one.
    QByteArray eepromImage(int address) const { return locked(m_eepromImages).value(address); }
    int sscWriteIndex() const { return locked(m_sscWriteIndex); }
    int sscReadIndex() const { return locked(m_sscReadIndex); }

    void gpioSet(int pin, int level) override { record("gpioSet", {pin, level}); }
    void gpioOutput(int pin, int level) override { record("gpioOutput", {pin, level}); }
    int gpioGet(int pin) override { return locked(m_gpioPins).value(pin, 0); }
    float se95_getMainboardTemperature() override { return m_mainboardTemperature; }
    void m41t83_setTime(const QDateTime& time) override { record("m41t83_setTime", {time.toSecsSinceEpoch()}); }
    void setLinuxTime(const QDateTime& time) override { record("setLinuxTime", {time.toSecsSinceEpoch()}); }
    int readChipId(unsigned char* id) override;
    void flashBulkErase() override { record("flashBulkErase"); }
    void flashWriteBlock(int block, unsigned char* data) override { record("flashWriteBlock", {block}); }
    void eepromReadAll(int address, unsigned char* buffer) override;
    // Recorded, and stored in the image, which a write makes full size.
    void eepromWriteBlock(int address, int offset, unsigned char* data) override;
    void stopAllTasklist() override { record("stopAllTasklist"); }
    int getDspCount() override { return m_dspCount; }
    void setGain(int slot, bool high) override { record("setGain", {slot, high}); }

    // DSP programs and their FPGA routing, recorded in call order with their
    // arguments: "dspBoot(0,0,BASISA.PBL)", "dspWriteData(0,0,6,[w0,w1,...])",
    // "startTasklist(0,233,[chip:core:command:offset:size:flag ...])",
    // "setDspOutputSelection(0,65535)" and the like. Fetches answer as scripted.
    struct DspWrite
    {
        int chip;
        int core;
        int command;
        std::vector<int> words;
    };
    struct StartedTasklist
    {
        int dspIndex;
        int frameWords;
        std::vector<DspTask> tasks;
    };
    // The next fetches report count frames and copy the words to the start of the
    // buffer of core slot 0 and 1 (the test keeps them within the buffers' 150 frames);
    // an empty list leaves that buffer alone.
    void setTasklistData(int count, const std::vector<int>& slot0Words, const std::vector<int>& slot1Words);
    // The next fetches fail with errno set to the number (1100 is a timeout).
    void setTasklistError(int errorNumber);
    // The desktop answer again: success, nothing written.
    void clearTasklistScript();
    std::vector<DspWrite> dspWrites() const { return locked(m_dspWrites); }
    std::vector<StartedTasklist> startedTasklists() const { return locked(m_startedTasklists); }

    void dspReset() override { record("dspReset"); }
    void dspBoot(int chip, int core, const char* programFile) override;
    void dspWriteData(int chip, int core, int address, int* data, int count) override;
    void startTasklist(DspTasklist* tasklist) override;
    void dspEnableVSync() override { record("dspEnableVSync"); }
    void dspDisableVSync() override { record("dspDisableVSync"); }
    int getTasklistData(int** data, int& count) override;
    // Recorded, not waited for; the port receives what would have arrived meanwhile.
    void waitMicroseconds(int microseconds) override;
    void cycloneClearRoutingTable() override { record("clearRoutingTable"); }
    // Recorded and kept: the selection read back is the last one set.
    void cycloneSetDspOutputSelection(int output, unsigned int selection) override;
    unsigned int cycloneGetDspOutputSelection(int output) override
    {
        return unsigned(locked(m_dspOutputSelections).value(output, 0));
    }
    void cycloneWriteDspOutputSelection() override { record("writeDspOutputSelection"); }
    void cycloneWriteRoutingTable() override { record("writeRoutingTable"); }
    void cycloneOnVSync() override { record("onVSync"); }
    void cycloneUpdateReferenceSamplerate() override { record("updateReferenceSamplerate"); }
    void cycloneSetupReferenceTable() override { record("setupReferenceTable"); }
    void cycloneUpdateAesStatusBlock() override { record("updateAesStatusBlock"); }
    void cycloneInitGpioByConfig() override { record("initGpioByConfig"); }
    // Recorded with the board's slot, -1 for no board.
    void cycloneRouteAnalogBoardInputToDigitalOutput(Board* board) override;
    void cycloneUpdateStatus() override { record("updateStatus"); }

    void cycloneRouteOutput(int output, int source) override;
    int cycloneGetOuputRouting(int output) override { return locked(m_routing).value(output, 0); }
    void cycloneSetAesStatus(int index, int value) override { record("setAesStatus", {index, value}); }
    void cycloneWriteAesStatusTable() override { record("writeAesStatusTable"); }
    void cycloneWriteAdcCorrectionTable() override { record("writeAdcCorrectionTable"); }
    int cycloneGetAesHwStatusByte(int receiver) override { return locked(m_aesHwStatus).value(receiver, 0); }
    int cycloneGetAesStatusByte(int index) override { return locked(m_aesStatusBytes).value(index, 0); }
    int cycloneGetAesFrequency(int receiver) override { return locked(m_aesFrequencies).value(receiver, 0); }
    int cycloneGetAesPhase(int receiver) override { return locked(m_aesPhases).value(receiver, 0); }
    int cycloneGetSamplerate() override { return m_samplerate; }
    bool cycloneIsLocked() override { return m_locked; }
    bool cycloneIsSyncLost() override { return m_syncLost; }
    int cycloneGetReferenceSamplerate() override { return m_referenceSamplerate; }
    void cycloneSetGpioFunction(int pin, GpioFunction function) override;
    GpioFunction cycloneGetGpioFunction(int pin) override
    {
        return GpioFunction(locked(m_gpioFunctions).value(pin, 0));
    }
    void cycloneSetGpioOutputLevel(int levels) override { record("setGpioOutputLevel", {levels}); }
    int cycloneGetGpioLevel() override { return m_gpioLevels; }
    bool cycloneIsSdiLocked() override { return m_sdiLocked; }
    int cycloneGetSdiStatus() override { return m_sdiStatus; }
    void cycloneGetTimecode(unsigned char* buffer) override;
    bool cycloneIsSdiGroupAvailable(int group) override { return locked(m_sdiGroups).contains(group); }

    int sscGetBufferSize() override;
    int sscUpdateReadInfo() override { return locked(m_sscReadSpace); }
    int sscGetReadIndexStart() override { return locked(m_sscReadIndex); }
    int sscUpdateWriteInfo() override { return locked(m_sscWriteSpace); }
    int sscGetWriteIndexStart() override { return locked(m_sscWriteIndex); }
    // One ring serves both directions.
    int* sscGetReadBuffer() override { return ringData(); }
    int* sscGetWriteBuffer() override { return ringData(); }
    void sscAdvanceReadIndex(int count) override { advance(m_sscReadIndex, m_sscReadSpace, count); }
    void sscAdvanceWriteIndex(int count) override { advance(m_sscWriteIndex, m_sscWriteSpace, count); }
    // Copies count words of the ring from the index on, wrapping around it.
    void sscGetData(int start, int count, int* data) override;

    void setFan(int level) override { record("setFan", {level}); }
    void setBacklight(int percent) override { record("setBacklight", {percent}); }

    bool isOv68() override { return m_ov68; }

    // Storage
    void unmountStick() override { record("unmountStick"); }
    float usbStickFreeSpaceMb() override { return m_usbStickFreeSpaceMb; }
    void fileSync() override { record("fileSync"); }
    bool readBootEnvironment(int offset, unsigned char* block, int size) override;
    void writeBootEnvironment(int offset, const unsigned char* block, int size) override;

    // Restart and watchdog
    void reboot() override { record("reboot"); }
    void restart() override { record("restart"); }
    void watchdogKeepalive() override { record("watchdogKeepalive"); }
    void closeWatchdog() override { record("closeWatchdog"); }

    // Device preset import and the end of the application: a sandbox folder stands
    // for the meter's "/"; the end request is recorded, the test goes on.
    void setDeviceRoot(const QString& root);
    QString deviceRoot() override { return locked(m_deviceRoot); }
    void exitProcess(int status) override { record("exitProcess", {status}); }

private:
    // Appends "name(arguments)" to the calls.
    void record(const char* name, std::initializer_list<long long> arguments = {});
    // Appends "name(arguments)" with the arguments already in text.
    void recordText(const char* name, const QString& arguments);
    int* ringData();
    void advance(int& index, int& space, int count);
    // A copy of a member guarded by m_mutex.
    template <typename T>
    T locked(const T& member) const
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        return member;
    }

    // Single values, read and written without a lock.
    std::atomic<int> m_gpioLevels{IdleGpioLevels};
    std::atomic<bool> m_locked{true};
    std::atomic<bool> m_syncLost{false};
    std::atomic<bool> m_sdiLocked{true};
    std::atomic<int> m_sdiStatus{0};
    std::atomic<int> m_samplerate{0};
    std::atomic<int> m_referenceSamplerate{48000};
    std::atomic<float> m_mainboardTemperature{30.0f};
    std::atomic<int> m_dspCount{3};
    std::atomic<float> m_usbStickFreeSpaceMb{0.0f};
    std::atomic<bool> m_ov68{false};

    // Guards every member below; a leaf lock: nothing else is taken while it is held.
    mutable std::mutex m_mutex;
    QStringList m_calls;
    QHash<int, int> m_gpioPins;
    QHash<int, int> m_gpioFunctions;
    QSet<int> m_sdiGroups;
    QHash<int, int> m_aesHwStatus;
    QHash<int, int> m_aesStatusBytes;
    QHash<int, int> m_aesFrequencies;
    QHash<int, int> m_aesPhases;
    QHash<int, int> m_routing;
    QHash<int, unsigned> m_dspOutputSelections;
    QByteArray m_timecode;
    QHash<int, QByteArray> m_eepromImages;
    QByteArray m_chipId;
    std::vector<int> m_sscRing;
    int m_sscReadSpace = 0;
    int m_sscWriteSpace = 0;
    int m_sscReadIndex = 0;
    int m_sscWriteIndex = 0;
    std::vector<int> m_sscIncoming;
    size_t m_sscIncomingNext = 0;
    int m_sscWordsPerMillisecond = 0;
    long long m_sscWaitedMicroseconds = 0;
    QByteArray m_bootEnvironment;
    QString m_deviceRoot;

    // The DSP transcript and the fetch script.
    struct TasklistScript
    {
        bool scripted = false;
        int errorNumber = 0;
        int count = 0;
        std::vector<int> words[2];
    };
    TasklistScript m_tasklistScript;
    std::vector<DspWrite> m_dspWrites;
    std::vector<StartedTasklist> m_startedTasklists;
};
