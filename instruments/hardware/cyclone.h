#pragma once

#include "hardware/hardwaretypes.h"

class Board;

// The meter's FPGA: audio routing, AES/EBU channel status, receiver and SDI
// status, sample rates, timecode and the remote GPIO pins. It keeps no state:
// every operation is answered by the installed HardwareDevice.
class Cyclone
{
public:
    virtual ~Cyclone();

    virtual void updateAesStatusBlock();
    virtual void clearRoutingTable();
    virtual void routeOutput(int output, int source);
    virtual int getOuputRouting(int output);
    virtual void writeRoutingTable();
    virtual void routeAnalogBoardInputToDigitalOutput(Board* board);
    virtual void writeAdcCorrectionTable();
    virtual void setDspOutputSelection(int output, unsigned int selection);
    virtual unsigned int getDspOutputSelection(int output);
    virtual void writeDspOutputSelection();
    virtual void setAesStatus(int index, int value);
    virtual void writeAesStatusTable();
    virtual int getAesStatusByte(int index);
    virtual int getAesHwStatusByte(int receiver);
    virtual int getAesPhase(int receiver);
    virtual int getAesFrequency(int receiver);
    virtual void updateStatus();
    virtual void updateTimecode();
    virtual int getSamplerate();
    virtual bool isLocked();
    virtual bool isSyncLost();
    virtual void onVSync();
    virtual void dumpRoutingTable();
    virtual void updateReferenceSamplerate();
    virtual int getReferenceSamplerate();
    virtual void setGpioFunction(int pin, GpioFunction function);
    virtual GpioFunction getGpioFunction(int pin);
    virtual void setGpioOutputLevel(int levels);
    // Bit j is remote line j, set = high (released).
    virtual int getGpioLevel();
    virtual void initGpioByConfig();
    virtual bool isSdiLocked();
    virtual int getSdiStatus();
    // Writes exactly TimecodeSize bytes.
    virtual void getTimecode(unsigned char* buffer);
    virtual bool isSdiGroupAvailable(int group);
    virtual void setupReferenceTable();
};

// Created by the start function after initHardware, deleted at stop; null otherwise.
extern Cyclone* g_cyclone;
