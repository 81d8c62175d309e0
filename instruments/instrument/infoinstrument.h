#pragma once

class NonAudioGroup;

// The device-information instrument.
class InfoInstrument
{
public:
    // Whether the non-audio group offers the instrument: it never does.
    static bool isAllowed(NonAudioGroup* group);
};
