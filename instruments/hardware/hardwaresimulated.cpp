/*
 * Gives the rest of the program plain functions for the instrument's hardware, nearly all of which
 * hand their arguments unchanged to the device that HardwareDevice::current() returns and pass its
 * answer back. The device is looked up anew in each call and no reference is kept here. Nothing is
 * range-checked, clamped or copied on the way, so limits and buffer sizes are a matter between the
 * caller and the device. The stick paths, the preset orientation and the SDI variant are answered
 * here instead, from the file system, the global settings and the host mode.
 */
#include "hardwaresimulated.h"

#include "application/debug.h"
#include "client/ovlibmode.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "hardware/hardwaredevice.h"
#include "utility/writablepath.h"

#include <QDir>
#include <QFileInfo>


namespace {

const char* const UsbStickFolder = "usb-stick-simulated";

// Stand-ins for the plug-in instance's role, which is not part of this library
// yet: no host role (-1). While the global settings object does not exist (before
// the library's static objects are built or after they are gone) the standard
// model variant and a horizontal preset.
bool configIsOv5Sdi()
{
    // The pointer is tested first, so a call during start-up or shutdown yields false instead of
    // dereferencing null.
    return g_globalConfig && g_globalConfig->isOv5Sdi();
}

bool configIsScreenRotate()
{
    return g_globalConfig && g_globalConfig->isScreenRotate();
}

// In the menu host the rotation value alone decides and the settings are not consulted. In the
// other hosts either the configured rotation or a nonzero virtual rotation is enough to make the
// screen vertical.
bool isCurrentOrientationVertical()
{
    if (OvLibMode::g_OvHostWidget == OvLibMode::HostWidgetMenu)
        return OvLibMode::g_screenRotationInSorvane != 0;
    return configIsScreenRotate() || g_virtual_screen_rotate != 0;
}

} // namespace

QString getModelPathNameWithSlash(int enForcePresetPath)
{
    TRACE_FUNCTION();
    // Only -1 looks at the screen; other values fix the result. For example, 3 gives "ov5v/",
    // while 0 and 2 give "ov5h/" even on a rotated screen.
    bool vertical = enForcePresetPath == 1 || enForcePresetPath == 3;
    if (enForcePresetPath == -1)
        vertical = isCurrentOrientationVertical();
    // The prefix is the same for every model: neither isOv68() nor isOv5Sdi() has an influence on
    // the folder name.
    return QStringLiteral("ov5") + (vertical ? QLatin1Char('v') : QLatin1Char('h')) + QLatin1Char('/');
}

// The stick folder is written to (loudness logs, presets): where the working folder
// takes no new folder (an install), it is resolved in the user's state folder. A stick
// folder that is there is the stick, whether it takes writes or not: its own rights
// never move it elsewhere.
QString getUsbStickMountPath()
{
    const QString name = QString::fromLatin1(UsbStickFolder);
    // The working directory is read at each call, so a change of directory by the process also
    // changes where the stick is looked for.
    const QFileInfo local(QDir::current().absoluteFilePath(name));
    // exists() follows links and is false for one whose target is gone. The link test keeps such a
    // link as the stick's place, and isUsbStickMounted() then reports it as not mounted.
    if (local.exists() || local.isSymLink())
        return local.absoluteFilePath();
    return writablePath(name);
}

// Only builds the text; the folder is neither created nor tested. The result ends in "/", so that
// a model folder or file name can be appended directly.
QString getUsbStickPathWithoutOvSuffix()
{
    return getUsbStickMountPath() + QStringLiteral("/qor/");
}

// With the stick at /work/usb-stick-simulated and a preset path of 1, the result is
// /work/usb-stick-simulated/qor/ov5v/.
QString getUsbStickPath(int enForcePresetPath)
{
    return getUsbStickPathWithoutOvSuffix() + getModelPathNameWithSlash(enForcePresetPath);
}

// Tested anew on every call: creating or removing the folder mounts or unmounts.
bool isUsbStickMounted()
{
    TRACE_FUNCTION();
    return QFileInfo::exists(getUsbStickMountPath());
}

// The folder is not touched here. Since isUsbStickMounted() looks only at the file system, its
// answer changes only once the folder is really gone.
void unmountStick()
{
    HardwareDevice::current().unmountStick();
}

float getUsbStickFreeSpaceMb()
{
    return HardwareDevice::current().usbStickFreeSpaceMb();
}

bool isUsbStickReadOnly()
{
    return HardwareDevice::current().isUsbStickReadOnly();
}

bool isOv68()
{
    return HardwareDevice::current().isOv68();
}

bool isOv5Sdi()
{
    return configIsOv5Sdi();
}

// The standard variant of the OV5: neither a larger model nor the SDI variant.
bool isOv5()
{
    // The two answers have different sources, the installed device and the global settings.
    // Without a settings object the SDI test is false, so the device alone decides.
    return !isOv68() && !isOv5Sdi();
}

void gpioSet(int pin, int level)
{
    HardwareDevice::current().gpioSet(pin, level);
}

void gpioInput(int pin, int pullUp)
{
    HardwareDevice::current().gpioInput(pin, pullUp);
}

void gpioOutput(int pin, int level)
{
    HardwareDevice::current().gpioOutput(pin, level);
}

void gpioSetGpioPeriph(int pin, int pullUp)
{
    HardwareDevice::current().gpioSetGpioPeriph(pin, pullUp);
}

void gpioSetAPeriph(int pin, int pullUp)
{
    HardwareDevice::current().gpioSetAPeriph(pin, pullUp);
}

void gpioSetBPeriph(int pin, int pullUp)
{
    HardwareDevice::current().gpioSetBPeriph(pin, pullUp);
}

void gpioDeglitch(int pin, int enable)
{
    HardwareDevice::current().gpioDeglitch(pin, enable);
}

void gpioMultidrive(int pin, int enable)
{
    HardwareDevice::current().gpioMultidrive(pin, enable);
}

int gpioGet(int pin)
{
    return HardwareDevice::current().gpioGet(pin);
}

// The image is handed on by pointer without a copy, so it has to stay valid at least until the
// call returns.
int gpioBootCyclone(unsigned char* image, int length)
{
    return HardwareDevice::current().gpioBootCyclone(image, length);
}

int spiDspTransfer(int* send, int* receive, int count)
{
    return HardwareDevice::current().spiDspTransfer(send, receive, count);
}

int spiFlashTransfer(unsigned char* send, unsigned char* receive, int count)
{
    return HardwareDevice::current().spiFlashTransfer(send, receive, count);
}

void i2cInitHardware()
{
    HardwareDevice::current().i2cInitHardware();
}

void writeI2cFifoIntern(unsigned char* data, int length)
{
    HardwareDevice::current().writeI2cFifoIntern(data, length);
}

// Each length stands before its buffer, and the write pair before the read pair. The address and
// both lengths are plain ints, so the compiler does not notice when they are swapped.
int i2cTransfer(int address, int writeLength, unsigned char* writeData, int readLength, unsigned char* readData)
{
    return HardwareDevice::current().i2cTransfer(address, writeLength, writeData, readLength, readData);
}

// No buffer size is passed along, so the caller must provide room for whatever the device
// delivers.
int readI2cFifoExtern(unsigned char* data)
{
    return HardwareDevice::current().readI2cFifoExtern(data);
}

bool isI2cAcknowledged()
{
    return HardwareDevice::current().isI2cAcknowledged();
}

float se95_getMainboardTemperature()
{
    return HardwareDevice::current().se95_getMainboardTemperature();
}

float se95_getBoardTemperature(int slot)
{
    return HardwareDevice::current().se95_getBoardTemperature(slot);
}

void m41t83_setTime(const QDateTime& time)
{
    HardwareDevice::current().m41t83_setTime(time);
}

QDateTime m41t83_getTime()
{
    return HardwareDevice::current().m41t83_getTime();
}

void setLinuxTime(const QDateTime& time)
{
    HardwareDevice::current().setLinuxTime(time);
}

void writeCodec(unsigned char* data, int length)
{
    HardwareDevice::current().writeCodec(data, length);
}

void akmWrite(unsigned char reg, unsigned char value)
{
    HardwareDevice::current().akmWrite(reg, value);
}

unsigned char akmRead(unsigned char reg)
{
    return HardwareDevice::current().akmRead(reg);
}

// The parameter points to rows of 208 bytes, so table[2] starts at byte 416. The row length is
// part of the type, but the number of rows is not and has to be agreed with the device.
void writeRoutingTable(unsigned char (*table)[208])
{
    HardwareDevice::current().writeRoutingTable(table);
}

void readRoutingTable(unsigned char (*table)[208])
{
    HardwareDevice::current().readRoutingTable(table);
}

// Rows are 48 bytes here, so table[3] starts at byte 144. The differing row length makes the
// compiler reject a routing table passed by mistake.
void writeStatusTable(unsigned char (*table)[48])
{
    HardwareDevice::current().writeStatusTable(table);
}

void readStatusTable(unsigned char (*table)[48])
{
    HardwareDevice::current().readStatusTable(table);
}

void writeAdcCorrectionTable(unsigned char* table)
{
    HardwareDevice::current().writeAdcCorrectionTable(table);
}

// The receiver comes before the length; both are ints, and swapping them still compiles.
void readAesRxStatus(int receiver, int length, unsigned char* status)
{
    HardwareDevice::current().readAesRxStatus(receiver, length, status);
}

// Fill the buffer before the call if it is read afterwards, because a device may leave it
// untouched.
int readChipId(unsigned char* id)
{
    return HardwareDevice::current().readChipId(id);
}

void flashBulkErase()
{
    HardwareDevice::current().flashBulkErase();
}

void flashWriteBlock(int block, unsigned char* data)
{
    HardwareDevice::current().flashWriteBlock(block, data);
}

void flashReadBlock(int block, unsigned char* data)
{
    HardwareDevice::current().flashReadBlock(block, data);
}

int flashReadId()
{
    return HardwareDevice::current().flashReadId();
}

// The buffer must hold EepromImageSize bytes, that is 256; no length is passed that could limit
// the copy.
void eepromReadAll(int address, unsigned char* buffer)
{
    HardwareDevice::current().eepromReadAll(address, buffer);
}

// One call stores EepromBlockSize bytes, so a full image of 256 bytes takes 16 calls of 16 bytes.
void eepromWriteBlock(int address, int offset, unsigned char* data)
{
    HardwareDevice::current().eepromWriteBlock(address, offset, data);
}

void dspReset()
{
    HardwareDevice::current().dspReset();
}

// Chosen for string literals and other const names; a writable char pointer selects the overload
// at the end.
void dspBoot(int chip, int core, const char* programFile)
{
    HardwareDevice::current().dspBoot(chip, core, programFile);
}

void dspReadData(int chip, int core, int address, int* data, int count)
{
    HardwareDevice::current().dspReadData(chip, core, address, data, count);
}

void dspWriteData(int chip, int core, int address, int* data, int count)
{
    HardwareDevice::current().dspWriteData(chip, core, address, data, count);
}

void stopAllTasklist()
{
    HardwareDevice::current().stopAllTasklist();
}

// Only the pointer is passed on; the task list is not copied or inspected here.
void startTasklist(DspTasklist* tasklist)
{
    HardwareDevice::current().startTasklist(tasklist);
}

void dspEnableVSync()
{
    HardwareDevice::current().dspEnableVSync();
}

void dspDisableVSync()
{
    HardwareDevice::current().dspDisableVSync();
}

// Both parameters are outputs as well: the device can set the caller's pointer and count directly,
// in addition to the returned value.
int getTasklistData(int** data, int& count)
{
    return HardwareDevice::current().getTasklistData(data, count);
}

void waitMicroseconds(int microseconds)
{
    HardwareDevice::current().waitMicroseconds(microseconds);
}

int getDspCount()
{
    return HardwareDevice::current().getDspCount();
}

void setCycloneControlFrequency(Frequency frequency)
{
    HardwareDevice::current().setCycloneControlFrequency(frequency);
}

// The internal clock has the value 9, not 8, so the references cannot be walked as one unbroken
// range.
void setCycloneControlAesReference(AesReference reference)
{
    HardwareDevice::current().setCycloneControlAesReference(reference);
}

void setAes2SdiTest(bool enable)
{
    HardwareDevice::current().setAes2SdiTest(enable);
}

// Reaches the device's own method without an argument, not the bool overload with true.
void setCycloneLoopThrough()
{
    HardwareDevice::current().setCycloneLoopThrough();
}

void setCycloneLoopThrough(bool enable)
{
    HardwareDevice::current().setCycloneLoopThrough(enable);
}

void enableTdmTransfer()
{
    HardwareDevice::current().enableTdmTransfer();
}

void disableTdmTransfer()
{
    HardwareDevice::current().disableTdmTransfer();
}

// CycloneBoardType and BoardType number their items differently: 4 is SDI here but an analog input
// board with digital I/O in setupBoardType(), where SDI is 5. A value must be mapped between them,
// not cast.
void setCycloneControlBoardType(int slot, CycloneBoardType type)
{
    HardwareDevice::current().setCycloneControlBoardType(slot, type);
}

void setupBoardType(int slot, BoardType type)
{
    HardwareDevice::current().setupBoardType(slot, type);
}

void setGain(int slot, bool high)
{
    HardwareDevice::current().setGain(slot, high);
}

// The routing bank is selected separately from the status bank, which has its own call.
void setCycloneControlRoutingRamBankSwitch(bool bank)
{
    HardwareDevice::current().setCycloneControlRoutingRamBankSwitch(bank);
}

void setCycloneControlStatusRamBankSwitch(bool bank)
{
    HardwareDevice::current().setCycloneControlStatusRamBankSwitch(bank);
}

void setCycloneControlAesLoopbackTest(bool enable)
{
    HardwareDevice::current().setCycloneControlAesLoopbackTest(enable);
}

void setCycloneControlSamReceiveRamCount(int count)
{
    HardwareDevice::current().setCycloneControlSamReceiveRamCount(count);
}

void setCycloneControlSamSendRamCount(int count)
{
    HardwareDevice::current().setCycloneControlSamSendRamCount(count);
}

void setCycloneDspOutputSelection(unsigned int first, unsigned int second, unsigned int third)
{
    HardwareDevice::current().setCycloneDspOutputSelection(first, second, third);
}

void setCycloneTestMuxSelection(unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e)
{
    HardwareDevice::current().setCycloneTestMuxSelection(a, b, c, d, e);
}

void setCycloneSscDivider(int divider)
{
    HardwareDevice::current().setCycloneSscDivider(divider);
}

void setCycloneSdiMux(bool sdi)
{
    HardwareDevice::current().setCycloneSdiMux(sdi);
}

void setCycloneGpio(int levels)
{
    HardwareDevice::current().setCycloneGpio(levels);
}

void setCycloneBoardControl(unsigned int control)
{
    HardwareDevice::current().setCycloneBoardControl(control);
}

int getCycloneStatus()
{
    return HardwareDevice::current().getCycloneStatus();
}

int getCycloneGpio()
{
    return HardwareDevice::current().getCycloneGpio();
}

bool isSdiBoardAvailable()
{
    return HardwareDevice::current().isSdiBoardAvailable();
}

// The answer is a plain int, so using it as a BoardType needs an explicit cast.
int detectBoardType(int slot)
{
    return HardwareDevice::current().detectBoardType(slot);
}

int sscGetBufferSize()
{
    return HardwareDevice::current().sscGetBufferSize();
}

int sscUpdateReadInfo()
{
    return HardwareDevice::current().sscUpdateReadInfo();
}

int sscGetReadIndexStart()
{
    return HardwareDevice::current().sscGetReadIndexStart();
}

int sscUpdateWriteInfo()
{
    return HardwareDevice::current().sscUpdateWriteInfo();
}

int sscGetWriteIndexStart()
{
    return HardwareDevice::current().sscGetWriteIndexStart();
}

int sscGetSamplerate()
{
    return HardwareDevice::current().sscGetSamplerate();
}

// The device's pointer is returned as it is, without a copy, so accesses through it go directly to
// the memory the device named.
int* sscGetReadBuffer()
{
    return HardwareDevice::current().sscGetReadBuffer();
}

int* sscGetWriteBuffer()
{
    return HardwareDevice::current().sscGetWriteBuffer();
}

// The count is not checked or wrapped at the buffer size here; that is left to the device.
void sscAdvanceReadIndex(int count)
{
    HardwareDevice::current().sscAdvanceReadIndex(count);
}

void sscAdvanceWriteIndex(int count)
{
    HardwareDevice::current().sscAdvanceWriteIndex(count);
}

void sscEnableTransfer()
{
    HardwareDevice::current().sscEnableTransfer();
}

void sscDisableTransfer()
{
    HardwareDevice::current().sscDisableTransfer();
}

void sscGetData(int channel, int count, int* data)
{
    HardwareDevice::current().sscGetData(channel, count, data);
}

void setFan(int level)
{
    HardwareDevice::current().setFan(level);
}

void setBacklight(int percent)
{
    HardwareDevice::current().setBacklight(percent);
}

// Asks the device rather than remembering the level last given to setFan().
int getFanLevel()
{
    return HardwareDevice::current().getFanLevel();
}

bool isFirstPartitionActive()
{
    return HardwareDevice::current().isFirstPartitionActive();
}

float getAdcCalibration10(int channel)
{
    return HardwareDevice::current().getAdcCalibration10(channel);
}
// A writable char pointer matches this overload better than the const one, so both kinds of caller
// compile without a cast.
void dspBoot(int chip, int core, char* programFile)
{
    HardwareDevice::current().dspBoot(chip, core, programFile);
}
