#pragma once

#include "hardware/hardwaretypes.h"

#include <QDateTime>
#include <QString>

struct DspTasklist;

// Preset folder of the model and orientation, with a trailing "/": "ov5h/" or
// "ov5v/". enForcePresetPath is -1 for the current orientation, 1 or 3 for the
// vertical folder, anything else for the horizontal one.
QString getModelPathNameWithSlash(int enForcePresetPath);

// The simulated USB stick: a folder in the working directory whose existence
// means a mounted stick.
QString getUsbStickMountPath();
QString getUsbStickPathWithoutOvSuffix();
QString getUsbStickPath(int enForcePresetPath);
bool isUsbStickMounted();
void unmountStick();
// Free space of the stick in MB, as the installed device answers it.
float getUsbStickFreeSpaceMb();
// Whether the stick takes no writes, as the installed device answers it.
bool isUsbStickReadOnly();

// The larger models as the installed device answers (never the desktop); the SDI
// variant from the global settings; the standard OV5 when neither.
bool isOv68();
bool isOv5Sdi();
bool isOv5();

// Device calls: each forwards to the installed HardwareDevice.

// GPIO
void gpioSet(int pin, int level);
void gpioInput(int pin, int pullUp);
void gpioOutput(int pin, int level);
void gpioSetGpioPeriph(int pin, int pullUp);
void gpioSetAPeriph(int pin, int pullUp);
void gpioSetBPeriph(int pin, int pullUp);
void gpioDeglitch(int pin, int enable);
void gpioMultidrive(int pin, int enable);
int gpioGet(int pin);
int gpioBootCyclone(unsigned char* image, int length);

// SPI
int spiDspTransfer(int* send, int* receive, int count);
int spiFlashTransfer(unsigned char* send, unsigned char* receive, int count);

// I2C
void i2cInitHardware();
void writeI2cFifoIntern(unsigned char* data, int length);
int i2cTransfer(int address, int writeLength, unsigned char* writeData, int readLength, unsigned char* readData);
int readI2cFifoExtern(unsigned char* data);
bool isI2cAcknowledged();

// Temperature sensors, degrees Celsius
float se95_getMainboardTemperature();
float se95_getBoardTemperature(int slot);

// Real-time clock and system time
void m41t83_setTime(const QDateTime& time);
QDateTime m41t83_getTime();
void setLinuxTime(const QDateTime& time);

// Audio codec
void writeCodec(unsigned char* data, int length);
void akmWrite(unsigned char reg, unsigned char value);
unsigned char akmRead(unsigned char reg);

// FPGA tables
void writeRoutingTable(unsigned char (*table)[208]);
void readRoutingTable(unsigned char (*table)[208]);
void writeStatusTable(unsigned char (*table)[48]);
void readStatusTable(unsigned char (*table)[48]);
void writeAdcCorrectionTable(unsigned char* table);
void readAesRxStatus(int receiver, int length, unsigned char* status);

// Chip identity: the desktop writes nothing into the buffer
int readChipId(unsigned char* id);

// Flash
void flashBulkErase();
void flashWriteBlock(int block, unsigned char* data);
void flashReadBlock(int block, unsigned char* data);
int flashReadId();

// EEPROM images of EepromImageSize bytes
void eepromReadAll(int address, unsigned char* buffer);
void eepromWriteBlock(int address, int offset, unsigned char* data);

// DSP chips
void dspReset();
void dspBoot(int chip, int core, char* programFile);
void dspBoot(int chip, int core, const char* programFile);
void dspReadData(int chip, int core, int address, int* data, int count);
void dspWriteData(int chip, int core, int address, int* data, int count);
void stopAllTasklist();
void startTasklist(DspTasklist* tasklist);
void dspEnableVSync();
void dspDisableVSync();
int getTasklistData(int** data, int& count);
int getDspCount();
void waitMicroseconds(int microseconds);

// FPGA control registers
void setCycloneControlFrequency(Frequency frequency);
void setCycloneControlAesReference(AesReference reference);
void setAes2SdiTest(bool enable);
void setCycloneLoopThrough();
void setCycloneLoopThrough(bool enable);
void enableTdmTransfer();
void disableTdmTransfer();
void setCycloneControlBoardType(int slot, CycloneBoardType type);
void setupBoardType(int slot, BoardType type);
void setGain(int slot, bool high);
void setCycloneControlRoutingRamBankSwitch(bool bank);
void setCycloneControlStatusRamBankSwitch(bool bank);
void setCycloneControlAesLoopbackTest(bool enable);
void setCycloneControlSamReceiveRamCount(int count);
void setCycloneControlSamSendRamCount(int count);
void setCycloneDspOutputSelection(unsigned int first, unsigned int second, unsigned int third);
void setCycloneTestMuxSelection(unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e);
void setCycloneSscDivider(int divider);
void setCycloneSdiMux(bool sdi);
void setCycloneGpio(int levels);
void setCycloneBoardControl(unsigned int control);
int getCycloneStatus();
int getCycloneGpio();
bool isSdiBoardAvailable();
int detectBoardType(int slot);

// Audio serial ring buffer
int sscGetBufferSize();
int sscUpdateReadInfo();
int sscGetReadIndexStart();
int sscUpdateWriteInfo();
int sscGetWriteIndexStart();
int sscGetSamplerate();
int* sscGetReadBuffer();
int* sscGetWriteBuffer();
void sscAdvanceReadIndex(int count);
void sscAdvanceWriteIndex(int count);
void sscEnableTransfer();
void sscDisableTransfer();
void sscGetData(int channel, int count, int* data);

// Fan and backlight
void setFan(int level);
void setBacklight(int percent);
int getFanLevel();

// System
bool isFirstPartitionActive();
float getAdcCalibration10(int channel);

