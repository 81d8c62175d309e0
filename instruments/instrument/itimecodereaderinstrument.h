#pragma once

class Domain;
enum TimecodeType : int;

// What the level program asks of the preset's timecode reader: its timecode type and
// the audio input that carries linear timecode. The reader instrument implements it;
// the preset manager finds it by a cross cast from the instrument.
class ITimecodeReaderInstrument
{
public:
    virtual ~ITimecodeReaderInstrument() {}

    virtual TimecodeType getType() = 0;
    // The input domain named by the reader's settings, or null.
    virtual Domain* getDomain() = 0;
    // The timecode input's channel index in that domain.
    virtual int getDomainIndex() = 0;
};
