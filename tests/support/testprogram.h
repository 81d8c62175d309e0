#pragma once

#include "dsp/dsp.h"

// A program of any read-command table, by default on chip 0, core 1; it reads its
// result frames as the base does.
class TestProgram : public Dsp
{
public:
    TestProgram(DspCommand* table, int count, int chip = 0, int core = 1)
        : Dsp("TEST.PBL", chip, core, table, count)
    {
    }
    void initTasklist() override {}
    const char* className() override { return "TestProgram"; }
};

// A table of blocks of 4, 6 and 16 words: "A", "B", "C" with command numbers 7, 8, 9.
struct SmallTable
{
    DspCommand records[4] = {{0, "A", 7, 4}, {0, "B", 8, 6}, {0, "C", 9, 16}, {0, "TEST_COMMAND_LIST_SIZE", 0, 0}};
};
