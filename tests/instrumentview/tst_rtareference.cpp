#include "instrumentviewtest.h"
#include "rtafixture.h"
#include "rtaprogramemulator.h"
#include "testregistry.h"

#include "instrumentview/rtaview.h"
#include "utility/scale.h"

#include <QTest>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace RtaReferenceTest {

using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;
using RtaFixture::Analyser;

constexpr double Pi = 3.14159265358979323846;
constexpr int Frames = RtaProgramEmulator::FramesPerSecond;

// Octave fraction b and the offset k of data index d = k - n for the band of centre
// 1000 x 2^(n/b) Hz, as the filter tables lay the banks out.
struct Bank
{
    int fraction;
    int offset;
    int highIndex;
};

Bank bankOf(RtaFilter filter)
{
    switch (filter) {
    case RtaFilter_1_6:
        return {6, 27, 0};
    case RtaFilter_1_12:
        return {12, 54, 1};
    default:
        return {3, 14, 0};
    }
}

double db(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-30));
}

// The level a band word stands for on the scale, linear in dB between its entries.
double wordDb(const Scale& scale, int word)
{
    const double position = 1000.0 * double(word) / 8388607.0;
    const Scale::_scale* ticks = scale.getScalesList();
    const int count = scale.getScalesCount();
    if (position <= ticks[0].position)
        return ticks[0].level;
    for (int i = 1; i < count; ++i) {
        if (position > ticks[i].position)
            continue;
        const double t = (position - ticks[i - 1].position) / (ticks[i].position - ticks[i - 1].position);
        return ticks[i - 1].level + t * (ticks[i].level - ticks[i - 1].level);
    }
    return ticks[count - 1].level;
}

// The analyser on a stereo group at the rate, its programs on free cores fed by their
// emulators, and its view, through which every reading goes.
class Bench
{
public:
    Bench(int samplerate, RtaFilter filter, RtaBallistics ballistics, int input = 1, float refDb = 0.0f)
        : screen(0)
        , analyser(QStringLiteral("stereo"), samplerate)
    {
        RtaInstrument& rta = *analyser.instrument;
        rta.getFilterAttribute()->setValue(filter);
        rta.setBallistics(ballistics);
        rta.setSelectedInputIndex(input);
        rta.setRefOffset(refDb);
        analyser.configure();
        view.reset(static_cast<RtaView*>(rta.createView(20, 30, 560, 300)));
        restart();
    }
    // The programs start again from silence.
    void restart()
    {
        for (int program = 0; program < 2; ++program) {
            const RtaDsp* dsp = analyser.instrument->getRtaDsp(program);
            if (!dsp)
                continue;
            programSlots[program] = dsp->getDspNumber() * 2 + dsp->getCoreNumber();
            emulators[program].configure(analyser.hardware.device, dsp->getDspNumber(), dsp->getCoreNumber());
        }
    }
    bool ready() const { return programSlots[0] >= 0 && view && view->getScale(); }
    void setInput(const RtaProgramEmulator::Input& input)
    {
        for (RtaProgramEmulator& emulator : emulators)
            emulator.setInput(input);
    }
    // One frame of every program, fetched; the level of each data index in dB.
    std::vector<double> frame()
    {
        std::vector<int> words[2];
        for (int program = 0; program < 2; ++program) {
            if (programSlots[program] >= 0)
                words[programSlots[program]] = emulators[program].nextFrame();
        }
        analyser.hardware.device.setTasklistData(1, words[0], words[1]);
        updateDspData();
        std::vector<double> levels(size_t(view->getTopDataIndex() + 1));
        for (int d = 0; d < int(levels.size()); ++d)
            levels[size_t(d)] = wordDb(*view->getScale(), view->getRtaData(d));
        return levels;
    }
    std::vector<double> run(int frames)
    {
        std::vector<double> levels;
        for (int i = 0; i < frames; ++i)
            levels = frame();
        return levels;
    }
    // The data indices of the bands with a centre, with their centres in Hz.
    std::vector<std::pair<int, double>> bands() const
    {
        const Bank bank = bankOf(analyser.instrument->getFilter());
        std::vector<std::pair<int, double>> list;
        for (int d = bank.highIndex + 1; d <= view->getTopDataIndex(); ++d)
            list.emplace_back(d, 1000.0 * std::pow(2.0, double(bank.offset - d) / bank.fraction));
        return list;
    }
    int fraction() const { return bankOf(analyser.instrument->getFilter()).fraction; }

    Screen screen;
    Analyser analyser;
    ViewPtr<RtaView> view;
    RtaProgramEmulator emulators[2];
    int programSlots[2] = {-1, -1};
};

// The power of the samples between the band's edges, from FFTW3's transform of the
// samples weighted by the window, as the level of a sine of that power in dB.
class Spectrum
{
public:
    Spectrum(const std::vector<double>& samples, const std::vector<double>& window, double samplerate)
        : m_rate(samplerate)
        , m_points(int(samples.size()))
        , m_power(size_t(m_points / 2 + 1))
    {
        double* input = fftw_alloc_real(size_t(m_points));
        fftw_complex* output = fftw_alloc_complex(size_t(m_points / 2 + 1));
        fftw_plan plan = fftw_plan_dft_r2c_1d(m_points, input, output, FFTW_ESTIMATE);
        double weight = 0.0;
        for (int n = 0; n < m_points; ++n) {
            input[n] = samples[size_t(n)] * window[size_t(n)];
            weight += window[size_t(n)] * window[size_t(n)];
        }
        fftw_execute(plan);
        for (int k = 0; k <= m_points / 2; ++k)
            m_power[size_t(k)] =
                2.0 * (output[k][0] * output[k][0] + output[k][1] * output[k][1]) / (m_points * weight);
        fftw_destroy_plan(plan);
        fftw_free(output);
        fftw_free(input);
    }
    double bandDb(double centre, int fraction) const
    {
        const double low = centre * std::pow(2.0, -0.5 / fraction);
        const double high = centre * std::pow(2.0, 0.5 / fraction);
        double sum = 0.0;
        for (int k = std::max(1, int(std::ceil(low * m_points / m_rate))); k <= int(high * m_points / m_rate)
                                                                              && k < m_points / 2; ++k)
            sum += m_power[size_t(k)];
        return db(2.0 * sum);
    }

private:
    double m_rate;
    int m_points;
    std::vector<double> m_power;
};

// Equal power per octave from white noise of a fixed seed, by the three-pole filter
// of P. Kellet.
std::vector<double> pinkNoise(int samples, double rms)
{
    std::mt19937 random(20261215);
    std::normal_distribution<double> white(0.0, 1.0);
    std::vector<double> pink(static_cast<size_t>(samples));
    double b0 = 0, b1 = 0, b2 = 0;
    double sum = 0.0;
    for (double& sample : pink) {
        const double w = white(random);
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        sample = b0 + b1 + b2 + w * 0.1848;
        sum += sample * sample;
    }
    const double scale = rms / std::sqrt(sum / samples);
    for (double& sample : pink)
        sample *= scale;
    return pink;
}

void addRates(void (*rows)(int rate, RtaFilter filter, const QString& name))
{
    for (int rate : {44100, 48000}) {
        for (RtaFilter filter : {RtaFilter_1_3, RtaFilter_1_6, RtaFilter_1_12}) {
            const char* width = filter == RtaFilter_1_3 ? "third" : filter == RtaFilter_1_6 ? "sixth" : "twelfth";
            rows(rate, filter, QStringLiteral("%1 %2").arg(rate).arg(QLatin1String(width)));
        }
    }
}

void rateRows()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("filter");
    addRates([](int rate, RtaFilter filter, const QString& name) {
        QTest::newRow(qPrintable(name)) << rate << int(filter);
    });
}

// The analyser's band levels, from the programs' stand-in through the view, against
// an FFT of the same samples summed between each band's edges.
class TestRtaReference : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstrumentViewTest::prepareOnce();
        RtaFixture::prepare();
    }
    void cleanupTestCase() { g_configManager.terminate(); }

    void toneAtEachCentre_data() { rateRows(); }
    void toneAtEachCentre();
    void pinkNoiseMatchesReference_data() { rateRows(); }
    void pinkNoiseMatchesReference();
    void sweepPassesEachBand_data() { rateRows(); }
    void sweepPassesEachBand();
    void referenceAndDownMix_data() { rateRows(); }
    void referenceAndDownMix();
};

// A tone of -20 dBFS at each band's centre reads highest among the bands within an
// octave, within 0.5 dB of the transform's band power. Tones two octaves apart share a
// run: a filter passes next to nothing that far from its centre.
void TestRtaReference::toneAtEachCentre()
{
    QFETCH(int, rate);
    QFETCH(int, filter);
    const double amplitude = 0.1;
    Bench bench(rate, RtaFilter(filter), RtaBallisticsFast);
    QVERIFY(bench.ready());
    const int fraction = bench.fraction();
    const std::vector<std::pair<int, double>> all = bench.bands();
    for (int first = 0; first < 2 * fraction; ++first) {
        std::vector<std::pair<int, double>> tones;
        double lowest = 1e9;
        for (size_t i = size_t(first); i < all.size(); i += size_t(2 * fraction)) {
            tones.push_back(all[i]);
            lowest = std::min(lowest, all[i].second);
        }
        // A second for the averaging, and five time constants of the narrowest envelope.
        const double narrowest = lowest * (std::pow(2.0, 0.5 / fraction) - std::pow(2.0, -0.5 / fraction));
        const int settle = Frames + int(std::ceil(5.0 / (Pi * narrowest) * Frames));
        // The tones, Hann-windowed for the transform over enough samples for twenty bins
        // in the narrowest band.
        const int length = std::max(rate / Frames * settle, int(20.0 * rate / narrowest));
        std::vector<double> samples(static_cast<size_t>(length));
        std::vector<double> window(samples.size());
        for (size_t n = 0; n < samples.size(); ++n) {
            for (const auto& tone : tones)
                samples[n] += amplitude * std::sin(2.0 * Pi * tone.second / rate * double(n));
            window[n] = 0.5 - 0.5 * std::cos(2.0 * Pi * double(n) / double(samples.size()));
        }
        bench.restart();
        bench.setInput([&](int channel, long long n) { return channel == 0 ? samples[size_t(n)] : 0.0; });
        const std::vector<double> levels = bench.run(settle);
        const Spectrum spectrum(samples, window, rate);
        for (const auto& [dataIndex, centre] : tones) {
            const QString where = QStringLiteral("%1 Hz (data index %2)").arg(centre).arg(dataIndex);
            const int from = std::max(0, dataIndex - fraction);
            const int to = std::min(int(levels.size()) - 1, dataIndex + fraction);
            const int loudest = int(std::max_element(levels.begin() + from, levels.begin() + to + 1) - levels.begin());
            QVERIFY2(loudest == dataIndex, qPrintable(where + QStringLiteral(": loudest %1").arg(loudest)));
            const double reference = spectrum.bandDb(centre, fraction);
            QVERIFY2(std::abs(levels[size_t(dataIndex)] - reference) <= 0.5,
                     qPrintable(where + QStringLiteral(": %1 dB, reference %2 dB")
                                            .arg(levels[size_t(dataIndex)]).arg(reference)));
        }
    }
}

// Ten seconds of pink noise with slow ballistics: every band of the normal range, its
// power averaged over the last five seconds' frames, against the transform, whose
// window weights each sample as the slow averaging carries it into those frames. A band
// whose width times those seconds is below 40 holds too few independent values for
// its filter's skirts and the transform's sharp edges to agree within 1 dB on one
// noise: 2 dB there.
void TestRtaReference::pinkNoiseMatchesReference()
{
    QFETCH(int, rate);
    QFETCH(int, filter);
    const int frames = 10 * Frames;
    const int averaged = 5 * Frames;
    const int frameSamples = rate / Frames;
    const int samples = frameSamples * frames;
    const std::vector<double> pink = pinkNoise(samples, 0.2);
    Bench bench(rate, RtaFilter(filter), RtaBallisticsSlow);
    QVERIFY(bench.ready());
    bench.setInput([&](int channel, long long n) { return channel == 0 && n < samples ? pink[size_t(n)] : 0.0; });
    std::vector<double> power;
    for (int i = 0; i < frames; ++i) {
        const std::vector<double> levels = bench.frame();
        power.resize(levels.size());
        for (size_t d = 0; d < levels.size() && i >= frames - averaged; ++d)
            power[d] += std::pow(10.0, levels[d] / 10.0) / averaged;
    }

    // The slow averaging's time constant, 1 / (2 pi 0.09 Hz), on the power: a sample
    // weighs exp(-age / tau) in each averaged frame that follows it.
    const double decay = std::exp(-1.0 / (rate / (2.0 * Pi * 0.09)));
    std::vector<double> window(static_cast<size_t>(samples));
    double weight = 0.0;
    for (int n = samples - 1; n >= 0; --n) {
        weight *= decay;
        if ((n + 1) % frameSamples == 0 && n >= (frames - averaged) * frameSamples)
            weight += 1.0;
        window[size_t(n)] = std::sqrt(weight);
    }
    const Spectrum spectrum(pink, window, rate);
    int narrow = 0;
    for (const auto& [dataIndex, centre] : bench.bands()) {
        const double difference = db(power[size_t(dataIndex)]) - spectrum.bandDb(centre, bench.fraction());
        const double width = centre * (std::pow(2.0, 0.5 / bench.fraction()) - std::pow(2.0, -0.5 / bench.fraction()));
        const bool wide = width * averaged / Frames >= 40.0;
        narrow += wide ? 0 : 1;
        QVERIFY2(std::abs(difference) <= (wide ? 1.0 : 2.0),
                 qPrintable(QStringLiteral("%1 dB at %2 Hz").arg(difference).arg(centre)));
    }
    QVERIFY(narrow < int(bench.bands().size()) / 3);
}

// A logarithmic sweep from 20 Hz to 20 kHz: each band reads its maximum while the
// sweep is between its edges, late by no more than its filter's delay.
void TestRtaReference::sweepPassesEachBand()
{
    QFETCH(int, rate);
    QFETCH(int, filter);
    const double seconds = 10.0;
    const double low = 20.0;
    const double high = 20000.0;
    const double k = std::log(high / low) / seconds;
    Bench bench(rate, RtaFilter(filter), RtaBallisticsPeak);
    QVERIFY(bench.ready());
    const int frames = int(seconds * Frames) + Frames;
    std::vector<double> sweep(static_cast<size_t>(rate / Frames * frames));
    for (size_t n = 0; n < size_t(seconds * rate); ++n) {
        const double t = double(n) / rate;
        sweep[n] = 0.1 * std::sin(2.0 * Pi * low * (std::exp(k * t) - 1.0) / k);
    }
    bench.setInput([&](int channel, long long n) { return channel == 0 ? sweep[size_t(n)] : 0.0; });
    std::vector<std::vector<double>> history;
    for (int i = 0; i < frames; ++i)
        history.push_back(bench.frame());
    for (const auto& [dataIndex, centre] : bench.bands()) {
        const double lowEdge = centre * std::pow(2.0, -0.5 / bench.fraction());
        const double highEdge = centre * std::pow(2.0, 0.5 / bench.fraction());
        if (lowEdge < low || highEdge > high)
            continue;
        const double enter = std::log(lowEdge / low) / k;
        const double leave = std::log(highEdge / low) / k;
        // The band filter's delay: about one over its bandwidth.
        const double delay = 1.0 / (highEdge - lowEdge);
        int loudest = 0;
        for (int i = 1; i < frames; ++i) {
            if (history[size_t(i)][size_t(dataIndex)] > history[size_t(loudest)][size_t(dataIndex)])
                loudest = i;
        }
        // A frame shows the samples up to its end.
        const double at = double(loudest + 1) / Frames;
        QVERIFY2(at >= enter && at <= leave + delay + 2.0 / Frames,
                 qPrintable(QStringLiteral("%1 Hz: loudest at %2 s, passing %3 ... %4 s")
                                .arg(centre)
                                .arg(at)
                                .arg(enter)
                                .arg(leave)));
    }
}

// A +6 dB reference raises every band by 6 dB of the scale; two equal coherent
// channels mixed read 3 dB above one alone.
void TestRtaReference::referenceAndDownMix()
{
    QFETCH(int, rate);
    QFETCH(int, filter);
    const int frames = 2 * Frames;
    const std::vector<double> pink = pinkNoise(rate / Frames * frames, 0.05);
    auto levels = [&](int input, float refDb) {
        Bench bench(rate, RtaFilter(filter), RtaBallisticsFast, input, refDb);
        bench.setInput([&](int channel, long long n) { return channel < 2 ? pink[size_t(n)] : 0.0; });
        return std::make_pair(bench.run(frames), bench.bands());
    };
    const auto [one, bands] = levels(1, 0.0f);
    const auto raised = levels(1, 6.0f).first;
    const auto both = levels(0, 0.0f).first;
    const double gain = 20.0 * std::log10(double(RtaDsp::referenceWord(6.0f)) / RtaDsp::UnityReference);
    const double mix = 20.0 * std::log10(2.0 * RtaDsp::downMixWord(2) / RtaDsp::UnityDownMix);
    for (const auto& [dataIndex, centre] : bands) {
        const size_t d = size_t(dataIndex);
        if (one[d] < -80.0 || raised[d] > -1.0)
            continue;
        QVERIFY2(std::abs(raised[d] - one[d] - gain) <= 0.05,
                 qPrintable(QStringLiteral("%1 Hz: +%2 dB").arg(centre).arg(raised[d] - one[d])));
        QVERIFY2(std::abs(both[d] - one[d] - mix) <= 0.05,
                 qPrintable(QStringLiteral("%1 Hz: +%2 dB mixed").arg(centre).arg(both[d] - one[d])));
    }
    QVERIFY(std::abs(gain - 6.0) < 0.01);
    QVERIFY(std::abs(mix - 3.01) < 0.01);
}

QUILLON_TEST(TestRtaReference)

} // namespace RtaReferenceTest

#include "tst_rtareference.moc"
