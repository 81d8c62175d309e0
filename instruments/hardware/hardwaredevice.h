#pragma once

#include "hardware/hardwaretypes.h"

#include <QDateTime>

class Board;
struct DspTasklist;

// Every call that would reach the meter's electronics goes through the installed
// device. The desktop device answers with fixed values and changes nothing on the
// machine; tests install a scripted one to drive inputs. The device is chosen
// before the meter application starts and is read from every thread.
class HardwareDevice
{
public:
    virtual ~HardwareDevice();

    // The installed device; the desktop device while none is installed.
    static HardwareDevice& current();
    // Installs a device (null: the desktop device again) and returns the previous
    // one, or null when the desktop device was installed. The caller keeps ownership.
    static HardwareDevice* install(HardwareDevice* device);

    // GPIO
    virtual void gpioSet(int pin, int level) = 0;
    virtual void gpioInput(int pin, int pullUp) = 0;
    virtual void gpioOutput(int pin, int level) = 0;
    virtual void gpioSetGpioPeriph(int pin, int pullUp) = 0;
    virtual void gpioSetAPeriph(int pin, int pullUp) = 0;
    virtual void gpioSetBPeriph(int pin, int pullUp) = 0;
    virtual void gpioDeglitch(int pin, int enable) = 0;
    virtual void gpioMultidrive(int pin, int enable) = 0;
    virtual int gpioGet(int pin) = 0;
    virtual int gpioBootCyclone(unsigned char* image, int length) = 0;

    // SPI
    virtual int spiDspTransfer(int* send, int* receive, int count) = 0;
    virtual int spiFlashTransfer(unsigned char* send, unsigned char* receive, int count) = 0;

    // I2C
    virtual void i2cInitHardware() = 0;
    virtual void writeI2cFifoIntern(unsigned char* data, int length) = 0;
    virtual int i2cTransfer(int address, int writeLength, unsigned char* writeData, int readLength,
                            unsigned char* readData) = 0;
    virtual int readI2cFifoExtern(unsigned char* data) = 0;
    virtual bool isI2cAcknowledged() = 0;

    // Temperature sensors, degrees Celsius
    virtual float se95_getMainboardTemperature() = 0;
    virtual float se95_getBoardTemperature(int slot) = 0;

    // Real-time clock and system time
    virtual void m41t83_setTime(const QDateTime& time) = 0;
    virtual QDateTime m41t83_getTime() = 0;
    virtual void setLinuxTime(const QDateTime& time) = 0;

    // Audio codec
    virtual void writeCodec(unsigned char* data, int length) = 0;
    virtual void akmWrite(unsigned char reg, unsigned char value) = 0;
    virtual unsigned char akmRead(unsigned char reg) = 0;

    // FPGA tables
    virtual void writeRoutingTable(unsigned char (*table)[208]) = 0;
    virtual void readRoutingTable(unsigned char (*table)[208]) = 0;
    virtual void writeStatusTable(unsigned char (*table)[48]) = 0;
    virtual void readStatusTable(unsigned char (*table)[48]) = 0;
    virtual void writeAdcCorrectionTable(unsigned char* table) = 0;
    virtual void readAesRxStatus(int receiver, int length, unsigned char* status) = 0;

    // Chip identity: fills at most 6 bytes; returns the first byte of the buffer.
    virtual int readChipId(unsigned char* id) = 0;

    // Flash
    virtual void flashBulkErase() = 0;
    virtual void flashWriteBlock(int block, unsigned char* data) = 0;
    virtual void flashReadBlock(int block, unsigned char* data) = 0;
    virtual int flashReadId() = 0;

    // EEPROM: an image is EepromImageSize bytes.
    virtual void eepromReadAll(int address, unsigned char* buffer) = 0;
    virtual void eepromWriteBlock(int address, int offset, unsigned char* data) = 0;

    // DSP chips
    virtual void dspReset() = 0;
    virtual void dspBoot(int chip, int core, const char* programFile) = 0;
    virtual void dspReadData(int chip, int core, int address, int* data, int count) = 0;
    virtual void dspWriteData(int chip, int core, int address, int* data, int count) = 0;
    virtual void stopAllTasklist() = 0;
    virtual void startTasklist(DspTasklist* tasklist) = 0;
    virtual void dspEnableVSync() = 0;
    virtual void dspDisableVSync() = 0;
    virtual int getTasklistData(int** data, int& count) = 0;
    virtual int getDspCount() = 0;

    // FPGA control registers
    virtual void setCycloneControlFrequency(Frequency frequency) = 0;
    virtual void setCycloneControlAesReference(AesReference reference) = 0;
    virtual void setAes2SdiTest(bool enable) = 0;
    virtual void setCycloneLoopThrough() = 0;
    virtual void setCycloneLoopThrough(bool enable) = 0;
    virtual void enableTdmTransfer() = 0;
    virtual void disableTdmTransfer() = 0;
    virtual void setCycloneControlBoardType(int slot, CycloneBoardType type) = 0;
    virtual void setupBoardType(int slot, BoardType type) = 0;
    virtual void setGain(int slot, bool high) = 0;
    virtual void setCycloneControlRoutingRamBankSwitch(bool bank) = 0;
    virtual void setCycloneControlStatusRamBankSwitch(bool bank) = 0;
    virtual void setCycloneControlAesLoopbackTest(bool enable) = 0;
    virtual void setCycloneControlSamReceiveRamCount(int count) = 0;
    virtual void setCycloneControlSamSendRamCount(int count) = 0;
    virtual void setCycloneDspOutputSelection(unsigned int first, unsigned int second,
                                              unsigned int third) = 0;
    virtual void setCycloneTestMuxSelection(unsigned char a, unsigned char b, unsigned char c,
                                            unsigned char d, unsigned char e) = 0;
    virtual void setCycloneSscDivider(int divider) = 0;
    virtual void setCycloneSdiMux(bool sdi) = 0;
    virtual void setCycloneGpio(int levels) = 0;
    virtual void setCycloneBoardControl(unsigned int control) = 0;
    virtual int getCycloneStatus() = 0;
    virtual int getCycloneGpio() = 0;
    virtual bool isSdiBoardAvailable() = 0;
    virtual int detectBoardType(int slot) = 0;

    // FPGA interface object (Cyclone)
    virtual void cycloneUpdateAesStatusBlock() = 0;
    virtual void cycloneClearRoutingTable() = 0;
    virtual void cycloneRouteOutput(int output, int source) = 0;
    virtual int cycloneGetOuputRouting(int output) = 0;
    virtual void cycloneWriteRoutingTable() = 0;
    virtual void cycloneRouteAnalogBoardInputToDigitalOutput(Board* board) = 0;
    virtual void cycloneWriteAdcCorrectionTable() = 0;
    virtual void cycloneSetDspOutputSelection(int output, unsigned int selection) = 0;
    virtual unsigned int cycloneGetDspOutputSelection(int output) = 0;
    virtual void cycloneWriteDspOutputSelection() = 0;
    virtual void cycloneSetAesStatus(int index, int value) = 0;
    virtual void cycloneWriteAesStatusTable() = 0;
    virtual int cycloneGetAesStatusByte(int index) = 0;
    virtual int cycloneGetAesHwStatusByte(int receiver) = 0;
    virtual int cycloneGetAesPhase(int receiver) = 0;
    virtual int cycloneGetAesFrequency(int receiver) = 0;
    virtual void cycloneUpdateStatus() = 0;
    virtual void cycloneUpdateTimecode() = 0;
    virtual int cycloneGetSamplerate() = 0;
    virtual bool cycloneIsLocked() = 0;
    virtual bool cycloneIsSyncLost() = 0;
    virtual void cycloneOnVSync() = 0;
    virtual void cycloneDumpRoutingTable() = 0;
    virtual void cycloneUpdateReferenceSamplerate() = 0;
    virtual int cycloneGetReferenceSamplerate() = 0;
    virtual void cycloneSetGpioFunction(int pin, GpioFunction function) = 0;
    virtual GpioFunction cycloneGetGpioFunction(int pin) = 0;
    virtual void cycloneSetGpioOutputLevel(int levels) = 0;
    // Bit j is remote line j, set = high; a low line is a pressed input.
    virtual int cycloneGetGpioLevel() = 0;
    virtual void cycloneInitGpioByConfig() = 0;
    virtual bool cycloneIsSdiLocked() = 0;
    virtual int cycloneGetSdiStatus() = 0;
    // Writes exactly TimecodeSize bytes.
    virtual void cycloneGetTimecode(unsigned char* buffer) = 0;
    virtual bool cycloneIsSdiGroupAvailable(int group) = 0;
    virtual void cycloneSetupReferenceTable() = 0;

    // Audio serial ring buffer
    virtual int sscGetBufferSize() = 0;
    virtual int sscUpdateReadInfo() = 0;
    virtual int sscGetReadIndexStart() = 0;
    virtual int sscUpdateWriteInfo() = 0;
    virtual int sscGetWriteIndexStart() = 0;
    virtual int sscGetSamplerate() = 0;
    virtual int* sscGetReadBuffer() = 0;
    virtual int* sscGetWriteBuffer() = 0;
    virtual void sscAdvanceReadIndex(int count) = 0;
    virtual void sscAdvanceWriteIndex(int count) = 0;
    virtual void sscEnableTransfer() = 0;
    virtual void sscDisableTransfer() = 0;
    virtual void sscGetData(int channel, int count, int* data) = 0;

    // Fan and backlight
    virtual void setFan(int level) = 0;
    virtual void setBacklight(int percent) = 0;
    virtual int getFanLevel() = 0;

    // System
    virtual bool isFirstPartitionActive() = 0;
    virtual float getAdcCalibration10(int channel) = 0;
    virtual void unmountStick() = 0;
    virtual void reboot() = 0;
    virtual void restart() = 0;
    virtual void fileSync() = 0;
    virtual void watchdogKeepalive() = 0;
    virtual void closeWatchdog() = 0;
    // The open watchdog device's descriptor, -1 when there is none. The crash handlers
    // close the watchdog through a copy of it taken in advance, never through the device.
    virtual int watchdogDescriptor() = 0;

    // Boot environment storage: one copy of BootEnvironmentCopySize bytes at a
    // storage offset. A read that finds no storage returns false.
    virtual bool readBootEnvironment(int offset, unsigned char* block, int size) = 0;
    virtual void writeBootEnvironment(int offset, const unsigned char* block, int size) = 0;
};
