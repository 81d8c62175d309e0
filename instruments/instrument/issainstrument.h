#pragma once

// The scale of the surround sound analyser.
enum SsaScale : int {
    SsaScaleClassic = 0,
    SsaScaleLoudness = 1,
};

// What the loudness program asks of a surround sound analyser: whether it shows
// loudness. The analyser implements it; the program reaches the instrument's audio
// group by a cross cast to Instrument.
class ISsaInstrument
{
public:
    virtual ~ISsaInstrument() {}

    virtual SsaScale getScale() = 0;
};
