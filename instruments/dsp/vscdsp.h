#pragma once

// Smallest form of the vectorscope program until the vectorscope instrument brings it:
// nothing creates one, so the resource test finds none.

#include "dsp/dsp.h"

class VectorscopeInstrument;

// The vectorscope program "VECSCOPE.PBL" on one core.
class VscDsp : public Dsp
{
public:
    virtual void setupVsc(VectorscopeInstrument* instrument) {}
    // The program input channels the program takes.
    virtual int getNumChannels() { return 0; }

protected:
    using Dsp::Dsp;
};
