#pragma once

#include "dsp/dsp.h"

class BlitsGen;
class BlitsInstrument;

// Positions of the line-up program's read commands.
enum BlitsCommand : int {
    BlitsKeepalive = 0,
    BlitsProfileDsp,
    BlitsRxData,
    BlitsGeneratorStatusSurround,
    BlitsGeneratorStatusStereo,
    BlitsTestData,
    BLITS_COMMAND_LIST_SIZE
};

// The line-up program's read commands, terminated by "BLITS_COMMAND_LIST_SIZE": one
// frame holds 83 words.
extern DspCommand g_blitsCommands[BLITS_COMMAND_LIST_SIZE + 1];

// The line-up tone program "BLITS.pbl" serving one line-up tone analyser: its
// configuration (Goertzel coefficients of the six analysis frequencies and two sample
// counts), its read tasks, the analyser's inputs, its generator and the routing of the
// generator outputs from the program or from the audio feeder. The DSP controller owns
// it; it owns its generator, not the instrument. GUI thread only.
class BlitsDsp : public Dsp
{
public:
    // Write command numbers.
    static constexpr int ConfigCommand = 0;
    static constexpr int ConfigWords = 9;
    // The generator output channels start at this program channel.
    static constexpr int GeneratorChannelBase = 8;
    // Routing sources of the generator outputs past the program's routing memory.
    static constexpr int GeneratorSourceOffset = 64;
    // Routing sources of the audio feeder's intro streams.
    static constexpr int SurroundIntroSource = 192;
    static constexpr int StereoIntroSource = 193;
    // Generator channels up to this one form the surround output, the others the stereo one.
    static constexpr int LastSurroundGeneratorChannel = 5;

    BlitsDsp(int chip, int core);
    ~BlitsDsp() override;

    // Attaches the instrument, creates the generator when a mode asks for one and the
    // inputs of the instrument's group.
    void setupBlits(BlitsInstrument* instrument);
    BlitsInstrument* getBlitsInstrument() const { return m_instrument; }
    // Null while no generator was created.
    BlitsGen* getGenerator() const { return m_generator; }

    // Hands the rate to the instrument and sends the nine configuration words; a rate
    // of 0 or below sends coefficients of 0.
    void onDataRecalculated(int samplerate);
    void writeConfig() override;
    void onSamplerateChange() override;
    void initTasklist() override;
    void update() override;
    // Routes both generator outputs from the program and clears the core's four output
    // selection bits; nothing in demo mode.
    void setupRouting() override;
    const char* className() override { return "BlitsDsp"; }

    // The surround (generator channels 0 to 5) or the stereo (6 and up) generator
    // outputs from the program, or from the audio feeder's intro stream.
    void routeDspOut(bool surround);
    void routeSamOut(bool surround);

    // The nine configuration words for the rate.
    static void configurationWords(int samplerate, int* words);

private:
    // Routes every output fed by a generator channel of the chosen half from the source
    // the function gives for the channel.
    template <typename SourceOf>
    void routeGeneratorOutputs(bool surround, SourceOf sourceOf);

    BlitsInstrument* m_instrument = nullptr;
    BlitsGen* m_generator = nullptr;
};
