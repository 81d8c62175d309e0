#include "ovconf/coverlistitempreset.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/presetlistmodel.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>

#include "ovconfbenchmain.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int s_presetCount = 32;
const QSize s_previewSize(480, 272);

// A preview shaped like the meter's screenshots: a dark screen with bar graphs in
// colour gradients, scale lines and texts.
QImage makePreview(int number)
{
    QImage image(s_previewSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    for (int bar = 0; bar < 24; ++bar) {
        const QRect rect(10 + bar * 19, 40 + (bar * 13 + number) % 200, 14, 200);
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(0.3, Qt::yellow);
        gradient.setColorAt(1, Qt::green);
        painter.fillRect(rect, gradient);
    }
    for (int line = 0; line < 12; ++line) {
        painter.drawLine(4, 40 + line * 18, 476, 40 + line * 18);
        painter.drawText(440, 36 + line * 18, QString::number(-line * 6));
    }
    painter.drawText(20, 30, QStringLiteral("Preset %1  -23.0 LUFS").arg(number));
    return image;
}

// 32 presets with their previews in a working folder, listed into the preset model with
// their covers and orientation icons, as the preset page does after every change.
void BM_FillPresetListModel(benchmark::State& state)
{
    QTemporaryDir dir;
    std::vector<CoverListItemPreset> records;
    for (int number = 0; number < s_presetCount; ++number) {
        const QString presetFile = dir.path() + QStringLiteral("/P-%1.XML").arg(number, 2, 10, QLatin1Char('0'));
        if (!makePreview(number).save(presetFile + QStringLiteral(".png"), "PNG")) {
            state.SkipWithError("cannot write the previews");
            return;
        }
        records.emplace_back(QStringLiteral("P-%1").arg(number), presetFile, presetFile + QStringLiteral(".png"),
                             number % 2 == 0, QImage());
    }
    PresetListModel model;
    for (auto _ : state) {
        model.RemoveAll();
        for (const CoverListItemPreset& record : records) {
            if (!model.AddItem(record))
                state.SkipWithError("a cover did not load");
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_FillPresetListModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The model's loaders belong to the configurator's application object, which reads
    // its default resource folder beside the build's program folder.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return OvConfBench::runBenchmarks(argc, argv);
}
