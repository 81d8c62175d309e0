#include "barzones.h"
#include "benchscreen.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "hardware/systemfunctions.h"
#include "instrumentview/bargraphicsinfo.h"
#include "utility/scale.h"
#include "view/framebuffer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <set>

namespace {

// A peak meter scale of 46 ticks, as the shipped files have.
Scale* peakMeterScale()
{
    static Scale scale;
    static const bool loaded = [] {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Ppm.ska")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray text = "@unit dBFS\n";
        for (int level = -45; level <= 0; ++level) {
            const int position = (level + 45) * 1000 / 45;
            text += ':' + QByteArray::number(level) + ',' + QByteArray::number(position)
                + (level % 5 == 0 ? ",,*,,,," + QByteArray::number(level) : QByteArray(",,,*")) + '\n';
        }
        file.write(text);
        file.close();
        return scale.load(QStringLiteral("Ppm.ska"), dir.path());
    }();
    return loaded ? &scale : nullptr;
}

// One programme meter as its bar views ask for images: per bar an off, an on and a
// gain image, the operation zone from 70 and the over zone from 90 per cent.
struct Meter
{
    int bars;
    BarOrientation orientation;
    int width;
    int height;
};

struct Requests
{
    int requests = 0;
    std::set<uint32_t*> images;
};

void requestImages(const Meter& meter, BarDesign design, Requests& counted)
{
    const bool horizontal = meter.orientation == BarOrientationHorizontal;
    const int length = horizontal ? meter.width : meter.height;
    const int a = length * 7 / 10;
    const int b = length * 9 / 10;
    BarGraphicsInfo info;
    info.setScale(peakMeterScale());
    info.setPitch(isVerticalScreen(g_screen_rotate) ? tagPitch(meter.height, meter.width)
                                                    : tagPitch(meter.width, meter.height));
    info.setWidth(meter.width);
    info.setHeight(meter.height);
    info.setBarOrientation(meter.orientation);
    info.setSegmented(design != BarDesignSolid);
    info.setClassic(design == BarDesignClassic);
    info.setSegmentHeight(getSegmentHeight(design));
    info.setBackgroundColor(getSM502InstrumentColor(1));
    for (int bar = 0; bar < meter.bars; ++bar) {
        for (int image = 0; image < 3; ++image) {
            const int level = image == 0 ? 0 : length;
            const bool gain = image == 2;
            info.setNormalColor(getSM502InstrumentColor(3));
            info.setOperationColor(getSM502InstrumentColor(gain ? 3 : 5));
            info.setOverColor(getSM502InstrumentColor(gain ? 3 : 8));
            setBarZones(info, a, b, level);
            counted.images.insert(info.create());
            ++counted.requests;
        }
    }
}

const Meter SurroundMeter = {6, BarOrientationVertical, 24, 300};

// The images of one 5.1 programme meter from an empty cache: three distinct images,
// the other fifteen requests hit.
void BM_programmeMeterImages(benchmark::State& state)
{
    BenchScreen::prepare();
    const BarDesign design = BarDesign(state.range(0));
    int images = 0;
    int bytes = 0;
    for (auto _ : state) {
        clearBarGraphicsCache();
        g_FrameBuffer.resetAllocation();
        Requests counted;
        requestImages(SurroundMeter, design, counted);
        images = int(counted.images.size());
        bytes = g_FrameBuffer.allocated();
    }
    state.counters["images"] = images;
    state.counters["bytesPerImage"] = double(bytes) / images;
    // Seconds per rendered image.
    state.counters["timePerImage"] = benchmark::Counter(
        double(images), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_programmeMeterImages)->DenseRange(0, 2)->ArgName("design")->Unit(benchmark::kMicrosecond);

// A preset of four programme meters: two equal 5.1 meters, a stereo meter and a
// horizontal 5.1 meter, in one design. Hit ratio: requests answered from the cache.
void BM_presetImages(benchmark::State& state)
{
    BenchScreen::prepare();
    const BarDesign design = BarDesign(state.range(0));
    const Meter preset[] = {SurroundMeter, SurroundMeter, {2, BarOrientationVertical, 30, 300},
                            {6, BarOrientationHorizontal, 300, 16}};
    Requests counted;
    for (auto _ : state) {
        clearBarGraphicsCache();
        g_FrameBuffer.resetAllocation();
        counted = Requests();
        for (const Meter& meter : preset)
            requestImages(meter, design, counted);
    }
    state.counters["requests"] = counted.requests;
    state.counters["images"] = double(counted.images.size());
    state.counters["hitRatio"] = 1.0 - double(counted.images.size()) / counted.requests;
    state.counters["videoMemoryBytes"] = g_FrameBuffer.allocated();
}
BENCHMARK(BM_presetImages)->DenseRange(0, 2)->ArgName("design")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchScreen::run(argc, argv);
}
