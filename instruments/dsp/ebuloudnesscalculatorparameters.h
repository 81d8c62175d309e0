#pragma once

// The gating set-up of one integrated-loudness measurement, taken from its loudness
// standard. Passed by value.
struct EbuLoudnessCalculatorParameters
{
    bool useSilenceGate = true;
    // The absolute gate.
    float silenceGateDb = -70.0f;
    bool useRelativeGate = true;
    // Below the energy mean of the absolutely gated blocks; negative.
    float relativeGateLu = -10.0f;
    // Added to the integrated loudness and the reported relative gate outside demo mode.
    float absoluteOffsetDb = 0.0f;
    // Frames of the meter's frame rate between two counted blocks.
    int overlap = 6;
};
