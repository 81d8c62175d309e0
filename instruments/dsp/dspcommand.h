#pragma once

// One record of a program's read-command table. A read command is addressed by its
// position in the table; the command number is what the DSP program understands.
// The offset is filled by the program's constructor.
struct DspCommand
{
    int offset;       // words into one result frame
    const char* name;
    int command;
    int size;         // words of the command's block
};
