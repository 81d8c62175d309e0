#pragma once

// The loudness program's fixed weighting filter descriptors for the rate bands up to
// 46 kHz (44), up to 70 kHz (48) and above (96): N, S, the input word, S sections of
// b0 b1 -a1 b2 -a2 as 24-bit words, the output word, padded with zero words.
constexpr int SplWeightingTableWords = 24;
constexpr int SplShortWeightingTableWords = 16;

extern const int PpmSplFilterCCIR44Coef[SplWeightingTableWords];
extern const int PpmSplFilterCCIR48Coef[SplWeightingTableWords];
extern const int PpmSplFilterCCIR96Coef[SplWeightingTableWords];
extern const int PpmSplFilterAWT44Coef[SplShortWeightingTableWords];
extern const int PpmSplFilterAWT48Coef[SplShortWeightingTableWords];
extern const int PpmSplFilterAWT96Coef[SplShortWeightingTableWords];
extern const int PpmSplFilterCWT44Coef[SplShortWeightingTableWords];
extern const int PpmSplFilterCWT48Coef[SplShortWeightingTableWords];
extern const int PpmSplFilterCWT96Coef[SplShortWeightingTableWords];
extern const int PpmSplLinearCoef[SplShortWeightingTableWords];
