#pragma once

#include "scriptedprograms.h"

#include "application/loudnessthread.h"
#include "config/instrumentgroup/audiogroup.h"
#include "utility/profile.h"

#include <QString>
#include <QStringList>

class LoggingInstrument;
class LoudnessLoudnessType;

// An audio group on the "digital" domain whose loudness and level programs answer
// scripted words: the loudness levels (block 10) and momentary words of its momentary
// sum on internal channel 16, and the LTC words (block 11). It also keeps a logging
// instrument, which the catalogue leaves out. The channel-mode and standard prototypes
// and the boards must exist. The output data it builds belong to the DSP controller
// until its next startConfig, which must not come while the group is used.
class MeasuringGroup : public AudioGroup
{
public:
    static constexpr int MomentaryChannel = 16;

    // An empty standard name leaves the group without a standard.
    explicit MeasuringGroup(MicrosecondClock clock, const QString& modeName = QStringLiteral("stereo"),
                            const QString& standardName = QStringLiteral("EBU"));
    ~MeasuringGroup() override;

    // A group of the "Timecode" channel mode reading timecode at 25 fps, added to the
    // preset, which then has a timecode group.
    static MeasuringGroup* addTimecodeGroup(MicrosecondClock clock);

    QStringList getInstrumentClassNames() override;

    // The nine loudness outputs in their fixed positions, on the real output data.
    void buildLoudnessOutputs();
    // Null for a standard that does not measure loudness.
    LoudnessLoudnessType* standard() const;
    LoggingInstrument* addLoggingInstrument(LoggingMode mode);

    // The level the test-time control reads: trunc(8388607 x 10^(dB / 20)).
    void setLevelDb(float db);
    void setLevelWord(int word);
    // The numeric word of the momentary output.
    void setMomentaryWord(int word);
    // LTC words 0 to 2 of the level program.
    void setLtcWords(int hoursWord, int minutesWord, int framesWord);

    ScriptedLoudnessProgram loudness;
    ScriptedLevelProgram level;
};
