#pragma once

#include "hardware/hardwaretypes.h"

#include <QDateTime>
#include <QString>

#include <cstring>

class Board;
struct DspTasklist;

// Every call that would reach the meter's electronics goes through the installed
// device. The desktop device answers with fixed values and changes nothing on the
// machine; tests install a scripted one to drive inputs. The device is chosen
// before the meter application starts and is read from every thread.
// Each call's body here is the answer of a device with nothing there: it does
// nothing and returns false, 0, null, -1 for a descriptor or an empty value. A
// device overrides only the calls where it answers something else.
class HardwareDevice
{
public:
    virtual ~HardwareDevice();

    // The installed device; the desktop device while none is installed.
    static HardwareDevice& current();
    // Installs a device (null: the desktop device again) and returns the previous
    // one, or null when the desktop device was installed. The caller keeps ownership.
    // A boot environment loaded from the previous device's storage is forgotten.
    static HardwareDevice* install(HardwareDevice* device);

    // GPIO
    virtual void gpioSet(int pin, int level) {}
    virtual void gpioInput(int pin, int pullUp) {}
    virtual void gpioOutput(int pin, int level) {}
    virtual void gpioSetGpioPeriph(int pin, int pullUp) {}
    virtual void gpioSetAPeriph(int pin, int pullUp) {}
    virtual void gpioSetBPeriph(int pin, int pullUp) {}
    virtual void gpioDeglitch(int pin, int enable) {}
    virtual void gpioMultidrive(int pin, int enable) {}
    virtual int gpioGet(int pin) { return 0; }
    virtual int gpioBootCyclone(unsigned char* image, int length) { return 0; }

    // SPI
    virtual int spiDspTransfer(int* send, int* receive, int count) { return 0; }
    virtual int spiFlashTransfer(unsigned char* send, unsigned char* receive, int count) { return 0; }

    // I2C
    virtual void i2cInitHardware() {}
    virtual void writeI2cFifoIntern(unsigned char* data, int length) {}
    virtual int i2cTransfer(int address, int writeLength, unsigned char* writeData, int readLength,
                            unsigned char* readData) { return 0; }
    virtual int readI2cFifoExtern(unsigned char* data) { return 0; }
    virtual bool isI2cAcknowledged() { return false; }

    // Temperature sensors, degrees Celsius
    virtual float se95_getMainboardTemperature() { return 0.0f; }
    virtual float se95_getBoardTemperature(int slot) { return 0.0f; }

    // Real-time clock and system time
    virtual void m41t83_setTime(const QDateTime& time) {}
    virtual QDateTime m41t83_getTime() { return QDateTime(); }
    virtual void setLinuxTime(const QDateTime& time) {}

    // Audio codec
    virtual void writeCodec(unsigned char* data, int length) {}
    virtual void akmWrite(unsigned char reg, unsigned char value) {}
    virtual unsigned char akmRead(unsigned char reg) { return 0; }

    // FPGA tables
    virtual void writeRoutingTable(unsigned char (*table)[208]) {}
    virtual void readRoutingTable(unsigned char (*table)[208]) {}
    virtual void writeStatusTable(unsigned char (*table)[48]) {}
    virtual void readStatusTable(unsigned char (*table)[48]) {}
    virtual void writeAdcCorrectionTable(unsigned char* table) {}
    virtual void readAesRxStatus(int receiver, int length, unsigned char* status) {}

    // Chip identity: fills at most 6 bytes; returns the first byte of the buffer. With
    // nothing there nothing is written: the caller sees the bytes it put there.
    virtual int readChipId(unsigned char* id) { return id ? id[0] : 0; }

    // Flash
    virtual void flashBulkErase() {}
    virtual void flashWriteBlock(int block, unsigned char* data) {}
    virtual void flashReadBlock(int block, unsigned char* data) {}
    virtual int flashReadId() { return 0; }

    // EEPROM: an image is EepromImageSize bytes; a block write stores EepromBlockSize
    // bytes from the offset on.
    virtual void eepromReadAll(int address, unsigned char* buffer) {}
    virtual void eepromWriteBlock(int address, int offset, unsigned char* data) {}

    // DSP chips
    virtual void dspReset() {}
    virtual void dspBoot(int chip, int core, const char* programFile) {}
    virtual void dspReadData(int chip, int core, int address, int* data, int count) {}
    virtual void dspWriteData(int chip, int core, int address, int* data, int count) {}
    virtual void stopAllTasklist() {}
    virtual void startTasklist(DspTasklist* tasklist) {}
    virtual void dspEnableVSync() {}
    virtual void dspDisableVSync() {}
    // No error, and neither output is written.
    virtual int getTasklistData(int** data, int& count) { return 0; }
    virtual int getDspCount() { return 0; }
    // Lets the DSP chips settle for that long before the next call; the desktop has no
    // chips to wait for.
    virtual void waitMicroseconds(int microseconds) {}

    // FPGA control registers
    virtual void setCycloneControlFrequency(Frequency frequency) {}
    virtual void setCycloneControlAesReference(AesReference reference) {}
    virtual void setAes2SdiTest(bool enable) {}
    virtual void setCycloneLoopThrough() {}
    virtual void setCycloneLoopThrough(bool enable) {}
    virtual void enableTdmTransfer() {}
    virtual void disableTdmTransfer() {}
    virtual void setCycloneControlBoardType(int slot, CycloneBoardType type) {}
    virtual void setupBoardType(int slot, BoardType type) {}
    virtual void setGain(int slot, bool high) {}
    virtual void setCycloneControlRoutingRamBankSwitch(bool bank) {}
    virtual void setCycloneControlStatusRamBankSwitch(bool bank) {}
    virtual void setCycloneControlAesLoopbackTest(bool enable) {}
    virtual void setCycloneControlSamReceiveRamCount(int count) {}
    virtual void setCycloneControlSamSendRamCount(int count) {}
    virtual void setCycloneDspOutputSelection(unsigned int first, unsigned int second,
                                              unsigned int third) {}
    virtual void setCycloneTestMuxSelection(unsigned char a, unsigned char b, unsigned char c,
                                            unsigned char d, unsigned char e) {}
    virtual void setCycloneSscDivider(int divider) {}
    virtual void setCycloneSdiMux(bool sdi) {}
    virtual void setCycloneGpio(int levels) {}
    virtual void setCycloneBoardControl(unsigned int control) {}
    virtual int getCycloneStatus() { return 0; }
    virtual int getCycloneGpio() { return 0; }
    virtual bool isSdiBoardAvailable() { return false; }
    virtual int detectBoardType(int slot) { return 0; }

    // FPGA interface object (Cyclone)
    virtual void cycloneUpdateAesStatusBlock() {}
    virtual void cycloneClearRoutingTable() {}
    virtual void cycloneRouteOutput(int output, int source) {}
    virtual int cycloneGetOuputRouting(int output) { return 0; }
    virtual void cycloneWriteRoutingTable() {}
    virtual void cycloneRouteAnalogBoardInputToDigitalOutput(Board* board) {}
    virtual void cycloneWriteAdcCorrectionTable() {}
    virtual void cycloneSetDspOutputSelection(int output, unsigned int selection) {}
    virtual unsigned int cycloneGetDspOutputSelection(int output) { return 0; }
    virtual void cycloneWriteDspOutputSelection() {}
    virtual void cycloneSetAesStatus(int index, int value) {}
    virtual void cycloneWriteAesStatusTable() {}
    virtual int cycloneGetAesStatusByte(int index) { return 0; }
    virtual int cycloneGetAesHwStatusByte(int receiver) { return 0; }
    virtual int cycloneGetAesPhase(int receiver) { return 0; }
    virtual int cycloneGetAesFrequency(int receiver) { return 0; }
    virtual void cycloneUpdateStatus() {}
    virtual void cycloneUpdateTimecode() {}
    virtual int cycloneGetSamplerate() { return 0; }
    virtual bool cycloneIsLocked() { return false; }
    virtual bool cycloneIsSyncLost() { return false; }
    virtual void cycloneOnVSync() {}
    virtual void cycloneDumpRoutingTable() {}
    virtual void cycloneUpdateReferenceSamplerate() {}
    virtual int cycloneGetReferenceSamplerate() { return 0; }
    virtual void cycloneSetGpioFunction(int pin, GpioFunction function) {}
    virtual GpioFunction cycloneGetGpioFunction(int pin) { return GpioFunction(0); }
    virtual void cycloneSetGpioOutputLevel(int levels) {}
    // Bit j is remote line j, set = high; a low line is a pressed input.
    virtual int cycloneGetGpioLevel() { return 0; }
    virtual void cycloneInitGpioByConfig() {}
    virtual bool cycloneIsSdiLocked() { return false; }
    virtual int cycloneGetSdiStatus() { return 0; }
    // Writes exactly TimecodeSize bytes.
    virtual void cycloneGetTimecode(unsigned char* buffer)
    {
        if (buffer)
            std::memset(buffer, 0, TimecodeSize);
    }
    virtual bool cycloneIsSdiGroupAvailable(int group) { return false; }
    virtual void cycloneSetupReferenceTable() {}

    // Audio serial ring buffer
    virtual int sscGetBufferSize() { return 0; }
    virtual int sscUpdateReadInfo() { return 0; }
    virtual int sscGetReadIndexStart() { return 0; }
    virtual int sscUpdateWriteInfo() { return 0; }
    virtual int sscGetWriteIndexStart() { return 0; }
    virtual int sscGetSamplerate() { return 0; }
    virtual int* sscGetReadBuffer() { return nullptr; }
    virtual int* sscGetWriteBuffer() { return nullptr; }
    virtual void sscAdvanceReadIndex(int count) {}
    virtual void sscAdvanceWriteIndex(int count) {}
    virtual void sscEnableTransfer() {}
    virtual void sscDisableTransfer() {}
    virtual void sscGetData(int channel, int count, int* data) {}

    // Fan and backlight
    virtual void setFan(int level) {}
    virtual void setBacklight(int percent) {}
    virtual int getFanLevel() { return 0; }

    // Model: true on the two larger meter models.
    virtual bool isOv68() { return false; }

    // System
    virtual bool isFirstPartitionActive() { return false; }
    virtual float getAdcCalibration10(int channel) { return 0.0f; }
    virtual void unmountStick() {}
    // Free space of the mounted USB stick in MB.
    virtual float usbStickFreeSpaceMb() { return 0.0f; }
    // The mounted USB stick takes no writes (write-protected, or mounted read-only).
    virtual bool isUsbStickReadOnly() { return false; }
    virtual void reboot() {}
    virtual void restart() {}
    virtual void fileSync() {}
    virtual void watchdogKeepalive() {}
    virtual void closeWatchdog() {}
    // The open watchdog device's descriptor, -1 when there is none. The crash handlers
    // close the watchdog through a copy of it taken in advance, never through the device.
    virtual int watchdogDescriptor() { return -1; }

    // Boot environment storage: two copies of BootEnvironmentCopySize bytes, each at a
    // storage offset; a read takes size bytes from offset, a copy or a part of one. A read
    // that finds no storage returns false; a true one fills the block.
    virtual bool readBootEnvironment(int offset, unsigned char* block, int size) { return false; }
    virtual void writeBootEnvironment(int offset, const unsigned char* block, int size) {}

    // Device preset import and the end of the application
    // The folder that stands for "/" of the meter's file system: the system programs,
    // the loop device, the image's mount point and the meter's configuration folder are
    // taken below it. Empty when there is none: then nothing is unloaded, mounted or copied.
    virtual QString deviceRoot() { return QString(); }
    // Ends the application with the exit status, so that it starts again in the state
    // just stored.
    virtual void exitProcess(int status) {}
};
