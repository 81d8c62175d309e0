/*
 * Presents eight digital inputs and no outputs; it inherits Board's reference count of zero and so
 * adds nothing to the reference numbering.
 */
#include "generatorboard.h"

GeneratorBoard::GeneratorBoard(int slot)
    : Board(slot)
{
}

const char* GeneratorBoard::getTypeName() const
{
    return "Generator";
}

int GeneratorBoard::getAnalogInputChannelCount() const
{
    return 0;
}

int GeneratorBoard::getDigitalInputChannelCount() const
{
    return 8;
}

int GeneratorBoard::getAnalogOutputChannelCount() const
{
    return 0;
}

int GeneratorBoard::getDigitalOutputChannelCount() const
{
    return 0;
}
