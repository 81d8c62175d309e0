#pragma once

#include "dsp/outputdata.h"

// Fills a position of an audio group's loudness list whose value no instrument needs.
class EmptyOutputData : public OutputData
{
public:
    int getData() override { return 0; }
    int getDataNum() override { return 0; }
};
