#pragma once

#include <cstddef>
#include <vector>

class ScriptedHardwareDevice;

// Stands in for the generator side of the line-up program on its core: takes the step
// tables and control words the host wrote, in the order written, and plays them. Sample
// n of a pass has the time n + 1; a channel plays the last step whose start time has
// come. A tone step is a phasor that starts at phase 0 and turns each sample by the
// angle of its cos and sin words, at its amplitude; silence, named-channel and end
// steps are quiet, a named step remembers its channel. A pass ends at the first sample
// where every channel has reached its end step (a channel without steps has none to
// reach); the status word then carries bit 9 until the next start. Bits 0 to 5 of the
// surround status flag the channels playing a tone.
class BlitsGeneratorEmulator
{
public:
    enum Generator : int {
        Surround = 0,
        Stereo = 1,
    };
    static constexpr int EndOfSequenceBit = 0x200;
    static constexpr int FrameWords = 83;
    static constexpr int SurroundStatusOffset = 80;
    static constexpr int StereoStatusOffset = 81;

    // Takes the writes to the program on that chip and core made since the last call.
    void follow(const ScriptedHardwareDevice& device, int chip, int core);

    bool isRunning(Generator generator) const { return m_generators[generator].running; }
    // The next samples of every channel of the generator as full-scale fractions; a
    // stopped generator is silent.
    std::vector<std::vector<double>> play(Generator generator, int samples);
    int status(Generator generator) const;
    // Samples of the last finished pass, -1 before one finished.
    long long passSamples(Generator generator) const { return m_generators[generator].passSamples; }
    // The channel a named-channel step names, -1 while the channel plays another step.
    int namedChannel(Generator generator, int channel) const;
    // A result frame of the program carrying both status words.
    std::vector<int> frame() const;

private:
    struct Channel
    {
        std::vector<int> table;
        int step = -1;
        double re = 1.0;
        double im = 0.0;
    };
    struct GeneratorState
    {
        int channelCount = 0;
        Channel channels[6];
        bool running = false;
        bool ended = false;
        long long time = 0;
        long long passSamples = -1;
    };

    void takeWrite(int command, const std::vector<int>& words);
    void start(GeneratorState& generator);
    // The channel's output at the time, after moving to the step that applies.
    static double sampleAt(Channel& channel, long long time);
    static int stepWord(const Channel& channel, int step, int word);
    static bool isEnded(const Channel& channel);

    GeneratorState m_generators[2] = {GeneratorState{6, {}}, GeneratorState{2, {}}};
    size_t m_seenWrites = 0;
};
