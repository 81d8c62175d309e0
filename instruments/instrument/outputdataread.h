#pragma once

#include "dsp/outputdata.h"

// An output's words where the output may be missing: 0 without one.
inline int dataNumOf(OutputData* output)
{
    return output ? output->getDataNum() : 0;
}

inline int dataOf(OutputData* output)
{
    return output ? output->getData() : 0;
}
