// The cover flow of a preset page with 32 presets: one frame (the layout at a position
// and the rendering of the shown, blurred slides into a picture) at 20 positions along
// the list, and the building of all 32 slides from the model.
#include "meterpreview.h"
#include "ovconf/blureffectwidget.h"
#include "ovconf/coverlistitempreset.h"
#include "ovconf/presetlistmodel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>

#include "ovconfbenchmain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int s_presetCount = 32;
constexpr int s_positions = 20;

// A preset model of 32 presets, half of them vertical, with their previews as covers.
class CoverFlowFixture
{
public:
    CoverFlowFixture()
    {
        for (int number = 0; number < s_presetCount && m_dir.isValid(); ++number) {
            const bool horizontal = number % 2 == 0;
            const QString presetFile = m_dir.path() + QStringLiteral("/P-%1.XML").arg(number + 1);
            if (!OvConfBench::makeMeterPreview(number, horizontal).save(presetFile + QStringLiteral(".png")))
                return;
            m_model.AddItem(CoverListItemPreset(QStringLiteral("P-%1").arg(number + 1), presetFile,
                                                presetFile + QStringLiteral(".png"), horizontal, QImage()));
        }
        m_view.resize(360, 270);
        m_view.setModel(&m_model);
        m_view.initPictures(false);
    }
    bool isValid() const { return m_model.rowCount() == s_presetCount && m_view.slideItems().size() == s_presetCount; }
    BlurEffectWidget& view() { return m_view; }

private:
    QTemporaryDir m_dir;
    PresetListModel m_model;
    BlurEffectWidget m_view;
};

// Each iteration lays out and renders one frame at the next of 20 positions between the
// rows; p95_ms is the 95th percentile of the frames' times.
void BM_CoverFlowFrame(benchmark::State& state)
{
    CoverFlowFixture fixture;
    if (!fixture.isValid()) {
        state.SkipWithError("previews not written");
        return;
    }
    QImage frame(360, 270, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> framesMs;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double position = (step % s_positions) * (s_presetCount - 1) / double(s_positions) + 0.37;
        fixture.view().setIndex(position);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        fixture.view().scene()->render(&painter, frame.rect(), fixture.view().scene()->sceneRect());
        painter.end();
        framesMs.push_back(timer.nsecsElapsed() / 1e6);
        ++step;
    }
    std::sort(framesMs.begin(), framesMs.end());
    if (!framesMs.empty())
        state.counters["p95_ms"] = framesMs[std::min(framesMs.size() - 1, size_t(framesMs.size() * 0.95))];
}
BENCHMARK(BM_CoverFlowFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_InitPictures32Rows(benchmark::State& state)
{
    CoverFlowFixture fixture;
    if (!fixture.isValid()) {
        state.SkipWithError("previews not written");
        return;
    }
    for (auto _ : state)
        fixture.view().initPictures(false);
}
BENCHMARK(BM_InitPictures32Rows)->Unit(benchmark::kMillisecond);

} // namespace

// Runs under the configurator's application object on the offscreen platform, with the
// standard folders in test mode and the debug output off.
int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return OvConfBench::runBenchmarks(argc, argv);
}
