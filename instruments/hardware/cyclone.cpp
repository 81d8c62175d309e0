/*
 * Passes each operation on to the installed hardware device and hands its answer back unchanged.
 * The device is looked up through HardwareDevice::current() on every call and not kept, so a newly
 * installed device answers from the next call on. Arguments are not checked or converted here;
 * ranges and units are the device's matter. Because the methods are virtual, a subclass can
 * replace single operations and leave the others forwarding.
 */
#include "cyclone.h"

#include "hardware/hardwaredevice.h"

// Constant-initialised, so even code that runs during static construction reads null here.
Cyclone* g_cyclone = nullptr;

// Defined here and not in the header: as the first non-inline virtual function it ties the class's
// vtable to this source file under the common Itanium C++ ABI.
Cyclone::~Cyclone() = default;

void Cyclone::updateAesStatusBlock()
{
    HardwareDevice::current().cycloneUpdateAesStatusBlock();
}

void Cyclone::clearRoutingTable()
{
    HardwareDevice::current().cycloneClearRoutingTable();
}

void Cyclone::routeOutput(int output, int source)
{
    HardwareDevice::current().cycloneRouteOutput(output, source);
}

// The device method is spelled the same way, so a rename has to change both, along with any
// override.
int Cyclone::getOuputRouting(int output)
{
    return HardwareDevice::current().cycloneGetOuputRouting(output);
}

void Cyclone::writeRoutingTable()
{
    HardwareDevice::current().cycloneWriteRoutingTable();
}

// The board pointer is handed on as it is; this class neither keeps nor deletes it.
void Cyclone::routeAnalogBoardInputToDigitalOutput(Board* board)
{
    HardwareDevice::current().cycloneRouteAnalogBoardInputToDigitalOutput(board);
}

void Cyclone::writeAdcCorrectionTable()
{
    HardwareDevice::current().cycloneWriteAdcCorrectionTable();
}

void Cyclone::setDspOutputSelection(int output, unsigned int selection)
{
    HardwareDevice::current().cycloneSetDspOutputSelection(output, selection);
}

unsigned int Cyclone::getDspOutputSelection(int output)
{
    return HardwareDevice::current().cycloneGetDspOutputSelection(output);
}

void Cyclone::writeDspOutputSelection()
{
    HardwareDevice::current().cycloneWriteDspOutputSelection();
}

void Cyclone::setAesStatus(int index, int value)
{
    HardwareDevice::current().cycloneSetAesStatus(index, value);
}

void Cyclone::writeAesStatusTable()
{
    HardwareDevice::current().cycloneWriteAesStatusTable();
}

int Cyclone::getAesStatusByte(int index)
{
    return HardwareDevice::current().cycloneGetAesStatusByte(index);
}

int Cyclone::getAesHwStatusByte(int receiver)
{
    return HardwareDevice::current().cycloneGetAesHwStatusByte(receiver);
}

int Cyclone::getAesPhase(int receiver)
{
    return HardwareDevice::current().cycloneGetAesPhase(receiver);
}

int Cyclone::getAesFrequency(int receiver)
{
    return HardwareDevice::current().cycloneGetAesFrequency(receiver);
}

void Cyclone::updateStatus()
{
    HardwareDevice::current().cycloneUpdateStatus();
}

void Cyclone::updateTimecode()
{
    HardwareDevice::current().cycloneUpdateTimecode();
}

int Cyclone::getSamplerate()
{
    return HardwareDevice::current().cycloneGetSamplerate();
}

bool Cyclone::isLocked()
{
    return HardwareDevice::current().cycloneIsLocked();
}

bool Cyclone::isSyncLost()
{
    return HardwareDevice::current().cycloneIsSyncLost();
}

void Cyclone::onVSync()
{
    HardwareDevice::current().cycloneOnVSync();
}

void Cyclone::dumpRoutingTable()
{
    HardwareDevice::current().cycloneDumpRoutingTable();
}

void Cyclone::updateReferenceSamplerate()
{
    HardwareDevice::current().cycloneUpdateReferenceSamplerate();
}

int Cyclone::getReferenceSamplerate()
{
    return HardwareDevice::current().cycloneGetReferenceSamplerate();
}

void Cyclone::setGpioFunction(int pin, GpioFunction function)
{
    HardwareDevice::current().cycloneSetGpioFunction(pin, function);
}

GpioFunction Cyclone::getGpioFunction(int pin)
{
    return HardwareDevice::current().cycloneGetGpioFunction(pin);
}

// Takes one value and no pin number, unlike setGpioFunction().
void Cyclone::setGpioOutputLevel(int levels)
{
    HardwareDevice::current().cycloneSetGpioOutputLevel(levels);
}

int Cyclone::getGpioLevel()
{
    return HardwareDevice::current().cycloneGetGpioLevel();
}

void Cyclone::initGpioByConfig()
{
    HardwareDevice::current().cycloneInitGpioByConfig();
}

bool Cyclone::isSdiLocked()
{
    return HardwareDevice::current().cycloneIsSdiLocked();
}

int Cyclone::getSdiStatus()
{
    return HardwareDevice::current().cycloneGetSdiStatus();
}

// No length travels with the pointer, so the caller must provide room for TimecodeSize bytes.
void Cyclone::getTimecode(unsigned char* buffer)
{
    HardwareDevice::current().cycloneGetTimecode(buffer);
}

bool Cyclone::isSdiGroupAvailable(int group)
{
    return HardwareDevice::current().cycloneIsSdiGroupAvailable(group);
}

void Cyclone::setupReferenceTable()
{
    HardwareDevice::current().cycloneSetupReferenceTable();
}
