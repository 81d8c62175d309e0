/*
 * Reports two digital inputs and one reference, and places the inputs at a fixed hardware channel.
 */
#include "monitoringboard.h"

MonitoringBoard::MonitoringBoard(int slot)
    : Board(slot)
{
}

const char* MonitoringBoard::getTypeName() const
{
    return "Monitoring";
}

int MonitoringBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int MonitoringBoard::getDigitalInputChannelCount() const
{
    return 2;
}

int MonitoringBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int MonitoringBoard::getDigitalOutputChannelCount() const
{
    return 0;
}

int MonitoringBoard::getReferenceCount() const
{
    return 1;
}

int MonitoringBoard::getAudioInputDigitalOffset() const
{
    // Replaces Board's own calculation, so the pair starts at channel 0 whichever slot is given.
    return 0;
}
