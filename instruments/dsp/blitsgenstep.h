#pragma once

#include <cstdint>

// One step of a line-up generator channel as the line-up program reads it: five words.
struct BlitsGenStep
{
    enum Type : int32_t {
        Tone = 1,
        Silence = 2,
        End = 8,
        NamedChannel = 16,
    };

    // Sample count from the start of the sequence plus 1.
    int32_t start = 0;
    int32_t type = 0;
    // Tone and named channel: amplitude x 8388607.
    int32_t amplitude = 0;
    // Tone: cos and sin of the phase step x 8388607; named channel: the channel index in
    // the first.
    int32_t phaseCos = 0;
    int32_t phaseSin = 0;
};

static_assert(sizeof(BlitsGenStep) == 5 * sizeof(int32_t), "a step is five program words");

// Slots per channel: up to 48 steps of a sequence, one more and the end step.
constexpr int BlitsGenMaxSteps = 50;
constexpr int BlitsGenStepWords = 5;
// One channel's table as the program receives it.
constexpr int BlitsGenTableWords = BlitsGenMaxSteps * BlitsGenStepWords;
constexpr int BlitsGenChannels = 6;
constexpr int StereoIdentChannels = 2;

// The step tables of the BLITS generator and the stereo ident generator, with the step
// count of each channel. Written by the conversion of an ident file, GUI thread only.
extern BlitsGenStep g_blitsSteps[BlitsGenChannels][BlitsGenMaxSteps];
extern int g_blitsStepIndices[BlitsGenChannels];
extern BlitsGenStep g_stereoIdentSteps[StereoIdentChannels][BlitsGenMaxSteps];
extern int g_stereoIdentStepIndices[StereoIdentChannels];
