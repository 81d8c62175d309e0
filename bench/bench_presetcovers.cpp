// The cover images of a configuration of 32 presets, composed and saved as on upload:
// 480 x 272 previews (half of them vertical, 272 x 480), a logo per preset and a
// predefined loudness standard, against the fake plug-ins.
#include "fakeplugin/fakeinstrumentscontrol.h"
#include "meterpreview.h"
#include "ovconfbundle.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/pluginslots.h"
#include "ovconf/settings.h"

#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include "ovconfbenchmain.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const QString s_builtResources = QStringLiteral(QUILLON_BUILD_DIR "/Resources");
const QString s_fakePlugin = QStringLiteral(OVCONF_FAKE_PLUGIN);
constexpr int s_presetCount = 32;

QImage makeLogo()
{
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(QColor(200, 30, 30));
    painter.drawEllipse(logo.rect().adjusted(2, 2, -2, -2));
    return logo;
}

// Writes the previews and logos of the presets and answers their list.
bool writePresets(const QString& working, FakeInstrumentsControl& plugin)
{
    QVariantList records;
    const QImage logo = makeLogo();
    for (int number = 0; number < s_presetCount; ++number) {
        const bool horizontal = number % 2 == 0;
        const QString folder = working + (horizontal ? QStringLiteral("/ov5h/preset") : QStringLiteral("/ov5v/preset"));
        const QString presetFile = folder + QStringLiteral("/P-%1.XML").arg(number + 1, 2, 10, QLatin1Char('0'));
        if (!QDir().mkpath(folder) || !OvConfBench::makeMeterPreview(number, horizontal).save(presetFile + QStringLiteral(".png"))
            || !logo.save(GetLogoFileForPreset(presetFile)))
            return false;
        records.append(QVariantMap{{"name", QStringLiteral("Studio preset %1").arg(number + 1)},
                                   {"presetFileName", presetFile},
                                   {"presetPreviewFileName", presetFile + QStringLiteral(".png")},
                                   {"horizontal", horizontal}});
    }
    plugin.setAnswers(QStringLiteral("QueryPresetList"), {QVariantMap{{"records", records}}});
    plugin.setAnswers(QStringLiteral("QueryPresetQuickInfo"),
                      {QVariantMap{{"domainName", "AES 1"}, {"red", 0}, {"green", 120}, {"blue", 255}, {"alpha", 255},
                                   {"loudnessType", "EBU"}, {"loudnessLogo", true}}});
    return true;
}

FakeInstrumentsControl* fakeInSlot(int slot)
{
    auto* object = g_pInstruments[slot] ? dynamic_cast<QObject*>(g_pInstruments[slot]) : nullptr;
    return object ? qobject_cast<FakeInstrumentsControl*>(object) : nullptr;
}

void BM_SetAllOverlays32Presets(benchmark::State& state)
{
    QWidget hostWidgets[2];
    QTemporaryDir dir;
    const QString working = dir.path() + QStringLiteral("/QOR-TMP");
    {
        OvConfBench::Bundle bundle(s_builtResources, s_fakePlugin);
        initSettings();
        g_Host.SetParentWidget(&hostWidgets[0], IOVHost::ParentInstrumentWidget);
        g_Host.SetParentWidget(&hostWidgets[1], IOVHost::ParentMenuWidget);
        g_App->loadPlugins();
        g_App->setTempConfigPath(working);
        FakeInstrumentsControl* plugin = fakeInSlot(1);
        if (!bundle.isValid() || !plugin || !writePresets(working, *plugin)) {
            state.SkipWithError("bundle, plug-ins or presets not ready");
            return;
        }
        for (auto _ : state) {
            if (!SetAllOverlays(working))
                state.SkipWithError("plug-in 1 not loaded");
            state.PauseTiming();
            plugin->clearCalls();
            state.ResumeTiming();
        }
        g_App->setTempConfigPath(QString());
    }
    g_Host.SetParentWidget(nullptr, IOVHost::ParentInstrumentWidget);
    g_Host.SetParentWidget(nullptr, IOVHost::ParentMenuWidget);
}
BENCHMARK(BM_SetAllOverlays32Presets)->Unit(benchmark::kMillisecond);

} // namespace

// Runs under the configurator's application object on the offscreen platform, with the
// standard folders in test mode and the debug output off.
int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return OvConfBench::runBenchmarks(argc, argv);
}
