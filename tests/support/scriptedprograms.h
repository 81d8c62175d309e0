#pragma once

#include "dsp/mcdsp.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"

#include <QHash>
#include <QPair>

// Result words a test writes by block position and index; 0 for any other word.
class ScriptedWords
{
public:
    void setWord(int command, int index, int word) { m_words.insert(qMakePair(command, index), word); }
    int word(int command, int index) const { return m_words.value(qMakePair(command, index), 0); }

private:
    QHash<QPair<int, int>, int> m_words;
};

// A loudness program (chip 0, core 1) that answers the scripted words, as on the meter.
class ScriptedLoudnessProgram : public SplDsp, public ScriptedWords
{
public:
    ScriptedLoudnessProgram() : SplDsp(0, 1) {}
    int getData(int command, int index) override { return word(command, index); }
};

// A level program (chip 0, core 0) that answers the scripted words.
class ScriptedLevelProgram : public PpmDsp, public ScriptedWords
{
public:
    ScriptedLevelProgram() : PpmDsp(0, 0) {}
    int getData(int command, int index) override { return word(command, index); }
};

// A correlator program (chip 0, core 2) that answers the scripted words; the correlator
// group g's block n is at position g x 4 + n.
class ScriptedCorrelatorProgram : public McDsp, public ScriptedWords
{
public:
    ScriptedCorrelatorProgram() : McDsp(0, 2) {}
    int getData(int command, int index) override { return word(command, index); }
};

// Loudness and level programs that read their result frames, as on the meter, whatever
// g_DemoModus says; a test writes the frames with setFrameWord and selects them with
// DspController::setItemIndex, so that several frames come with one display frame.
class ScriptedSplDsp : public SplDsp
{
public:
    ScriptedSplDsp()
        : SplDsp(0, 1)
    {
    }
    int getData(int command, int index) override { return Dsp::getData(command, index); }
};

class ScriptedPpmDsp : public PpmDsp
{
public:
    ScriptedPpmDsp()
        : PpmDsp(0, 0)
    {
    }
    int getData(int command, int index) override { return Dsp::getData(command, index); }
};

// Writes a word of the block at table position command into result frame frame
// (0 to Dsp::ResultFrames - 1) of the program.
inline void setFrameWord(Dsp& program, const DspCommand* table, int frame, int command, int index, int word)
{
    program.getDataPointer()[size_t(frame) * size_t(program.getFrameWords()) +
                             size_t(table[command].offset + index)] = word;
}
