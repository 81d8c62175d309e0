#pragma once

#include <cstddef>

// Numeric level word: the DSP's 24-bit level. Bit 23 flags a level above full
// scale; bits 0-22 hold the magnitude m. Flag clear: ratio m / 0x7fffff. Flag
// set: ratio 0x7fffff / m. Magnitudes of 100 or less are silence.
constexpr int NumericOverFlag = 0x800000;
constexpr int NumericFullScale = 0x7fffff;

// Table-driven logarithm for the per-frame level conversions. The tables are
// built once by init() and read-only afterwards, so any thread may convert.
class FastLog
{
public:
    FastLog();
    ~FastLog();
    FastLog(const FastLog&) = delete;
    FastLog& operator=(const FastLog&) = delete;

    void init();

    // Distance of w below 2^23 in dB, positive, unrounded.
    float qorLog10(int w) const;
    // Tenths of a dB relative to 2^23, negative below.
    int qorLog10IntRel(int w) const;
    // Tenths of a dB from full scale, never negative.
    int qorLog10Int(int w) const;
    // The same distance computed with the C logarithm; -inf for w <= 0.
    static double qorLog10IntExtSlow(int w);
    const char* qorLog10String(int w) const;
    // One-decimal text of t tenths, t in 0 .. 1499 (larger values read 149.9).
    const char* qorValue10ToString(int t) const;
    static float log10(float x);

    static constexpr int TableSize = 1024;
    static constexpr int TextCount = 1500;

private:
    void normalise(int w, int& octave, int& index) const;

    float* m_dbTable = nullptr;
    int* m_fixedTable = nullptr;
    int* m_octaveTable = nullptr;
    char (*m_texts)[8] = nullptr;
};

extern FastLog g_fastLog;

int intRound(float x);

float numericToDb(int w);
float numericToDbExt(int w);

// Writes the level text of w into text (at most textSize bytes, always
// terminated). offsetDb in whole dB; lowTenths and highTenths in tenths of a dB.
void numericToString(int w, char* text, size_t textSize, int offsetDb, int lowTenths, int highTenths);

template <size_t N>
inline void numericToString(int w, char (&text)[N], int offsetDb, int lowTenths, int highTenths)
{
    numericToString(w, text, N, offsetDb, lowTenths, highTenths);
}

float db2ratio(float db);
int dbToNumeric(float db);
int valueToNumeric(float ratio);
int dspComplement(int w);
// The low 24 bits of a DSP word as a two's complement value; the bits above are ignored.
int signExtended24(int word);
// A 24-bit correlation word as a signed fraction with 31 fraction bits (+1.0 = 2^31):
// its low 24 bits moved up by 8, without shifting into the sign bit.
int correlationValue(int word);
// The value of a correlationValue bit: 2^-31.
constexpr float CorrelationValueScale = 1.0f / 2147483648.0f;
// Bits first ... first + count - 1 of a word as a two's complement number of count
// bits (first + count at most 32), taken without shifting into the sign bit.
int signedBitField(int word, int first, int count);
float fastSqrt(float x);
