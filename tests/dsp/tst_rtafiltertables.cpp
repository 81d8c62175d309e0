/*
 * Decodes fixed-point filter tables into second-order sections and measures their frequency
 * responses. For each row of Banks, bands() has parse() split one table into low-pass sections and
 * filter entries, and Spectrum sends a unit impulse through the sections and transforms the
 * result. An entry's response is multiplied by that of the low-passes in front of its stage before
 * peak, level, noise bandwidth and rejection are compared with the nominal band. A last count
 * finds missing or doubled data indices.
 */
#include "testregistry.h"

#include "dsp/rtafiltertables.h"

#include <QTest>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <memory>
#include <vector>

namespace RtaFilterTablesTest {

// Points of each transform; the impulse responses have died away long before.
const int Points = 65536;
const int Decimation = 4;

struct Biquad
{
    double b[3];
    double a[3];
};

// A halved 24-bit fraction back to its coefficient.
double coefficient(int word)
{
    // Bit 23 is the sign: 0xC00000 becomes -4194304 and so -1.0, while 0x400000 gives 1.0.
    const int value = (word & 0x800000) ? word - 0x1000000 : word;
    return 2.0 * double(value) / double(1 << 23);
}

// The magnitude of the transform of an impulse response, bins 0 ... Points / 2.
class Spectrum
{
public:
    explicit Spectrum(const std::vector<Biquad>& sections)
        : m_magnitude(Points / 2 + 1)
    {
        double* input = fftw_alloc_real(Points);
        fftw_complex* output = fftw_alloc_complex(Points / 2 + 1);
        fftw_plan plan = fftw_plan_dft_r2c_1d(Points, input, output, FFTW_ESTIMATE);
        // Filled after planning, because flags other than FFTW_ESTIMATE may overwrite the arrays.
        // The sections then work in place on this one buffer, which makes them a cascade; without
        // sections the magnitude is 1 throughout.
        std::fill(input, input + Points, 0.0);
        input[0] = 1.0;
        for (const Biquad& section : sections)
            filter(section, input);
        fftw_execute(plan);
        for (int k = 0; k <= Points / 2; ++k)
            m_magnitude[size_t(k)] = std::hypot(output[k][0], output[k][1]);
        fftw_destroy_plan(plan);
        fftw_free(output);
        fftw_free(input);
    }

    double atBin(int k) const { return m_magnitude[size_t(k)]; }
    // Linear between the bins; nu in cycles per sample.
    double at(double nu) const
    {
        // At nu = 0.5 the position is 32768, k is held at 32767 and t becomes 1, so k + 1 stays
        // inside the vector.
        const double position = std::min(nu * Points, double(Points / 2));
        const int k = std::min(int(position), Points / 2 - 1);
        const double t = position - k;
        return (1.0 - t) * m_magnitude[size_t(k)] + t * m_magnitude[size_t(k) + 1];
    }

private:
    static void filter(const Biquad& s, double* x)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (int n = 0; n < Points; ++n) {
            const double y = s.b[0] * x[n] + s.b[1] * x1 + s.b[2] * x2 - s.a[1] * y1 - s.a[2] * y2;
            x2 = x1;
            // The input sample has to be saved before y overwrites it in x[n].
            x1 = x[n];
            y2 = y1;
            y1 = y;
            x[n] = y;
        }
    }

    std::vector<double> m_magnitude;
};

// One filter entry as the table's layout describes it.
struct Entry
{
    int outputWord;
    int stage;
    int kind;
    std::vector<Biquad> sections;
};

struct Table
{
    std::vector<Biquad> lowpass;
    std::vector<Entry> entries;
    int words = 0;
};

// The layout is the entry count, the low-pass section count, three words for each low-pass
// section, then for each entry an index word and three words per section.
Table parse(const int* words)
{
    Table table;
    while (words[table.words] != RtaFilterTerminator && table.words < 10000)
        ++table.words;
    const int entries = words[0];
    const int sections = words[1];
    int at = 2;
    for (int s = 0; s < sections; ++s, at += 3) {
        const double b0 = coefficient(words[at]);
        // The numerator is b0 (1 + z^-1)^2, a double zero at half the sample rate, so b0 alone is
        // stored.
        table.lowpass.push_back({{b0, 2 * b0, b0}, {1, coefficient(words[at + 1]), coefficient(words[at + 2])}});
    }
    for (int e = 0; e < entries; ++e) {
        const int index = words[at++];
        // An index word of 0x21105 means output word 5, stage 1, kind 1 and two sections.
        Entry entry{index & 0xFF, (index >> 8) & 0xF, (index >> 12) & 0xF, {}};
        for (int s = 0; s < ((index >> 16) & 0xF); ++s, at += 3) {
            const double b0 = coefficient(words[at]);
            const double a[3] = {1, coefficient(words[at + 1]), coefficient(words[at + 2])};
            // A band-pass has its zeros at 0 Hz and at half the rate, a high-pass has both at 0
            // Hz. Kinds above 1 are built as high-passes too, but bands() fails on them.
            entry.sections.push_back(entry.kind == 0 ? Biquad{{b0, 0, -b0}, {a[0], a[1], a[2]}}
                                                     : Biquad{{b0, -2 * b0, b0}, {a[0], a[1], a[2]}});
        }
        table.entries.push_back(entry);
    }
    return table;
}

// The tables and the banks: octave fraction b, the data index of the bar above 20 kHz
// and the offset k of d = k - n for the band of centre 1000 x 2^(n/b) Hz.
struct Bank
{
    const char* name;
    const int* words;
    double rate;
    int fraction;
    int program; // -1 for a whole bank
    int dataOffset;
    int highIndex;
};

// The high-pass of the 1/12 octave bank has the odd index 1, so only a table of program 1 can hold
// it.
const Bank Banks[] = {
    {"96k3", RtaFilter96k3, 48000, 3, -1, 14, 0},
    {"96k6", RtaFilter96k6, 48000, 6, -1, 27, 0},
    {"96k12a", RtaFilter96k12a, 48000, 12, 0, 54, 1},
    {"96k12b", RtaFilter96k12b, 48000, 12, 1, 54, 1},
    {"88k3", RtaFilter88k3, 44100, 3, -1, 14, 0},
    {"88k6", RtaFilter88k6, 44100, 6, -1, 27, 0},
    {"88k12a", RtaFilter88k12a, 44100, 12, 0, 54, 1},
    {"88k12b", RtaFilter88k12b, 44100, 12, 1, 54, 1},
};

double db(double ratio)
{
    return 20.0 * std::log10(ratio);
}

// The band's filters against their nominal bands, each through a transform of its
// impulse response with the decimation low-passes in front of it.
class TestRtaFilterTables : public QObject
{
    Q_OBJECT

private slots:
    void bands_data();
    void bands();
};

void TestRtaFilterTables::bands_data()
{
    QTest::addColumn<int>("bank");
    for (int i = 0; i < int(std::size(Banks)); ++i)
        QTest::newRow(Banks[i].name) << i;
}

void TestRtaFilterTables::bands()
{
    QFETCH(int, bank);
    const Bank& b = Banks[bank];
    const Table table = parse(b.words);
    QCOMPARE(table.words, RtaFilterTableWords);
    const Spectrum lowpass(table.lowpass);

    std::map<int, int> seen;
    for (const Entry& entry : table.entries) {
        // Two programs share a 1/12 octave bank: output word 3 is data index 6 in program 0 and 7
        // in program 1.
        const int dataIndex = b.program < 0 ? entry.outputWord : 2 * entry.outputWord + b.program;
        ++seen[dataIndex];
        const double stageRate = b.rate / std::pow(double(Decimation), entry.stage);
        QVERIFY(!entry.sections.empty());
        const Spectrum band(entry.sections);
        // The magnitude of the whole chain at f Hz, f below the stage's Nyquist rate.
        auto gain = [&](double f) {
            double g = band.at(f / stageRate);
            // The low-pass behind stage s runs at the rate of stage s. For stage 2 of 48000 Hz,
            // 600 Hz is read at 600 / 48000 and 600 / 12000 in the low-pass and at 600 / 3000 in
            // the band.
            for (int s = 0; s < entry.stage; ++s)
                g *= lowpass.at(f / (b.rate / std::pow(double(Decimation), s)));
            return g;
        };
        const QString where = QStringLiteral("%1 data index %2").arg(QLatin1String(b.name)).arg(dataIndex);
        if (entry.kind == 1) {
            QCOMPARE(dataIndex, b.highIndex);
            QVERIFY2(db(gain(10000.0)) <= -15.0, qPrintable(where));
            QVERIFY2(db(gain(0.49 * b.rate)) >= -3.0, qPrintable(where));
            continue;
        }
        QCOMPARE(entry.kind, 0);
        // The index falls as the frequency rises: with thirds and an offset of 14, index 14 is
        // 1000 Hz, 11 is 2000 Hz and 17 is 500 Hz.
        const int n = b.dataOffset - dataIndex;
        const double centre = 1000.0 * std::pow(2.0, double(n) / b.fraction);
        const double binHz = stageRate / Points;

        int peakBin = 1;
        double peak = 0.0;
        double energy = 0.0;
        for (int k = 1; k < Points / 2; ++k) {
            const double g = gain(k * binHz);
            energy += g * g * binHz;
            if (g > peak) {
                peak = g;
                peakBin = k;
            }
        }
        const double centreGain = gain(centre);
        const double nominal = centre * (std::pow(2.0, 0.5 / b.fraction) - std::pow(2.0, -0.5 / b.fraction));
        // The width of a rectangle as high as the squared centre gain that holds the same energy.
        // A third at 1000 Hz is nominally 231.6 Hz wide, so 1 dB of tolerance admits about 184 to
        // 292 Hz.
        const double noiseBandwidth = energy / (centreGain * centreGain);
        QVERIFY2(std::abs(peakBin * binHz / centre - 1.0) <= 0.02,
                 qPrintable(where + QStringLiteral(": peak at %1 Hz, centre %2 Hz").arg(peakBin * binHz).arg(centre)));
        QVERIFY2(std::abs(db(centreGain)) <= 0.5,
                 qPrintable(where + QStringLiteral(": %1 dB at the centre").arg(db(centreGain))));
        QVERIFY2(std::abs(10.0 * std::log10(noiseBandwidth / nominal)) <= 1.0,
                 qPrintable(where + QStringLiteral(": noise bandwidth %1 Hz, nominal %2 Hz")
                                        .arg(noiseBandwidth).arg(nominal)));
        QVERIFY2(db(gain(centre / 2.0) / centreGain) <= -15.0, qPrintable(where + QStringLiteral(": octave below")));
        // gain() holds only below the stage's Nyquist rate: at 48000 Hz the octave above 8000 Hz
        // is checked, the one above 16000 Hz is not.
        if (2.0 * centre < stageRate / 2.0)
            QVERIFY2(db(gain(2.0 * centre) / centreGain) <= -15.0, qPrintable(where + QStringLiteral(": octave above")));
    }

    // Every data index of the bank once, the high-pass among them; 1/12 octave leaves 0 unused.
    const int highest = b.fraction == 3 ? 31 : b.fraction == 6 ? 61 : 121;
    // Comes to 32 for thirds, 62 for sixths, and 60 or 61 for program 0 or 1 of the twelfths.
    int expected = 0;
    for (int d = 0; d <= highest; ++d) {
        const bool mine = b.program < 0 || d % 2 == b.program;
        const bool used = b.fraction != 12 || d >= 1;
        expected += mine && used ? 1 : 0;
        QCOMPARE(seen.count(d) ? seen.at(d) : 0, mine && used ? 1 : 0);
    }
    // The loop ends at the highest index, so an entry beyond it shows up here as a surplus.
    QCOMPARE(int(table.entries.size()), expected);
}

QUILLON_TEST(TestRtaFilterTables)

} // namespace RtaFilterTablesTest

#include "tst_rtafiltertables.moc"
