#pragma once

#include "blitstest.h"
#include "scriptedhardwaredevice.h"

#include "instrument/blitsinstrument.h"

#include <QList>
#include <QMetaType>

#include <cstdint>
#include <functional>
#include <vector>

// Scripted frames of the line-up program, 10 ms each, played to an analyser: bursts on
// chosen channels and ident bins, silence, and the closing 2 kHz with the onset of each
// channel, its level word and its polarity.
namespace BlitsTest {

// An analyser whose state a test may put outside the machine's states.
class ForcedBlits : public BlitsInstrument
{
public:
    using BlitsInstrument::BlitsInstrument;
    void forceState(int state) { m_state = uint8_t(state); }
};

// One stretch of scripted program frames.
struct Step
{
    enum Kind { Silence, Burst, TwoKhz, ClockBack, ForceState };
    Kind kind;
    int ms;
    int channels;      // bit per input channel
    int bins;          // bit per ident bin
    QList<int> onsets; // samples after the stretch's start, per channel
    int loudChannel;   // a channel louder than its 2 kHz component, -1 none
    QList<int> levels; // level word of each channel under 2 kHz; empty for the default
    int inverted = 0;  // bit per channel whose polarity word is set
};
using Script = QList<Step>;

enum IdentBins { Bin82 = 1, Bin660 = 2, Bin880 = 4, Bin1320 = 8 };

inline Step silence(int ms)
{
    return {Step::Silence, ms, 0, 0, {}, -1, {}};
}

inline Step burst(int channel, int bins, int ms)
{
    return {Step::Burst, ms, 1 << channel, bins, {}, -1, {}};
}

inline Step bursts(int channels, int bins, int ms)
{
    return {Step::Burst, ms, channels, bins, {}, -1, {}};
}

inline Step twoKhz(int ms, const QList<int>& onsets, int loudChannel = -1)
{
    return {Step::TwoKhz, ms, 0x3f, 0, onsets, loudChannel, {}};
}

inline Step clockBack()
{
    return {Step::ClockBack, 0, 0, 0, {}, -1, {}};
}

inline Step forceState(int state)
{
    return {Step::ForceState, state, 0, 0, {}, -1, {}};
}

// The bursts of a sequence: position p's ident tone on input wiring[p], each burst
// 500 ms with 100 ms of silence after it; -1 leaves the burst silent.
inline Script sequenceBursts(const QList<int>& wiring)
{
    static const int Bins[BlitsInstrument::Channels] = {Bin880, Bin880, Bin1320, Bin82, Bin660, Bin660};
    Script script;
    for (int position = 0; position < BlitsInstrument::Channels; ++position) {
        script << (wiring[position] >= 0 ? burst(wiring[position], Bins[position], 500) : silence(500));
        script << silence(100);
    }
    return script;
}

constexpr int Samplerate = 48000;
constexpr int Loud = 1000000;
constexpr int TwoKhzLevel = 500000;

// Plays a script to the analyser frame by frame, the clock starting at 10 s. Each frame
// is fetched and then handed on: by default to the analyser's update.
class ScriptedFrames
{
public:
    ScriptedFrames(ScriptedHardwareDevice& device, ForcedBlits* analyser, int samplerate = Samplerate)
        : m_device(device)
        , m_analyser(analyser)
        , m_samplerate(samplerate)
        , m_clock(10LL * samplerate)
        , m_frame([this] {
            m_analyser->updateBlits();
            newSequences += m_analyser->getNewSequence() ? 1 : 0;
        })
    {
    }

    // What each frame does after the fetch, in place of the analyser's update.
    void setFrame(std::function<void()> frame) { m_frame = std::move(frame); }

    void play(const Script& script)
    {
        for (const Step& step : script)
            playStep(step);
    }

    int newSequences = 0;

private:
    void playStep(const Step& step)
    {
        if (step.kind == Step::ForceState) {
            m_analyser->forceState(step.ms);
            return;
        }
        if (step.kind == Step::ClockBack) {
            m_clock -= m_samplerate;
            return;
        }
        if (step.kind == Step::TwoKhz) {
            for (int ch = 0; ch < step.onsets.size(); ++ch)
                m_onsets[ch] = m_clock + step.onsets[ch];
        }
        for (int frame = 0; frame < step.ms / 10; ++frame) {
            m_clock += m_samplerate / 100;
            fetch(m_device, programSlot(m_analyser), words(step));
            m_frame();
        }
    }

    std::vector<int> words(const Step& step) const
    {
        std::vector<int> frame(BlitsProgramEmulator::FrameWords, 0);
        int* rx = frame.data() + BlitsProgramEmulator::RxOffset;
        for (int ch = 0; ch < BlitsInstrument::Channels; ++ch) {
            if (!(step.channels & (1 << ch)))
                continue;
            const bool tone = step.kind == Step::TwoKhz;
            const int toneLevel = ch < step.levels.size() ? step.levels[ch] : TwoKhzLevel;
            rx[BlitsInstrument::RxLevel + ch] = !tone ? Loud : ch == step.loudChannel ? Loud : toneLevel;
            rx[BlitsInstrument::RxPolarity + ch] = (step.inverted >> ch) & 1;
            for (int bin = 0; bin < BlitsInstrument::Bins; ++bin) {
                const bool on = tone ? bin == BlitsInstrument::TwoKhzBin : (step.bins & (1 << bin)) != 0;
                rx[ch * BlitsInstrument::Bins + bin] = on ? (tone ? TwoKhzLevel : Loud) : 0;
            }
        }
        putLongLong(rx + BlitsInstrument::RxClock, m_clock);
        for (int ch = 0; ch < BlitsInstrument::Channels; ++ch)
            putLongLong(rx + BlitsInstrument::RxOnset + 2 * ch, m_onsets[ch]);
        return frame;
    }

    static void putLongLong(int* words, int64_t value)
    {
        words[0] = int(uint32_t(uint64_t(value)));
        words[1] = int(value >> 32);
    }

    ScriptedHardwareDevice& m_device;
    ForcedBlits* m_analyser;
    int m_samplerate;
    int64_t m_clock;
    int64_t m_onsets[BlitsInstrument::Channels] = {};
    std::function<void()> m_frame;
};

} // namespace BlitsTest

Q_DECLARE_METATYPE(BlitsTest::Script)
