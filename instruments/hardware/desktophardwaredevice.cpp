#include "desktophardwaredevice.h"

#include <QDebug>

#include <cstring>

void DesktopHardwareDevice::gpioSet(int pin, int level)
{
}

void DesktopHardwareDevice::gpioInput(int pin, int pullUp)
{
}

void DesktopHardwareDevice::gpioOutput(int pin, int level)
{
}

void DesktopHardwareDevice::gpioSetGpioPeriph(int pin, int pullUp)
{
}

void DesktopHardwareDevice::gpioSetAPeriph(int pin, int pullUp)
{
}

void DesktopHardwareDevice::gpioSetBPeriph(int pin, int pullUp)
{
}

void DesktopHardwareDevice::gpioDeglitch(int pin, int enable)
{
}

void DesktopHardwareDevice::gpioMultidrive(int pin, int enable)
{
}

int DesktopHardwareDevice::gpioGet(int pin)
{
    return 0;
}

int DesktopHardwareDevice::gpioBootCyclone(unsigned char* image, int length)
{
    return 0;
}

int DesktopHardwareDevice::spiDspTransfer(int* send, int* receive, int count)
{
    return 0;
}

int DesktopHardwareDevice::spiFlashTransfer(unsigned char* send, unsigned char* receive, int count)
{
    return 0;
}

void DesktopHardwareDevice::i2cInitHardware()
{
}

void DesktopHardwareDevice::writeI2cFifoIntern(unsigned char* data, int length)
{
}

int DesktopHardwareDevice::i2cTransfer(int address, int writeLength, unsigned char* writeData, int readLength, unsigned char* readData)
{
    return 0;
}

int DesktopHardwareDevice::readI2cFifoExtern(unsigned char* data)
{
    return 0;
}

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
    return 40.0f + float(slot);
}

void DesktopHardwareDevice::m41t83_setTime(const QDateTime& time)
{
}

QDateTime DesktopHardwareDevice::m41t83_getTime()
{
    return QDateTime::currentDateTime();
}

void DesktopHardwareDevice::setLinuxTime(const QDateTime& time)
{
}

void DesktopHardwareDevice::writeCodec(unsigned char* data, int length)
{
}

void DesktopHardwareDevice::akmWrite(unsigned char reg, unsigned char value)
{
}

unsigned char DesktopHardwareDevice::akmRead(unsigned char reg)
{
    return 0;
}

void DesktopHardwareDevice::writeRoutingTable(unsigned char (*table)[208])
{
}

void DesktopHardwareDevice::readRoutingTable(unsigned char (*table)[208])
{
}

void DesktopHardwareDevice::writeStatusTable(unsigned char (*table)[48])
{
}

void DesktopHardwareDevice::readStatusTable(unsigned char (*table)[48])
{
}

void DesktopHardwareDevice::writeAdcCorrectionTable(unsigned char* table)
{
}

void DesktopHardwareDevice::readAesRxStatus(int receiver, int length, unsigned char* status)
{
}

int DesktopHardwareDevice::readChipId(unsigned char* id)
{
    // Nothing is written: the caller sees the bytes it put there.
    return id ? id[0] : 0;
}

void DesktopHardwareDevice::flashBulkErase()
{
}

void DesktopHardwareDevice::flashWriteBlock(int block, unsigned char* data)
{
}

void DesktopHardwareDevice::flashReadBlock(int block, unsigned char* data)
{
}

int DesktopHardwareDevice::flashReadId()
{
    return 0;
}

void DesktopHardwareDevice::eepromReadAll(int address, unsigned char* buffer)
{
}

void DesktopHardwareDevice::eepromWriteBlock(int address, int offset, unsigned char* data)
{
}

void DesktopHardwareDevice::dspReset()
{
}

void DesktopHardwareDevice::dspBoot(int chip, int core, const char* programFile)
{
}

void DesktopHardwareDevice::dspReadData(int chip, int core, int address, int* data, int count)
{
}

void DesktopHardwareDevice::dspWriteData(int chip, int core, int address, int* data, int count)
{
}

void DesktopHardwareDevice::stopAllTasklist()
{
}

void DesktopHardwareDevice::startTasklist(DspTasklist* tasklist)
{
}

void DesktopHardwareDevice::dspEnableVSync()
{
}

void DesktopHardwareDevice::dspDisableVSync()
{
}

int DesktopHardwareDevice::getTasklistData(int** data, int& count)
{
    // No error, and neither output is written.
    return 0;
}

int DesktopHardwareDevice::getDspCount()
{
    return 3;
}

void DesktopHardwareDevice::setCycloneControlFrequency(Frequency frequency)
{
}

void DesktopHardwareDevice::setCycloneControlAesReference(AesReference reference)
{
}

void DesktopHardwareDevice::setAes2SdiTest(bool enable)
{
}

void DesktopHardwareDevice::setCycloneLoopThrough()
{
}

void DesktopHardwareDevice::setCycloneLoopThrough(bool enable)
{
}

void DesktopHardwareDevice::enableTdmTransfer()
{
}

void DesktopHardwareDevice::disableTdmTransfer()
{
}

void DesktopHardwareDevice::setCycloneControlBoardType(int slot, CycloneBoardType type)
{
}

void DesktopHardwareDevice::setupBoardType(int slot, BoardType type)
{
}

void DesktopHardwareDevice::setGain(int slot, bool high)
{
}

void DesktopHardwareDevice::setCycloneControlRoutingRamBankSwitch(bool bank)
{
}

void DesktopHardwareDevice::setCycloneControlStatusRamBankSwitch(bool bank)
{
}

void DesktopHardwareDevice::setCycloneControlAesLoopbackTest(bool enable)
{
}

void DesktopHardwareDevice::setCycloneControlSamReceiveRamCount(int count)
{
}

void DesktopHardwareDevice::setCycloneControlSamSendRamCount(int count)
{
}

void DesktopHardwareDevice::setCycloneDspOutputSelection(unsigned int first, unsigned int second, unsigned int third)
{
}

void DesktopHardwareDevice::setCycloneTestMuxSelection(unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e)
{
}

void DesktopHardwareDevice::setCycloneSscDivider(int divider)
{
}

void DesktopHardwareDevice::setCycloneSdiMux(bool sdi)
{
}

void DesktopHardwareDevice::setCycloneGpio(int levels)
{
}

void DesktopHardwareDevice::setCycloneBoardControl(unsigned int control)
{
}

int DesktopHardwareDevice::getCycloneStatus()
{
    return 0;
}

int DesktopHardwareDevice::getCycloneGpio()
{
    return 0;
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

void DesktopHardwareDevice::cycloneUpdateAesStatusBlock()
{
}

void DesktopHardwareDevice::cycloneClearRoutingTable()
{
}

void DesktopHardwareDevice::cycloneRouteOutput(int output, int source)
{
}

int DesktopHardwareDevice::cycloneGetOuputRouting(int output)
{
    return 0;
}

void DesktopHardwareDevice::cycloneWriteRoutingTable()
{
}

void DesktopHardwareDevice::cycloneRouteAnalogBoardInputToDigitalOutput(Board* board)
{
}

void DesktopHardwareDevice::cycloneWriteAdcCorrectionTable()
{
}

void DesktopHardwareDevice::cycloneSetDspOutputSelection(int output, unsigned int selection)
{
}

unsigned int DesktopHardwareDevice::cycloneGetDspOutputSelection(int output)
{
    return 0;
}

void DesktopHardwareDevice::cycloneWriteDspOutputSelection()
{
}

void DesktopHardwareDevice::cycloneSetAesStatus(int index, int value)
{
}

void DesktopHardwareDevice::cycloneWriteAesStatusTable()
{
}

int DesktopHardwareDevice::cycloneGetAesStatusByte(int index)
{
    return 0;
}

int DesktopHardwareDevice::cycloneGetAesHwStatusByte(int receiver)
{
    return 0;
}

int DesktopHardwareDevice::cycloneGetAesPhase(int receiver)
{
    return 0;
}

int DesktopHardwareDevice::cycloneGetAesFrequency(int receiver)
{
    return 0;
}

void DesktopHardwareDevice::cycloneUpdateStatus()
{
}

void DesktopHardwareDevice::cycloneUpdateTimecode()
{
}

int DesktopHardwareDevice::cycloneGetSamplerate()
{
    return 0;
}

bool DesktopHardwareDevice::cycloneIsLocked()
{
    return true;
}

bool DesktopHardwareDevice::cycloneIsSyncLost()
{
    return false;
}

void DesktopHardwareDevice::cycloneOnVSync()
{
}

void DesktopHardwareDevice::cycloneDumpRoutingTable()
{
}

void DesktopHardwareDevice::cycloneUpdateReferenceSamplerate()
{
}

int DesktopHardwareDevice::cycloneGetReferenceSamplerate()
{
    return 48000;
}

void DesktopHardwareDevice::cycloneSetGpioFunction(int pin, GpioFunction function)
{
}

GpioFunction DesktopHardwareDevice::cycloneGetGpioFunction(int pin)
{
    return GpioFunction(0);
}

void DesktopHardwareDevice::cycloneSetGpioOutputLevel(int levels)
{
}

int DesktopHardwareDevice::cycloneGetGpioLevel()
{
    return IdleGpioLevels;
}

void DesktopHardwareDevice::cycloneInitGpioByConfig()
{
}

bool DesktopHardwareDevice::cycloneIsSdiLocked()
{
    return true;
}

int DesktopHardwareDevice::cycloneGetSdiStatus()
{
    return 0;
}

void DesktopHardwareDevice::cycloneGetTimecode(unsigned char* buffer)
{
    std::memset(buffer, 0, TimecodeSize);
}

bool DesktopHardwareDevice::cycloneIsSdiGroupAvailable(int group)
{
    return false;
}

void DesktopHardwareDevice::cycloneSetupReferenceTable()
{
}

int DesktopHardwareDevice::sscGetBufferSize()
{
    return 0;
}

int DesktopHardwareDevice::sscUpdateReadInfo()
{
    return 0;
}

int DesktopHardwareDevice::sscGetReadIndexStart()
{
    return 0;
}

int DesktopHardwareDevice::sscUpdateWriteInfo()
{
    return 0;
}

int DesktopHardwareDevice::sscGetWriteIndexStart()
{
    return 0;
}

int DesktopHardwareDevice::sscGetSamplerate()
{
    return 0;
}

int* DesktopHardwareDevice::sscGetReadBuffer()
{
    return nullptr;
}

int* DesktopHardwareDevice::sscGetWriteBuffer()
{
    return nullptr;
}

void DesktopHardwareDevice::sscAdvanceReadIndex(int count)
{
}

void DesktopHardwareDevice::sscAdvanceWriteIndex(int count)
{
}

void DesktopHardwareDevice::sscEnableTransfer()
{
}

void DesktopHardwareDevice::sscDisableTransfer()
{
}

void DesktopHardwareDevice::sscGetData(int channel, int count, int* data)
{
}

void DesktopHardwareDevice::setFan(int level)
{
}

void DesktopHardwareDevice::setBacklight(int percent)
{
}

int DesktopHardwareDevice::getFanLevel()
{
    return 0;
}

bool DesktopHardwareDevice::isFirstPartitionActive()
{
    return true;
}

float DesktopHardwareDevice::getAdcCalibration10(int channel)
{
    return 0.0f;
}

void DesktopHardwareDevice::unmountStick()
{
}

void DesktopHardwareDevice::reboot()
{
}

void DesktopHardwareDevice::restart()
{
}

void DesktopHardwareDevice::fileSync()
{
}

void DesktopHardwareDevice::watchdogKeepalive()
{
}

void DesktopHardwareDevice::closeWatchdog()
{
}

int DesktopHardwareDevice::watchdogDescriptor()
{
    return -1;
}

bool DesktopHardwareDevice::readBootEnvironment(int offset, unsigned char* block, int size)
{
    return false;
}

void DesktopHardwareDevice::writeBootEnvironment(int offset, const unsigned char* block, int size)
{
}
