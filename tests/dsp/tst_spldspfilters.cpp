/*
 * Checks the rate-dependent words that SplDsp computes for the DSP, either by reading them back
 * through its getters or by picking them out of the writes recorded by a scripted hardware device.
 * Each test row starts from a fresh device at 48000 Hz with a newly reserved program, places audio
 * groups, changes rate or settings, and then calls the calculation under test. Filter words are
 * judged in two ways: as literal values, and as biquad cascades whose response is compared with
 * the standard curves. The helpers turn both word formats into the same section type, so one
 * response function serves the fixed tables, the computed K-weighting and the published stages.
 */
#include "dsptest.h"
#include "loudnessreference.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "dsp/splweightingtables.h"
#include "instrument/programmeterinstrument.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <complex>
#include <memory>
#include <vector>

namespace SplFiltersTest {

using FilterWords = std::vector<int>;

// One biquad (b0, b1, b2, a1, a2) of H(z) = (b0 + b1/z + b2/z^2) / (1 + a1/z + a2/z^2).
struct Section
{
    // The a values keep the sign they have in the denominator. Both word formats store them
    // negated, so the converters have to flip them before filling a section.
    double b0, b1, b2, a1, a2;
};

// The magnitude in dB of a cascade at the frequency.
double responseDb(const std::vector<Section>& sections, double frequency, double samplerate)
{
    // z1 is 1/z on the unit circle at this frequency. The sections multiply as complex numbers and
    // the logarithm is taken once at the end, so a response of exactly 0, such as a high-pass at 0
    // Hz, gives minus infinity.
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / samplerate);
    std::complex<double> h = 1.0;
    for (const Section& s : sections)
        h *= (s.b0 + s.b1 * z1 + s.b2 * z1 * z1) / (1.0 + s.a1 * z1 + s.a2 * z1 * z1);
    return 20.0 * std::log10(std::abs(h));
}

// A table word as a signed 24-bit value with 22 fractional bits.
double fixedPoint(int word)
{
    // Bit 23 is the sign, so the word has to be folded by 2^24 before scaling. 0x400000 gives 1.0,
    // while 0xC00000 becomes -0x400000 and gives -1.0; the range is -2 up to just below 2.
    const int value = (word & 0x800000) ? word - 0x1000000 : word;
    return value / double(1 << 22);
}

// The sections of a fixed table descriptor: S groups of b0 b1 -a1 b2 -a2 after word 2.
std::vector<Section> tableSections(const int* table)
{
    std::vector<Section> sections;
    for (int s = 0; s < table[1]; ++s) {
        // Word 0 is the count N of the words after it, word 1 the number of sections, and word 2
        // lies before the coefficients. With S sections N is 5 * S + 3, for example 13 for two, so
        // one more word follows the last group. Word 2 and that last word are left out here, which
        // is why callers may only compare levels relative to a reference frequency.
        const int* w = table + 3 + 5 * s;
        // The table holds -a1 between b1 and b2, so w[2] and w[3] swap places on the way into the
        // section.
        sections.push_back({fixedPoint(w[0]), fixedPoint(w[1]), fixedPoint(w[3]), -fixedPoint(w[2]), -fixedPoint(w[4])});
    }
    return sections;
}

// The IEC 61672-1 weighting curves, unnormalised.
double aCurveDb(double f)
{
    // f must be above 0, or the logarithm has no finite result. Without normalisation the curve is
    // about -2.0 dB at 1 kHz instead of 0, so callers subtract its value there.
    const double f2 = f * f;
    const double ra = 12194.0 * 12194.0 * f2 * f2
        / ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
    return 20.0 * std::log10(ra);
}

// The A curve without its two middle poles at 107.7 and 737.9 Hz; it sits at about -0.06 dB at 1
// kHz, so it needs the same subtraction.
double cCurveDb(double f)
{
    const double f2 = f * f;
    return 20.0 * std::log10(12194.0 * 12194.0 * f2 / ((f2 + 20.6 * 20.6) * (f2 + 12194.0 * 12194.0)));
}

// A section of BS.1770's published stages.
Section publishedStage(const double (&c)[5])
{
    // The array is passed by reference with its size, so a stage with other than five coefficients
    // does not compile. Its order already matches the section: b0, b1, b2, a1, a2.
    return {c[0], c[1], c[2], c[3], c[4]};
}

// The two K-weighting sections of the descriptor, from the words: numerators scaled down
// by 2 (high-pass) and 4 (pre-filter), denominators stored as -a / 2. The DSP reads a
// 24-bit word as a fraction of 2^23, as the standard's own 48 kHz high-pass is made of
// (its a1 and a2 are -8346863 and 4152663 / 2^22 exactly).
std::vector<Section> kWeightingSections(const int* w)
{
    // These words are plain signed ints, not packed 24-bit patterns, so no sign folding is needed
    // as in fixedPoint. Word 5 at 48 kHz is 8346863, which gives a1 = -8346863 * 2 / 8388608,
    // about -1.990047.
    auto value = [](int word, double scale) { return word * scale / 8388608.0; };
    return {{value(w[3], 2), value(w[4], 2), value(w[6], 2), -value(w[5], 2), -value(w[7], 2)},
            {value(w[8], 4), value(w[9], 4), value(w[11], 4), -value(w[10], 2), -value(w[12], 2)}};
}

// A loudness program that takes values made by the test.
class ValueProgram : public SplDsp
{
public:
    // The using declaration below makes addSplOutputData callable from a test, so a value can be
    // put at a chosen data index without going through setupAudioGroup.
    ValueProgram()
        : SplDsp(0, 1)
    {
    }
    using SplDsp::addSplOutputData;
};

} // namespace SplFiltersTest

// QFETCH and addColumn keep the row values in QVariant, which needs these types known to the
// meta-object system. The macro has to stand outside the namespace and before the first use of the
// types.
Q_DECLARE_METATYPE(SplFiltersTest::FilterWords)
Q_DECLARE_METATYPE(const int*)

using DspTest::InstalledDevice;
using DspTest::makeGroup;
using SplFiltersTest::FilterWords;
using SplFiltersTest::responseDb;
using SplFiltersTest::Section;
using SplFiltersTest::ValueProgram;

// The loudness program's rate-dependent words: weighting descriptors, K-weighting,
// averaging filters, gains and references with the sliding windows, ADC correction.
class TestSplDspFilters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every data row, not only around every test function, so
    // nothing placed or configured in one row may be relied on in the next.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test finds the rows of a test by the _data suffix; the two names have to be changed
    // together or the QFETCH calls find no data.
    void tablesAsTyped_data();
    void tablesAsTyped();
    void tablesFollowTheWeightingCurves_data();
    void tablesFollowTheWeightingCurves();
    void tableChoiceByRate_data();
    void tableChoiceByRate();
    void kWeightingWords_data();
    void kWeightingWords();
    void kWeightingModes();
    void kWeightingFollowsTheStandard_data();
    void kWeightingFollowsTheStandard();
    void kWeightingAtUnusualRates_data();
    void kWeightingAtUnusualRates();
    void averagingFilterWords();
    void slidingWindows_data();
    void slidingWindows();
    void analogSplCalibration();
    void programMeterAdjustsTheSplGain();
    void valuesWithoutStandardOrIndex_data();
    void valuesWithoutStandardOrIndex();
    void adcCorrection_data();
    void adcCorrection();
    void degenerateRatesGiveDefinedWords_data();
    void degenerateRatesGiveDefinedWords();

private:
    // The program is asked for anew on each call because init reserves another one for every row.
    // A pointer kept across rows would not follow that.
    SplDsp* program() const { return g_dspController.getCurrentSplDsp(); }
    ScriptedHardwareDevice& device() { return m_hardware->device; }
    AudioGroup* placedGroup(const QString& modeName, const QString& standard = QStringLiteral("EBU"),
                            bool digital = true);
    // The words of the sends to the command since the index of the device's writes.
    std::vector<FilterWords> sentTo(int command, size_t from);

    // Replaced for every row, so the recorded writes and the sample rate start anew.
    std::unique_ptr<InstalledDevice> m_hardware;
    // The tests own the groups while the program works on raw pointers to them. Holding them by
    // unique_ptr keeps those addresses stable when the vector grows.
    std::vector<std::unique_ptr<AudioGroup>> m_groups;
};

void TestSplDspFilters::initTestCase()
{
    DspTest::prepare();
}

void TestSplDspFilters::cleanupTestCase()
{
    DspTest::finish();
}

void TestSplDspFilters::init()
{
    m_hardware = std::make_unique<InstalledDevice>();
    // The rate is set before the configuration starts and the program is reserved. Tests that set
    // no rate of their own, such as the averaging filter test, have expected words that belong to
    // this 48000 Hz.
    device().setSamplerate(48000);
    g_dspController.startConfig();
    QVERIFY(g_dspController.reserveNextPpmSpl());
}

void TestSplDspFilters::cleanup()
{
    m_hardware.reset();
    m_groups.clear();
    // The flag lives in the global configuration and outlasts the fixture. Resetting it here also
    // covers a row that left adcCorrection early through a failed comparison.
    g_globalConfig->setOv5Sdi(false);
}

AudioGroup* TestSplDspFilters::placedGroup(const QString& modeName, const QString& standard, bool digital)
{
    // The group is stored before the program sees it, so it stays alive until cleanup. Groups take
    // their channels in the order of these calls: after one stereo group the next one starts at
    // channel 2.
    m_groups.push_back(makeGroup(modeName, digital, standard));
    program()->setupAudioGroup(m_groups.back().get());
    return m_groups.back().get();
}

std::vector<FilterWords> TestSplDspFilters::sentTo(int command, size_t from)
{
    std::vector<FilterWords> sent;
    // Callers take the number of writes just before the action under test and pass it as from, so
    // sends made by init or by placing groups are not counted.
    const auto writes = device().dspWrites();
    for (size_t i = from; i < writes.size(); ++i) {
        if (writes[i].command == command)
            sent.push_back(writes[i].words);
    }
    return sent;
}

void TestSplDspFilters::tablesAsTyped_data()
{
    QTest::addColumn<FilterWords>("table");
    QTest::addColumn<FilterWords>("expected");
    // The size is that of the whole array, so the zero padding after the N + 1 used words is
    // compared too. CCIR tables use 19 of 24 words, the two-section tables 14 of 16 and the
    // one-section tables 9 of 16.
    auto row = [](const char* name, const int* table, int size, const FilterWords& expected) {
        QTest::newRow(name) << FilterWords(table, table + size) << expected;
    };
    row("CCIR44", PpmSplFilterCCIR44Coef, 24,
        {18, 3, 0x1D0000, 0x057555, 0x0AEAAA, 0x307065, 0x057555, 0xF9BA46, 0x0C4605, 0x188C0A, 0x1765CE, 0x0C4605,
         0xF7821D, 0x4A3F61, 0x000000, 0x1FF6F7, 0xB5C09F, 0xDCF729, 0x3F8000, 0, 0, 0, 0, 0});
    row("CCIR48", PpmSplFilterCCIR48Coef, 24,
        {18, 3, 0x1D0000, 0x04D97D, 0x09B2FB, 0x34C6CD, 0x04D97D, 0xF7D33D, 0x0B14F6, 0x1629EC, 0x1D1F09, 0x0B14F6,
         0xF68D1E, 0x488288, 0x000000, 0x2788CD, 0xB77D78, 0xDC499A, 0x400000, 0, 0, 0, 0, 0});
    row("CCIR96", PpmSplFilterCCIR96Coef, 24,
        {18, 3, 0x1D0000, 0x01AC0A, 0x035814, 0x52D134, 0x01AC0A, 0xE67EA3, 0x043771, 0x086EE2, 0x459EFE, 0x043771,
         0xE9833E, 0x32D592, 0x000000, 0x5712FB, 0xCD2A6E, 0xD3D4D8, 0x400000, 0, 0, 0, 0, 0});
    row("AWT44", PpmSplFilterAWT44Coef, 16,
        {13, 2, 0x129374, 0x28684B, 0xAF2F6A, 0x50B59B, 0x28684B, 0xEF146F, 0x263AE9, 0x000000, 0x78ADD9, 0xD9C517,
         0xC739F6, 0x3F8000, 0, 0});
    row("AWT48", PpmSplFilterAWT48Coef, 16,
        {13, 2, 0x129374, 0x29A85C, 0xACAF47, 0x53393F, 0x29A85C, 0xEC97CC, 0x2349AC, 0x000000, 0x793FE7, 0xDCB654,
         0xC6AB96, 0x3F8000, 0, 0});
    row("AWT96", PpmSplFilterAWT96Coef, 16,
        {13, 2, 0x129374, 0x327A3F, 0x9B0B81, 0x64ED63, 0x327A3F, 0xDB0464, 0x121ECC, 0x000000, 0x7C8DE3, 0xEDE134,
         0xC36CD9, 0x3F8000, 0, 0});
    row("CWT44", PpmSplFilterCWT44Coef, 16,
        {8, 1, 0x100000, 0x178A37, 0x000000, 0x50B59B, 0xE875C9, 0xEF146F, 0x408000, 0, 0, 0, 0, 0, 0, 0});
    row("CWT48", PpmSplFilterCWT48Coef, 16,
        {8, 1, 0x100000, 0x164BE6, 0x000000, 0x53393F, 0xE9B41A, 0xEC97CC, 0x408000, 0, 0, 0, 0, 0, 0, 0});
    row("CWT96", PpmSplFilterCWT96Coef, 16,
        {8, 1, 0x100000, 0x0D823D, 0x000000, 0x64ED63, 0xF27DC3, 0xDB0464, 0x408000, 0, 0, 0, 0, 0, 0, 0});
    row("Linear", PpmSplLinearCoef, 16,
        {8, 1, 0x200000, 0x200000, 0x000000, 0x000000, 0x000000, 0x000000, 0x400000, 0, 0, 0, 0, 0, 0, 0});
}

void TestSplDspFilters::tablesAsTyped()
{
    QFETCH(FilterWords, table);
    QFETCH(FilterWords, expected);
    QCOMPARE(table, expected);
}

void TestSplDspFilters::tablesFollowTheWeightingCurves_data()
{
    QTest::addColumn<const int*>("table");
    QTest::addColumn<double>("samplerate");
    QTest::addColumn<bool>("aCurve");
    // The cast turns the array into a pointer, because the value streamed into a row has to have
    // exactly the type of its column.
    QTest::newRow("A 44.1") << static_cast<const int*>(PpmSplFilterAWT44Coef) << 44100.0 << true;
    QTest::newRow("A 48") << static_cast<const int*>(PpmSplFilterAWT48Coef) << 48000.0 << true;
    QTest::newRow("A 96") << static_cast<const int*>(PpmSplFilterAWT96Coef) << 96000.0 << true;
    QTest::newRow("C 44.1") << static_cast<const int*>(PpmSplFilterCWT44Coef) << 44100.0 << false;
    QTest::newRow("C 48") << static_cast<const int*>(PpmSplFilterCWT48Coef) << 48000.0 << false;
    QTest::newRow("C 96") << static_cast<const int*>(PpmSplFilterCWT96Coef) << 96000.0 << false;
}

// A wrongly typed digit moves the curve by many dB.
void TestSplDspFilters::tablesFollowTheWeightingCurves()
{
    QFETCH(const int*, table);
    QFETCH(double, samplerate);
    QFETCH(bool, aCurve);
    const std::vector<Section> sections = SplFiltersTest::tableSections(table);
    auto curve = aCurve ? SplFiltersTest::aCurveDb : SplFiltersTest::cCurveDb;
    // Both sides are taken relative to 1 kHz. This removes the table's overall gain and the
    // missing normalisation of the curve, so the shape alone is compared.
    const double tableAt1k = responseDb(sections, 1000.0, samplerate);
    for (double f : {31.5, 63.0, 125.0, 250.0, 500.0, 2000.0, 4000.0, 8000.0}) {
        const double measured = responseDb(sections, f, samplerate) - tableAt1k;
        const double reference = curve(f) - curve(1000.0);
        // The text names the frequency and both levels, since the loop stops at the first point
        // that is off by 1 dB or more.
        QVERIFY2(std::abs(measured - reference) < 1.0,
                 qPrintable(QStringLiteral("%1 Hz: %2 dB against %3 dB").arg(f).arg(measured).arg(reference)));
    }
}

void TestSplDspFilters::tableChoiceByRate_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("filter");
    QTest::addColumn<const int*>("expected");
    // The rows sit on both sides of the two limits: up to 45999 Hz the 44.1 kHz table is expected,
    // from 46000 to 70000 Hz the 48 kHz table, and from 70001 Hz the 96 kHz table. Rate 0 falls
    // into the lowest range.
    QTest::newRow("A 45999") << 45999 << int(WeightingFilterAwt) << static_cast<const int*>(PpmSplFilterAWT44Coef);
    QTest::newRow("A 46000") << 46000 << int(WeightingFilterAwt) << static_cast<const int*>(PpmSplFilterAWT48Coef);
    QTest::newRow("A 70000") << 70000 << int(WeightingFilterAwt) << static_cast<const int*>(PpmSplFilterAWT48Coef);
    QTest::newRow("A 70001") << 70001 << int(WeightingFilterAwt) << static_cast<const int*>(PpmSplFilterAWT96Coef);
    QTest::newRow("C 45999") << 45999 << int(WeightingFilterCwt) << static_cast<const int*>(PpmSplFilterCWT44Coef);
    QTest::newRow("C 70001") << 70001 << int(WeightingFilterCwt) << static_cast<const int*>(PpmSplFilterCWT96Coef);
    QTest::newRow("CCIR 46000") << 46000 << int(WeightingFilterCCIR) << static_cast<const int*>(PpmSplFilterCCIR48Coef);
    QTest::newRow("CCIR 70001") << 70001 << int(WeightingFilterCCIR) << static_cast<const int*>(PpmSplFilterCCIR96Coef);
    QTest::newRow("linear 0") << 0 << int(WeightingFilterLinear) << static_cast<const int*>(PpmSplLinearCoef);
    QTest::newRow("CCIR on the desktop") << 0 << int(WeightingFilterCCIR) << static_cast<const int*>(PpmSplFilterCCIR44Coef);
    // Numbers outside the known filters; a null pointer stands for nothing being sent.
    QTest::newRow("unknown 5") << 48000 << 5 << static_cast<const int*>(nullptr);
    QTest::newRow("unknown -1") << 48000 << -1 << static_cast<const int*>(nullptr);
}

// The filter's descriptor goes to command 8 + its position, N + 1 words; an unknown
// filter sends nothing.
void TestSplDspFilters::tableChoiceByRate()
{
    QFETCH(int, samplerate);
    QFETCH(int, filter);
    QFETCH(const int*, expected);
    // The first group takes position 0 and therefore command 8, which pushes the filter under test
    // to position 1 and command 9. This shows that the position enters the command number and that
    // an unknown filter does not stop its neighbour's send.
    m_groups.push_back(makeGroup(QStringLiteral("single")));
    m_groups.back()->getLoudnessType()->getWeightingFilterAttribute()->setValue(WeightingFilterITU);
    program()->setupAudioGroup(m_groups.back().get());
    m_groups.push_back(makeGroup(QStringLiteral("single")));
    m_groups.back()->getLoudnessType()->getWeightingFilterAttribute()->setValue(WeightingFilter(filter));
    program()->setupAudioGroup(m_groups.back().get());
    device().setSamplerate(samplerate);

    // Taken after the rate change and the placing of the groups, so that just the sends of
    // writeWeightingFilters count.
    const size_t from = device().dspWrites().size();
    program()->writeWeightingFilters();

    QCOMPARE(sentTo(8, from).size(), size_t(1));
    const std::vector<FilterWords> sent = sentTo(9, from);
    QCOMPARE(sent.size(), size_t(expected ? 1 : 0));
    if (expected)
        QCOMPARE(sent[0], FilterWords(expected, expected + expected[0] + 1));
}

void TestSplDspFilters::kWeightingWords_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<FilterWords>("expected");
    // The high-pass's numerator words sum to 0.
    QTest::newRow("48000") << 48000
                           << FilterWords{-4194283, 8388566, 8346863, -4194283, -4152663,
                                          3219389, -5644895, 7091138, 2513211, -3072246};
}

void TestSplDspFilters::kWeightingWords()
{
    QFETCH(int, samplerate);
    QFETCH(FilterWords, expected);
    program()->calcItuFilter(float(samplerate), 1);
    const int* words = program()->getItuFilter();
    QCOMPARE(FilterWords(words, words + 3), (FilterWords{13, 2, 0x3CCCCC}));
    QCOMPARE(FilterWords(words + 3, words + 13), expected);
    // Word 13 is the last one that N = 13 covers; word 14 lies behind the descriptor.
    QCOMPARE(FilterWords(words + 13, words + 15), (FilterWords{0x1F0000, 0}));
}

// Mode 2 sends the high-pass section alone; any other mode keeps N 13 and S 2 with the
// high-pass section only.
void TestSplDspFilters::kWeightingModes()
{
    const FilterWords highpass{-4194283, 8388566, 8346863, -4194283, -4152663};
    for (int mode : {2, 0, 3}) {
        program()->calcItuFilter(48000.0f, mode);
        const int* words = program()->getItuFilter();
        QCOMPARE(words[0], mode == 2 ? 8 : 13);
        QCOMPARE(words[1], mode == 2 ? 1 : 2);
        QCOMPARE(FilterWords(words + 3, words + 8), highpass);
        // With N = 8 this word closes the descriptor. With N = 13 the same position is where the
        // second section's b0 would stand, and the words after it stay 0.
        QCOMPARE(words[8], 0x100000);
        QCOMPARE(FilterWords(words + 9, words + 15), FilterWords(6, 0));
    }
}

void TestSplDspFilters::kWeightingFollowsTheStandard_data()
{
    QTest::addColumn<int>("samplerate");
    for (int samplerate : {44100, 48000, 96000})
        QTest::addRow("%d Hz", samplerate) << samplerate;
}

// The response of the words against the stages BS.1770 publishes for 48 kHz, every
// twelfth of an octave from 20 Hz to 10 kHz; a numerator that does not sum to 0 leaves
// DC through and lifts the low end.
void TestSplDspFilters::kWeightingFollowsTheStandard()
{
    QFETCH(int, samplerate);
    program()->calcItuFilter(float(samplerate), 1);
    const int* w = program()->getItuFilter();
    QCOMPARE(w[3] + w[4] + w[6], 0);
    const std::vector<Section> sections = SplFiltersTest::kWeightingSections(w);
    const std::vector<Section> standard = {SplFiltersTest::publishedStage(LoudnessReference::HighPassStage48),
                                           SplFiltersTest::publishedStage(LoudnessReference::ShelvingStage48)};
    // The published coefficients hold for 48 kHz alone, so the reference is always evaluated at
    // that rate while the words use their own. Both are asked for the same frequency in Hz. No
    // level is subtracted, so an error in overall gain shows up as well.
    auto deviationDb = [&](double frequency) {
        return responseDb(sections, frequency, samplerate) - responseDb(standard, frequency, 48000.0);
    };
    double worst = 0.0;
    double worstAt = 0.0;
    // Nine octaves of twelve steps end at 20 * 2^9 = 10240 Hz; the minimum pulls this last step
    // back to 10 kHz, so the upper limit itself is measured.
    for (int step = 0; step <= 12 * 9; ++step) {
        const double frequency = std::min(20.0 * std::pow(2.0, step / 12.0), 10000.0);
        if (std::abs(deviationDb(frequency)) > std::abs(worst)) {
            // The deviation is kept with its sign, so the report tells whether the response is too
            // high or too low.
            worst = deviationDb(frequency);
            worstAt = frequency;
        }
    }
    QString readings;
    for (double frequency : {20.0, 30.0, 40.0, 50.0, 100.0, 1000.0, 4000.0, 10000.0})
        readings += QStringLiteral(" %1 Hz %2;").arg(frequency).arg(deviationDb(frequency), 0, 'f', 3);
    readings += QStringLiteral(" at most %1 dB at %2 Hz").arg(worst, 0, 'f', 3).arg(worstAt, 0, 'f', 1);
    // Printed for passing rows too, so the margin to the 0.05 dB limit can be read from the log.
    qInfo("%d Hz:%s", samplerate, qPrintable(readings));
    QVERIFY2(std::abs(worst) <= 0.05, qPrintable(readings));
}

void TestSplDspFilters::kWeightingAtUnusualRates_data()
{
    QTest::addColumn<float>("samplerate");
    QTest::addColumn<bool>("designed");
    QTest::newRow("8000") << 8000.0f << true;
    QTest::newRow("192000") << 192000.0f << true;
    // Neither value allows a finite design. NaN needs its own row because comparisons such as
    // samplerate <= 0 are false for it.
    QTest::newRow("0") << 0.0f << false;
    QTest::newRow("not a number") << std::nanf("") << false;
}

// A rate the design can serve gives stable sections that keep DC out; one it cannot
// gives coefficient words of 0.
void TestSplDspFilters::kWeightingAtUnusualRates()
{
    QFETCH(float, samplerate);
    QFETCH(bool, designed);
    program()->calcItuFilter(samplerate, 1);
    const int* w = program()->getItuFilter();
    QCOMPARE(FilterWords(w, w + 3), (FilterWords{13, 2, 0x3CCCCC}));
    QCOMPARE(FilterWords(w + 13, w + 15), (FilterWords{0x1F0000, 0}));
    // The frame words around the coefficients are the same in both cases; just the ten coefficient
    // words fall to 0.
    if (!designed) {
        QCOMPARE(FilterWords(w + 3, w + 13), FilterWords(10, 0));
        return;
    }
    QCOMPARE(w[3] + w[4] + w[6], 0);
    // Both poles lie inside the unit circle exactly when |a2| < 1 and |a1| < 1 + a2. The margin
    // can be tiny: the 48 kHz high-pass has a1 about -1.990047 and a2 about 0.990072, so 1 + a2
    // exceeds |a1| by only about 0.000025.
    for (const Section& s : SplFiltersTest::kWeightingSections(w))
        QVERIFY2(std::abs(s.a2) < 1.0 && std::abs(s.a1) < 1.0 + s.a2, qPrintable(QStringLiteral("a1 %1, a2 %2").arg(s.a1).arg(s.a2)));
}

void TestSplDspFilters::averagingFilterWords()
{
    program()->calcRmsAvgFilter();
    const SplDsp::ChannelBlock& block = program()->getChannelConfig();
    // The words lie in pairs, the gain at 2 * k and the feedback at 2 * k + 1. The loop below
    // walks the gains, so word 2 has to be smaller than word 0, and so on.
    QCOMPARE(block.averagingFilters[0], 0x0175F3);
    QCOMPARE(block.averagingFilters[1], 0x82F7C7);
    // Longer averaging: a smaller gain, a feedback nearer full scale.
    for (int k = 1; k < SplDsp::MaxAveragingIndex; ++k)
        QVERIFY(block.averagingFilters[2 * k] < block.averagingFilters[2 * k - 2]);
    // The pair at index 7 carries no filter and stays 0.
    QCOMPARE(block.averagingFilters[14], 0);
    QCOMPARE(block.averagingFilters[15], 0);
}

void TestSplDspFilters::slidingWindows_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("lengthWord");
    QTest::addColumn<int>("factorWord");
    // The length word is the window length less 1, the factor 0x7FFFFF divided by the length. At
    // 48 kHz, 400 ms are 19200 samples and 150 entries, or 128 samples per entry: words 149 and
    // 8388607 / 150 = 55924. At 44.1 kHz, 17640 / 128 = 137.8 is cut to 137. Rate 0 gives length
    // 0, hence -1 and the undivided factor.
    QTest::newRow("default 400 ms") << 48000 << int(MomentaryIntegrationTime400) << 149 << 55924;
    QTest::newRow("400 ms") << 48000 << int(MomentaryIntegrationTimeSlidingWindow400) << 149 << 55924;
    QTest::newRow("200 ms") << 48000 << int(MomentaryIntegrationTimeSlidingWindow200) << 74 << 111848;
    QTest::newRow("1000 ms") << 48000 << int(MomentaryIntegrationTimeSlidingWindow1000) << 374 << 22369;
    QTest::newRow("44100 400 ms") << 44100 << int(MomentaryIntegrationTimeSlidingWindow400) << 136 << 0x7FFFFF / 137;
    QTest::newRow("desktop") << 0 << int(MomentaryIntegrationTimeSlidingWindow400) << -1 << 0x7FFFFF;
}

void TestSplDspFilters::slidingWindows()
{
    QFETCH(int, samplerate);
    QFETCH(int, time);
    QFETCH(int, lengthWord);
    QFETCH(int, factorWord);
    AudioGroup* stereo = placedGroup(QStringLiteral("stereo"));
    dynamic_cast<LoudnessLoudnessType*>(stereo->getLoudnessType())
        ->setMomentaryIntegrationTime(MomentaryIntegrationTime(time));
    // Rate and integration time both change after the group was placed, so setupBallistik has to
    // be called afterwards for the words to follow them.
    device().setSamplerate(samplerate);
    program()->setupBallistik();
    const int* sliding = program()->getSlidingConfig();
    for (int c : {0, 1}) {
        QCOMPARE(sliding[2 * c], lengthWord);
        QCOMPARE(sliding[2 * c + 1], factorWord);
    }
    // Words 4 and 5 belong to channel 2, which the stereo group does not use.
    QCOMPARE(sliding[4], 0);
    QCOMPARE(sliding[5], 0);
}

// An analog SPL group's first pair carries the 6 dB headroom less the calibration.
void TestSplDspFilters::analogSplCalibration()
{
    // The digital group fills channels 0 and 1, so the analog one lands on 2 and 3. The digital
    // words further down show that the calibration leaves other groups alone.
    placedGroup(QStringLiteral("stereo"), QStringLiteral("SPL"), true);
    AudioGroup* analog = placedGroup(QStringLiteral("stereo"), QStringLiteral("SPL"), false);
    analog->setAnalogCalibration10(0, 0);
    program()->setupBallistik();
    const SplDsp::ChannelBlock& block = program()->getChannelConfig();
    // The standard's analog words, +9 dB of unity gain.
    const int analogWord = int(float(std::pow(10.0, 0.45)) * float(0x100000));
    // k is about 1.995. The gain is multiplied by it and the reference divided, so the two move in
    // opposite directions. The expected words are formed in float and cut to int, because the
    // comparison is exact and double arithmetic could differ in the last digits.
    const float k = float(std::pow(10.0, 6.0 / 20.0));
    QCOMPARE(block.firstBallistics[2].gain, int(float(analogWord) * k));
    QCOMPARE(block.firstBallistics[2].reference, int(float(analogWord) / k));
    // The default calibration of 6 dB cancels the headroom.
    QCOMPARE(block.firstBallistics[3].gain, analogWord);
    QCOMPARE(block.firstBallistics[3].reference, analogWord);
    QCOMPARE(block.firstBallistics[0].gain, 0x100000);
    QCOMPARE(block.firstBallistics[0].reference, 0x7FFFFF);
    QCOMPARE(block.secondBallistics[2].gain, 0x100000);
}

// A PPM-bar programme meter on an analog group keeps unity gain before the calibration.
void TestSplDspFilters::programMeterAdjustsTheSplGain()
{
    AudioGroup* analog = placedGroup(QStringLiteral("stereo"), QStringLiteral("SPL"), false);
    auto* meter = new ProgramMeterInstrument(analog);
    analog->addInstrument(meter);
    analog->setAnalogCalibration10(0, 0);
    // The bar style has to be set before setupProgramMeter, and that call has to come before
    // setupBallistik, which builds the gain words. The expected gain is then 0x100000 * 1.995,
    // about 2092184, without the +9 dB that analogSplCalibration finds on the same standard.
    meter->getBarStyleAttribute()->setValue(BarStylePpmBar);
    program()->setupProgramMeter(meter);
    program()->setupBallistik();
    const float k = float(std::pow(10.0, 6.0 / 20.0));
    QCOMPARE(program()->getChannelConfig().firstBallistics[0].gain, int(float(0x100000) * k));
}

void TestSplDspFilters::valuesWithoutStandardOrIndex_data()
{
    QTest::addColumn<int>("dataIndex");
    QTest::addColumn<bool>("withStandard");
    QTest::addColumn<bool>("firstPair");
    QTest::addColumn<bool>("secondPair");
    // Index 3 lies within both blocks. Index 20 is beyond the input channels, so just the first
    // ballistics get words; 32 and 40 lie beyond both, and -1 before them.
    QTest::newRow("input without standard") << 3 << false << true << true;
    QTest::newRow("sum without standard") << 20 << false << true << false;
    QTest::newRow("index -1") << -1 << true << false << false;
    QTest::newRow("index 32") << 32 << true << false << false;
    QTest::newRow("index 40") << 40 << true << false << false;
}

// A value without a standard keeps the start words and no sliding window; a data index
// outside the blocks gets no words at all.
void TestSplDspFilters::valuesWithoutStandardOrIndex()
{
    QFETCH(int, dataIndex);
    QFETCH(bool, withStandard);
    QFETCH(bool, firstPair);
    QFETCH(bool, secondPair);
    m_groups.push_back(makeGroup(QStringLiteral("stereo"), false, QStringLiteral("SPL")));
    LoudnessType* standard = withStandard ? m_groups.back()->getLoudnessType() : nullptr;
    // A program of its own, apart from the one reserved in init, so the single value added here is
    // the only source of words and everything else has to remain 0.
    ValueProgram values;
    values.addSplOutputData(new SplOutputData(&values, SplRxSpl, SplRxSplNum, dataIndex, 0, standard, nullptr));
    values.setupBallistik();

    const SplDsp::ChannelBlock& block = values.getChannelConfig();
    if (!firstPair) {
        // The whole block is compared, not just the ballistics, so a write through a bad index
        // into a neighbouring field would show up too.
        const SplDsp::ChannelBlock untouched = {};
        QVERIFY(std::memcmp(&block, &untouched, sizeof block) == 0);
    }
    for (int c = 0; c < SplDsp::MaxScaleChannels; ++c) {
        // Unity gain and full-scale reference are the start words, expected at the value's own
        // index alone. The analog SPL group would give other words, but a null standard keeps them
        // from being applied.
        const bool set = firstPair && c == dataIndex;
        QCOMPARE(block.firstBallistics[c].gain, set ? 0x100000 : 0);
        QCOMPARE(block.firstBallistics[c].reference, set ? 0x7FFFFF : 0);
    }
    for (int c = 0; c < SplDsp::MaxInputChannels; ++c) {
        const bool set = secondPair && c == dataIndex;
        QCOMPARE(block.secondBallistics[c].gain, set ? 0x100000 : 0);
        QCOMPARE(block.secondBallistics[c].reference, set ? 0x7FFFFF : 0);
    }
    const int* sliding = values.getSlidingConfig();
    QCOMPARE(FilterWords(sliding, sliding + SplDsp::SlidingWords), FilterWords(SplDsp::SlidingWords, 0));
}

void TestSplDspFilters::adcCorrection_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::newRow("served model") << false;
    QTest::newRow("SDI variant") << true;
}

void TestSplDspFilters::adcCorrection()
{
    QFETCH(bool, sdi);
    g_globalConfig->setOv5Sdi(sdi);
    const size_t from = device().dspWrites().size();
    program()->SplOv5AdcKorrektur();
    // Both words are set to 0x400000 whichever way the flag stands; the flag decides only whether
    // they are sent.
    QCOMPARE(FilterWords(program()->getAdcCorrection(), program()->getAdcCorrection() + 2), (FilterWords{0x400000, 0x400000}));
    const std::vector<FilterWords> sent = sentTo(SplDsp::AdcCorrectionCommand, from);
    QCOMPARE(sent.size(), size_t(sdi ? 0 : 1));
    if (!sdi)
        QCOMPARE(sent[0], (FilterWords{0x400000, 0x400000}));
}

void TestSplDspFilters::degenerateRatesGiveDefinedWords_data()
{
    QTest::addColumn<int>("samplerate");
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("1") << 1;
}

// No finite coefficient: the word is 0; the sliding windows have length 0.
void TestSplDspFilters::degenerateRatesGiveDefinedWords()
{
    QFETCH(int, samplerate);
    placedGroup(QStringLiteral("stereo"));
    m_groups.push_back(makeGroup(QStringLiteral("stereo"), true, QString()));
    program()->setupAudioGroup(m_groups.back().get());
    device().setSamplerate(samplerate);
    TestSupport::StdoutCapture out;
    // The recalculation comes first because writeConfig follows it with the words as they then
    // are. Both calls have to get through a rate that yields no usable filter.
    program()->recalcSamplerateConfig();
    program()->writeConfig();
    const int* sliding = program()->getSlidingConfig();
    // At 1 Hz, 400 ms are less than one sample, so the length is 0 just as for rates 0 and -1. The
    // length word becomes -1 and the factor stays at 0x7FFFFF instead of being divided by 0.
    QCOMPARE(sliding[0], -1);
    QCOMPARE(sliding[1], 0x7FFFFF);
    if (samplerate == 0) {
        program()->calcItuFilter(0.0f, 1);
        QCOMPARE(FilterWords(program()->getItuFilter() + 3, program()->getItuFilter() + 8), FilterWords(5, 0));
        QCOMPARE(program()->getChannelConfig().averagingFilters[0], 0);
    }
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included below the
// definition; without it the meta-object code would be undefined at link time.
QUILLON_TEST(TestSplDspFilters)
#include "tst_spldspfilters.moc"
