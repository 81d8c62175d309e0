// An upload from the main window with the fake plug-ins: the covers of 32 presets
// composed, the working folder written back into its configuration and, after Yes to
// "Copy to device?", onto a meter volume in a temporary folder, which is then ejected
// by a program that does nothing; the touch-and-hold hint closes at once.
#include "ovconfbundle.h"
#include "ovconfmeter.h"
#include "ovconfpresets.h"

#include "ovconf/longtouchhintdialog.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/helperfunctions.h"
#include "ovconf/platform/volumeejector.h"
#include "ovconf/settings.h"
#include "ovconf/workingcopy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "ovconfbenchmain.h"
#include "testpaths.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString s_builtResources = TestSupport::buildPath("Resources");
const QString s_fakePlugin = TestSupport::buildPath(OVCONF_FAKE_PLUGIN);
constexpr int s_presetCount = 32;

// Answers the dialogs as the operator would at once: No to loading the meter at start,
// Yes to copying to it, and closes the hint.
class OperatorAnswers
{
public:
    OperatorAnswers()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, []() {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* hint = qobject_cast<LongTouchHintDialog*>(modal)) {
                emit hint->emClose();
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || !box->isVisible())
                return;
            const bool copy = box->windowTitle() == QLatin1String("Copy to device?");
            if (QAbstractButton* button = box->button(copy ? QMessageBox::Yes : QMessageBox::No))
                button->click();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

void BM_Upload32PresetsToTheMeter(benchmark::State& state)
{
    OvConfBench::MeterVolume meter;
    VolumeEjector::setEjectCommand(QStringLiteral("/bin/true"));
    OperatorAnswers answers;
    {
        OvConfBench::Bundle bundle(s_builtResources, s_fakePlugin);
        initSettings();
        g_App->setTempConfigPath(g_Settings->getTempPath());
        g_App->setConfigRootPath(g_Settings->getConfigRootPath());
        auto window = std::make_unique<MainOvConfWindow>();
        g_App->setMainWindow(window.get());
        window->setPresetTab();
        bundle.keep(std::move(window));

        // A configuration of its own, current, whose working folder holds the presets.
        const QString working = g_App->getTempConfigPath();
        QDir(g_App->getConfigRootPath()).mkdir(QStringLiteral("Bench"));
        g_App->setCurrentConfigPath(QStringLiteral("Bench"), false);
        QDir(working + QStringLiteral("/ov5h")).removeRecursively();
        QDir(working + QStringLiteral("/ov5v")).removeRecursively();
        QFile::remove(working + QStringLiteral("/global.xml"));
        FakeInstrumentsControl* menuView = OvConfBench::fakeInSlot(1);
        if (!bundle.isValid() || !menuView || !OvConfBench::writePresets(working, s_presetCount, *menuView)
            || !QFile::copy(meter.configfs() + QStringLiteral("/global.xml"), working + QStringLiteral("/global.xml"))) {
            state.SkipWithError("bundle, plug-ins or presets not ready");
            return;
        }
        // The presets stand for a configuration chosen anew.
        WorkingCopy::instance().recordFolder();
        for (auto _ : state) {
            g_Settings->setSaveState(true);
            if (!bundle.window()->btnUpload())
                state.SkipWithError("upload failed");
        }
        if (!QFile::exists(meter.configfs() + QStringLiteral("/ov5v/preset/P-32.png")))
            state.SkipWithError("no cover reached the meter");
    }
    VolumeEjector::setEjectCommand(QString());
}
BENCHMARK(BM_Upload32PresetsToTheMeter)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the check of the working copy adds to an upload: every shipped configuration's
// settings, preset folders and presets, read and followed as a save reads them.
void BM_CheckShippedWorkingCopy(benchmark::State& state)
{
    const QString shipped = s_builtResources + QStringLiteral("/ovconf/Res/DefaultConfigurations");
    QStringList configurations;
    for (const QString& name : QDir(shipped).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        configurations.append(shipped + QLatin1Char('/') + name);
    if (configurations.isEmpty()) {
        state.SkipWithError("no shipped configurations");
        return;
    }
    const QString configuration = configurations.at(state.range(0) % configurations.size());
    state.SetLabel(QFileInfo(configuration).fileName().toStdString());
    for (auto _ : state) {
        const QString damage = WorkingCopy::damage(configuration);
        if (!damage.isEmpty())
            state.SkipWithError(damage.toStdString().c_str());
    }
}
BENCHMARK(BM_CheckShippedWorkingCopy)->Unit(benchmark::kMillisecond)->DenseRange(0, 1);

// A working copy and its saved configuration of that many presets of the shipped
// presets' size, each with its preview and cover: what the checks before an upload read.
bool writeUploadedConfiguration(const QString& working, const QString& saved, int presetCount)
{
    const QString shipped = s_builtResources + QStringLiteral("/ovconf/Res/DefaultConfigurations/QOR-Default");
    QStringList presets;
    for (const char* folder : {"/ov5h/preset", "/ov5v/preset"}) {
        for (const QString& name : QDir(shipped + QLatin1String(folder)).entryList({QStringLiteral("*.XML")}))
            presets.append(shipped + QLatin1String(folder) + QLatin1Char('/') + name);
    }
    if (presets.isEmpty() || !QDir().mkpath(working + QStringLiteral("/ov5v/preset"))
        || !QFile::copy(shipped + QStringLiteral("/global.xml"), working + QStringLiteral("/global.xml")))
        return false;
    for (int number = 0; number < presetCount; ++number) {
        const QString source = presets.at(number % presets.size());
        const QString folder = working + QLatin1String(number % 2 == 0 ? "/ov5h/preset" : "/ov5v/preset");
        const QString base = folder + QStringLiteral("/P-%1").arg(number + 1, 3, 10, QLatin1Char('0'));
        const QString preview = source + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !QFile::copy(source, base + QStringLiteral(".XML"))
            || !QFile::copy(preview, base + QStringLiteral(".XML.png"))
            || !QFile::copy(preview, base + QStringLiteral(".png")))
            return false;
    }
    return cpDir(working, saved, false);
}

// What the record adds to an upload of 200 presets: the working copy compared with its
// record and the saved configuration with its own before the write, and the saved
// configuration recorded again after it.
void BM_CheckWorkingCopyAndSavedConfigurationOf200Presets(benchmark::State& state)
{
    // Written once for every run of the benchmark.
    static QTemporaryDir folder;
    const QString working = folder.path() + QStringLiteral("/QOR-TMP");
    const QString saved = folder.path() + QStringLiteral("/Studio");
    static const bool written = writeUploadedConfiguration(working, saved, 200);
    if (!written) {
        state.SkipWithError("configuration not written");
        return;
    }
    WorkingCopy& copy = WorkingCopy::instance();
    copy.setFolder(working);
    copy.recordSavedConfiguration(saved);
    for (auto _ : state) {
        if (!copy.deviation().isEmpty() || !copy.savedConfigurationChange(saved).isEmpty())
            state.SkipWithError("the copies differ from their records");
        copy.recordSavedConfiguration(saved);
    }
    copy.setFolder(QString());
}
BENCHMARK(BM_CheckWorkingCopyAndSavedConfigurationOf200Presets)->Unit(benchmark::kMillisecond);

} // namespace

// Runs under the configurator's application object on the offscreen platform, with the
// standard folders in test mode and the debug output off.
int main(int argc, char** argv)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    return OvConfBench::runBenchmarks(argc, argv);
}
