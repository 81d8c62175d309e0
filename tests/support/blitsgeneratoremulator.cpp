/*
 * Replays in memory what the host's writes tell two tone generators to do. follow() picks the new
 * writes out of the device's log, which load step tables or start and stop a generator, and play()
 * then moves that generator's clock on sample by sample. Each generator has its own clock,
 * channels and flags, so one can run while the other rests. The status functions only read the
 * state that the last follow() and play() left behind.
 */
#include "blitsgeneratoremulator.h"

#include "scriptedhardwaredevice.h"

#include <cmath>

namespace {

// The words of a step are start time, kind, amplitude, cos and sin; a named-channel step has its
// channel in the place of the cos word.
constexpr int StepWords = 5;
constexpr int TableSteps = 50;
constexpr int ToneStep = 1;
constexpr int NamedChannelStep = 16;
constexpr int EndStep = 8;
// This is 2^23 - 1, so an amplitude word of that size gives a peak of 1.0.
constexpr double FullScale = 8388607.0;

struct CommandRoute
{
    int generator;
    // Stays 0 for control words, which act on the whole generator.
    int channel;
    bool control;
};

// Write commands 1 to 6 and 8, 9 are tables, 7 and 10 control words.
bool routeOf(int command, CommandRoute& route)
{
    // Command 3 is the table of surround channel 2, command 9 that of stereo channel 1. Other
    // commands leave the route untouched and are ignored by the caller.
    if (command >= 1 && command <= 6)
        route = {BlitsGeneratorEmulator::Surround, command - 1, false};
    else if (command == 8 || command == 9)
        route = {BlitsGeneratorEmulator::Stereo, command - 8, false};
    else if (command == 7)
        route = {BlitsGeneratorEmulator::Surround, 0, true};
    else if (command == 10)
        route = {BlitsGeneratorEmulator::Stereo, 0, true};
    else
        return false;
    return true;
}

} // namespace

void BlitsGeneratorEmulator::follow(const ScriptedHardwareDevice& device, int chip, int core)
{
    const std::vector<ScriptedHardwareDevice::DspWrite> writes = device.dspWrites();
    // A log shorter than the count already seen must have been started afresh, so reading begins
    // at its first entry again.
    if (writes.size() < m_seenWrites)
        m_seenWrites = 0;
    for (size_t i = m_seenWrites; i < writes.size(); ++i) {
        if (writes[i].chip == chip && writes[i].core == core)
            takeWrite(writes[i].command, writes[i].words);
    }
    // The count covers the whole log, including writes for other chips and cores, so a write
    // passed over here is not looked at again in a later call.
    m_seenWrites = writes.size();
}

void BlitsGeneratorEmulator::takeWrite(int command, const std::vector<int>& words)
{
    CommandRoute route{};
    if (!routeOf(command, route))
        return;
    GeneratorState& generator = m_generators[route.generator];
    if (!route.control) {
        generator.channels[route.channel].table = words;
        // A short table is filled up to 250 words with zeros, and kind 0 marks an unused step.
        // Loading leaves the current step and phase alone; only start() resets them.
        generator.channels[route.channel].table.resize(size_t(TableSteps * StepWords), 0);
        return;
    }
    if (words.empty())
        return;
    if (words[0] == 1) {
        start(generator);
    } else if (words[0] == 2) {
        // Stopping also clears the ended flag, so the end bit in the status stands for a pass that
        // ran to its end.
        generator.running = false;
        generator.ended = false;
    }
}

void BlitsGeneratorEmulator::start(GeneratorState& generator)
{
    generator.running = true;
    generator.ended = false;
    generator.time = 0;
    for (int c = 0; c < generator.channelCount; ++c) {
        // Minus one means that no step has been entered yet, as the first one may start later than
        // time 1.
        generator.channels[c].step = -1;
        generator.channels[c].re = 1.0;
        generator.channels[c].im = 0.0;
    }
}

std::vector<std::vector<double>> BlitsGeneratorEmulator::play(Generator which, int samples)
{
    GeneratorState& generator = m_generators[which];
    std::vector<std::vector<double>> output(size_t(generator.channelCount), std::vector<double>(size_t(samples), 0.0));
    for (int n = 0; n < samples && generator.running; ++n) {
        const long long time = ++generator.time;
        bool allEnded = true;
        for (int c = 0; c < generator.channelCount; ++c) {
            // The sample has to be taken before the end is tested, because sampleAt() is what
            // moves the channel to its step.
            output[size_t(c)][size_t(n)] = sampleAt(generator.channels[c], time);
            allEnded = allEnded && isEnded(generator.channels[c]);
        }
        if (allEnded) {
            generator.running = false;
            generator.ended = true;
            // The sample at which the last channel ends is not counted: if that happens at time
            // 101, the pass had 100 samples.
            generator.passSamples = time - 1;
        }
    }
    return output;
}

double BlitsGeneratorEmulator::sampleAt(Channel& channel, long long time)
{
    const int previous = channel.step;
    // Steps that are already due are passed in one go and the last one applies. The search halts
    // at an unused step, at one still to come and at an end step.
    while (channel.step + 1 < TableSteps && stepWord(channel, channel.step + 1, 1) != 0
           && stepWord(channel, channel.step + 1, 0) <= time && !isEnded(channel))
        ++channel.step;
    if (channel.step < 0 || stepWord(channel, channel.step, 1) != ToneStep)
        return 0.0;
    // The phase restarts only on entering a step, so a tone that directly follows another also
    // begins at zero.
    if (channel.step != previous) {
        channel.re = 1.0;
        channel.im = 0.0;
    }
    // The value is taken before the turn, which makes the first sample of a tone 0. With cos 0 and
    // a positive sin word, the output runs 0, A, 0, -A for amplitude A.
    const double value = stepWord(channel, channel.step, 2) / FullScale * channel.im;
    // The turn of the cos and sin words, kept on the unit circle.
    const double c = stepWord(channel, channel.step, 3);
    const double s = stepWord(channel, channel.step, 4);
    const double length = std::hypot(c, s);
    // Dividing by the length keeps rounded words from making the tone grow or fade. If both words
    // are zero the phasor stands still and the step is silent.
    if (length > 0.0) {
        // The new real part waits in a local because the next line still needs the old one.
        const double re = channel.re * c / length - channel.im * s / length;
        channel.im = channel.re * s / length + channel.im * c / length;
        channel.re = re;
    }
    return value;
}

int BlitsGeneratorEmulator::stepWord(const Channel& channel, int step, int word)
{
    // Reading past the stored words gives 0, so a table that was never written behaves like one
    // without steps.
    const size_t index = size_t(step * StepWords + word);
    return index < channel.table.size() ? channel.table[index] : 0;
}

// At an end step, or without any step; a table without an end step runs on.
bool BlitsGeneratorEmulator::isEnded(const Channel& channel)
{
    // A channel still waiting for its first step has not ended, which keeps the pass running until
    // that step comes.
    if (channel.step < 0)
        return stepWord(channel, 0, 1) == 0;
    return stepWord(channel, channel.step, 1) == EndStep;
}

int BlitsGeneratorEmulator::status(Generator which) const
{
    const GeneratorState& generator = m_generators[which];
    int word = generator.ended ? EndOfSequenceBit : 0;
    if (which != Surround || !generator.running)
        return word;
    for (int c = 0; c < generator.channelCount; ++c) {
        const Channel& channel = generator.channels[c];
        // Tones on channels 0 and 2 give 5. A channel that has not entered a step since the start
        // sets no bit.
        if (channel.step >= 0 && stepWord(channel, channel.step, 1) == ToneStep)
            word |= 1 << c;
    }
    return word;
}

int BlitsGeneratorEmulator::namedChannel(Generator which, int channel) const
{
    // Six channel places exist for either generator, so the index must lie between 0 and 5.
    const Channel& state = m_generators[which].channels[channel];
    if (state.step < 0 || stepWord(state, state.step, 1) != NamedChannelStep)
        return -1;
    return stepWord(state, state.step, 3);
}

std::vector<int> BlitsGeneratorEmulator::frame() const
{
    // All words but the two status words stay zero.
    std::vector<int> words(size_t(FrameWords), 0);
    words[SurroundStatusOffset] = status(Surround);
    words[StereoStatusOffset] = status(Stereo);
    return words;
}
