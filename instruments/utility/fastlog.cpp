#include "fastlog.h"

#include "application/debug.h"
#include "utility/saturatedint.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

FastLog g_fastLog;

namespace {

constexpr double OctaveDb = 6.020599913279622;
// Tenths of a dB with 12 fractional bits.
constexpr float FixedScale = 10.0f * 16.0f * 256.0f;
// One entry per shift of the normalisation, 0 .. 24; the last one is reached
// only by a word whose magnitude bits are all zero.
constexpr int OctaveCount = 25;
constexpr int SilenceMagnitude = 100;
constexpr int MaxTextTenths = 1499;

// "%3.1f" of tenths / 10, built from integers so that a locale with a decimal
// comma cannot change the text.
void formatTenths(char* text, size_t textSize, const char* prefix, long long tenths)
{
    const char* sign = tenths < 0 ? "-" : "";
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    std::snprintf(text, textSize, "%s%s%lld.%lld", prefix, sign, magnitude / 10, magnitude % 10);
}

// Appends while room is left; returns the new length. Plain copies keep the
// per-frame path free of formatting.
size_t appendText(char* text, size_t used, size_t textSize, const char* source)
{
    while (*source && used + 1 < textSize)
        text[used++] = *source++;
    text[used] = '\0';
    return used;
}

// Full-scale readings must not show a sign: ">-0.0", ">-0", "-0.0" and "-0" lose the minus.
void dropNegativeZero(char* text)
{
    char* minus = text[0] == '>' ? text + 1 : text;
    if (minus[0] != '-' || minus[1] != '0')
        return;
    if (minus[2] == '\0' || (minus[2] == '.' && minus[3] == '0' && minus[4] == '\0'))
        std::memmove(minus, minus + 1, std::strlen(minus));
}

} // namespace

FastLog::FastLog() = default;

FastLog::~FastLog()
{
    delete[] m_dbTable;
    delete[] m_fixedTable;
    delete[] m_octaveTable;
    delete[] m_texts;
}

void FastLog::init()
{
    TRACE_FUNCTION();
    if (m_dbTable)
        return;
    m_dbTable = new float[TableSize];
    m_fixedTable = new int[TableSize];
    m_dbTable[0] = 0.0f;
    m_fixedTable[0] = 0;
    for (int i = 1; i < TableSize; ++i) {
        const float quotient = float(i) / float(TableSize);
        m_dbTable[i] = float(20.0 * std::log10(double(quotient)));
        m_fixedTable[i] = intRound(m_dbTable[i] * FixedScale);
    }
    m_octaveTable = new int[OctaveCount];
    for (int k = 0; k < OctaveCount; ++k)
        m_octaveTable[k] = intRound(float(k * OctaveDb * 10.0 * 16.0 * 256.0));
    m_texts = new char[TextCount][8];
    for (int i = 0; i < TextCount; ++i)
        formatTenths(m_texts[i], sizeof(m_texts[i]), "", i);
}

// Shifts the highest set magnitude bit up to bit 22; the index is the next
// ten bits. Unsigned arithmetic keeps odd words (bit 23 set, negative) defined.
inline void FastLog::normalise(int w, int& octave, int& index) const
{
    uint32_t bits = uint32_t(w);
    int k = 0;
    // Ordinary magnitudes: one count of leading zeros gives the shift that
    // the loop below would find; bit 22 sits after nine leading zeros.
    if (bits != 0 && bits < 0x800000u) {
        k = __builtin_clz(bits) - 9;
        octave = k;
        index = int(((bits << k) >> 13) & 0x3ffu);
        return;
    }
    while (k <= 23 && ((bits & 0x800000u) != 0 || (bits & 0x400000u) == 0)) {
        bits <<= 1;
        ++k;
    }
    octave = k;
    index = int((bits >> 13) & 0x3ffu);
}

float FastLog::qorLog10(int w) const
{
    if (!m_dbTable)
        return 0.0f;
    int k = 0;
    int index = 0;
    normalise(w, k, index);
    return float(std::fabs(double(m_dbTable[index]) - OctaveDb * k));
}

int FastLog::qorLog10IntRel(int w) const
{
    if (!m_fixedTable)
        return 0;
    int k = 0;
    int index = 0;
    normalise(w, k, index);
    const int d = m_fixedTable[index] - m_octaveTable[k];
    if (d >= 0)
        return (d + 2048) >> 12;
    return -((2048 - d) >> 12);
}

int FastLog::qorLog10Int(int w) const
{
    const int rel = qorLog10IntRel(w);
    return rel < 0 ? -rel : rel;
}

double FastLog::qorLog10IntExtSlow(int w)
{
    if (w <= 0)
        return -std::numeric_limits<double>::infinity();
    return std::fabs(200.0 * std::log10(double(w) / 8388608.0));
}

const char* FastLog::qorLog10String(int w) const
{
    if (w == 0)
        return "";
    return qorValue10ToString(qorLog10Int(w));
}

const char* FastLog::qorValue10ToString(int t) const
{
    if (t == 0)
        return "0";
    if (t < 0 || !m_texts)
        return "";
    return m_texts[t > MaxTextTenths ? MaxTextTenths : t];
}

float FastLog::log10(float x)
{
    return float(std::log10(double(x)));
}

int intRound(float x)
{
    return saturatedTruncation(x < 0.0f ? x - 0.5f : x + 0.5f);
}

float numericToDb(int w)
{
    const bool over = (w & NumericOverFlag) != 0;
    const int magnitude = w & ~NumericOverFlag;
    if (magnitude <= SilenceMagnitude)
        return -999.0f;
    const int d = g_fastLog.qorLog10Int(magnitude);
    if (d > MaxTextTenths)
        return 150.0f;
    return over ? float(d) / 10.0f : float(-d) / 10.0f;
}

float numericToDbExt(int w)
{
    const bool over = (w & NumericOverFlag) != 0;
    const int magnitude = w & ~NumericOverFlag;
    if (magnitude <= SilenceMagnitude)
        return -999.0f;
    const double d = FastLog::qorLog10IntExtSlow(magnitude);
    if (d >= 1500.0)
        return 150.0f;
    return over ? float(d / 10.0) : float(-d / 10.0);
}

void numericToString(int w, char* text, size_t textSize, int offsetDb, int lowTenths, int highTenths)
{
    if (!text || textSize == 0)
        return;
    text[0] = '\0';
    const bool over = (w & NumericOverFlag) != 0;
    const int magnitude = w & ~NumericOverFlag;
    if (magnitude <= SilenceMagnitude)
        return;
    int d = g_fastLog.qorLog10Int(magnitude);
    if (d > MaxTextTenths)
        return;
    const int v = over ? d : -d;

    if (offsetDb != 0) {
        const long long shifted = v + 10LL * offsetDb;
        if (shifted < lowTenths)
            return;
        if (shifted >= highTenths)
            formatTenths(text, textSize, ">", highTenths);
        else
            formatTenths(text, textSize, "", shifted);
        dropNegativeZero(text);
        return;
    }

    if (v < lowTenths)
        return;
    size_t used = 0;
    bool negative = !over;
    if (v >= highTenths) {
        used = appendText(text, used, textSize, ">");
        // The limit is shown with its own sign; the table holds magnitudes only.
        negative = highTenths < 0;
        d = highTenths < 0 ? -highTenths : highTenths;
    }
    if (negative)
        used = appendText(text, used, textSize, "-");
    appendText(text, used, textSize, g_fastLog.qorValue10ToString(d));
    dropNegativeZero(text);
}

float db2ratio(float db)
{
    return float(std::pow(10.0, double(db) / 20.0));
}

int dbToNumeric(float db)
{
    if (std::isnan(db))
        return 0;
    if (db >= 0.0f)
        return int(float(NumericFullScale) * db2ratio(-db)) | NumericOverFlag;
    return int(float(NumericFullScale) * db2ratio(db));
}

int valueToNumeric(float ratio)
{
    // Not a level at all (negative or NaN): silence rather than an unrepresentable word.
    if (!(ratio > 0.0f))
        return 0;
    if (ratio >= 1.0f)
        return int((1.0 / double(ratio)) * double(NumericFullScale)) | NumericOverFlag;
    return int(float(NumericFullScale) * ratio);
}

int dspComplement(int w)
{
    if (w <= NumericFullScale)
        return w;
    return w ^ NumericFullScale;
}

int signExtended24(int word)
{
    const int low = word & 0xFFFFFF;
    return (low & 0x800000) ? low - 0x1000000 : low;
}

int correlationValue(int word)
{
    return signExtended24(word) * 256;
}

int signedBitField(int word, int first, int count)
{
    const uint32_t field = count >= 32 ? uint32_t(word) >> first : (uint32_t(word) >> first) & ((1u << count) - 1u);
    const uint32_t sign = 1u << (count - 1);
    return int(int64_t(field ^ sign) - int64_t(sign));
}

float fastSqrt(float x)
{
    int32_t bits = 0;
    std::memcpy(&bits, &x, sizeof(bits));
    bits = 0x5f3759df - (bits >> 1);
    float y = 0.0f;
    std::memcpy(&y, &bits, sizeof(y));
    y = y * (1.5f - 0.5f * x * y * y);
    y = y * (1.5f - 0.5f * x * y * y);
    return 1.0f / y;
}
