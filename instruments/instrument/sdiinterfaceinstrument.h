#pragma once

class NonAudioGroup;

// The SDI interface instrument.
class SdiInterfaceInstrument
{
public:
    // Whether the non-audio group offers the instrument: only on the SDI variant.
    static bool isAllowed(NonAudioGroup* group);
};
