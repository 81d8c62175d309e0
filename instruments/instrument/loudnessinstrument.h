#pragma once

#include "instrument/instrument.h"

// The base of the loudness instruments (loudness numeric, loudness sum, LRA,
// monitoring). Until those instruments join, the factory makes none, so no instrument
// of a preset is one.
class LoudnessInstrument : public Instrument
{
public:
    using Instrument::Instrument;
};
