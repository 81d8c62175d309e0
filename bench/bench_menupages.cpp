#include "audiogroupfixture.h"
#include "globalkeys.h"
#include "keysdemopage.h"
#include "listedgroup.h"
#include "metertables.h"
#include "stubinstrument.h"
#include "widgetsearch.h"
#include "scriptedhardwaredevice.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/customloudnesstype.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "hardware/hardwaredevice.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "menu/buttonsmenu.h"
#include "menu/infomenu.h"
#include "menu/loudnesstimemenu.h"
#include "menu/menulockmenu.h"
#include "menu/movingcoilmenu.h"
#include "menu/programmetermenu.h"
#include "menu/routingmenu.h"
#include "menu/systemmenu.h"
#include "menu/tolerancerangemenu.h"
#include "menu/outputroutingmenu.h"
#include "menu/helpmenu.h"
#include "menu/instrumentpreviewarea.h"
#include "menu/viewmenu.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "hardware/bootenvironment.h"
#include "datamodel/attribute.h"
#include "menubase/action.h"
#include "menubase/globalaction.h"
#include "menubase/keyboard.h"
#include "menubase/menuframe.h"
#include "menubase/textfield.h"
#include "utility/scalemanager.h"
#include "menu/loudnessmenu.h"
#include "hardware/board/analogin2board.h"
#include "hardware/cyclone.h"
#include "menu/adccorrectionmenu.h"
#include "menu/audiogroupmenu.h"

#include "menu/debuggpiomenu.h"
#include "menu/debugmenu.h"
#include "menu/mainmenu.h"
#include "menu/globalkeymenu.h"
#include "instrument/chartinstrument.h"
#include "instrument/fieldattribute.h"
#include "menu/chartmenu.h"
#include "application/loudnessthread.h"
#include "hardware/hardwaresimulated.h"
#include "measuringgroup.h"
#include "menu/chartiomenu.h"
#include "sqlitetestconnection.h"

#include "benchmenu.h"
#include "benchplatform.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <ctime>
#include <functional>

#include <benchmark/benchmark.h>

namespace {

using BenchPlatform::BenchMenu;

constexpr int ActionCount = 12;
constexpr int KeyCount = 10;

// A preset with one keyboard of ten instrument keys, and an instrument with twelve
// actions, each a key switch and a key choice.
struct KeysScene
{
    KeysScene()
        : opener(&meter, nullptr)
        , page(&meter, &opener)
    {
        initDefines();
        auto* group = new ListedGroup<NonAudioGroup>({QStringLiteral("GlobalKeyboardInstrument")});
        g_configManager.addInstrumentGroup(group);
        auto* keyboard = new GlobalKeyboardInstrument(group);
        group->addInstrument(keyboard);
        for (int i = 0; i < KeyCount; ++i)
            TestSupport::setUpGlobalKey(keyboard, i, QStringLiteral("KEY %1").arg(i + 1), KeyFunctionInstrument);
        for (int i = 0; i < ActionCount; ++i) {
            std::shared_ptr<Action> action = meter.addTestAction(QStringLiteral("Action%1").arg(i + 1),
                                                                 QStringLiteral("Action %1").arg(i + 1));
            action->setButtonEnableable(true);
            action->setGlobalButtonEnableable(true);
        }
    }
    ~KeysScene() { g_configManager.deleteInstrumentGroups(); }

    BenchMenu menu;
    StubInstrument meter{QStringLiteral("Meter")};
    KeysDemoPage opener;
    ButtonsMenu page;
};

// Shows the page in the frame as the frame shows it, every row built and the frame laid
// out, then paints the whole frame at 800 x 480, once per iteration.
void buildAndPaint(benchmark::State& state, BenchMenu& menu, MenuScreen* page)
{
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        menu.frame->showMenuScreenImpl(page);
        menu.frame->paintRecursive(&painter);
    }
}

// The keys page as the frame shows it: the content panel cleared, every row built, the
// frame laid out; then the whole frame painted at 800 x 480.
void BM_KeysPageBuildAndPaint(benchmark::State& state)
{
    KeysScene scene;
    buildAndPaint(state, scene.menu, &scene.page);
    state.counters["actions"] = ActionCount;
    state.counters["keys"] = KeyCount;
}
BENCHMARK(BM_KeysPageBuildAndPaint)->Unit(benchmark::kMillisecond);

// A group of the digital domain holding one instrument of its class, on the product's
// scales, and the instrument's page; prepare sets the instrument up before the page is made.
template <class Instrument, class Page>
struct InstrumentPageScene
{
    InstrumentPageScene(const QString& className, const QString& channelMode,
                        const std::function<void(Instrument*)>& prepare = {})
    {
        initDefines();
        g_boardController.init();
        if (g_configManager.getChannelModes().isEmpty())
            g_configManager.init();
        g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
        group = AudioGroupFixture::addListedGroup({{className}, channelMode});
        instrument = new Instrument(group);
        group->addInstrument(instrument);
        if (prepare)
            prepare(instrument);
        page = std::make_unique<Page>(instrument);
    }
    ~InstrumentPageScene()
    {
        page.reset();
        g_configManager.deleteInstrumentGroups();
    }

    BenchMenu menu;
    AudioGroup* group = nullptr;
    Instrument* instrument = nullptr;
    std::unique_ptr<Page> page;
};

// The programme meter's page rebuilt as after a change: the corrections, every row, the
// frame laid out; then the whole frame painted at 800 x 480.
void BM_ProgramMeterPageBuildAndPaint(benchmark::State& state)
{
    // A 5.1 group with the meter on a digital scale.
    InstrumentPageScene<ProgramMeterInstrument, ProgramMeterMenu> scene(
        QStringLiteral("ProgramMeterInstrument"), QStringLiteral("5.1"),
        [](ProgramMeterInstrument* meter) { meter->getPpmBarConfig()->setScaleName(QStringLiteral("Dig60")); });
    buildAndPaint(state, scene.menu, scene.page.get());
    state.counters["channels"] = scene.group->getChannelCount();
}
BENCHMARK(BM_ProgramMeterPageBuildAndPaint)->Unit(benchmark::kMillisecond);
// One key on the lock page whose field holds four wrong digits: the field compares its
// text with the PIN and paints itself again.
void BM_LockPageKeystroke(benchmark::State& state)
{
    initDefines();
    BenchMenu menu;
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin6087);
    MenuLockMenu page;
    menu.frame->showMenuScreenImpl(&page);
    auto* keyboard = TestSupport::findWidget<Keyboard>(menu.frame.get());
    if (!keyboard) {
        state.SkipWithError("the lock page has no keypad");
        return;
    }
    TextField* field = keyboard->getTextField();
    for (char digit : {'6', '0', '8', '9'})
        field->keyPressed(digit);
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (auto _ : state) {
        field->keyPressed('1');
        field->paintRecursive(&painter);
    }
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
}
BENCHMARK(BM_LockPageKeystroke)->Unit(benchmark::kMicrosecond);

// The information page as the frame shows it, built, laid out and painted at 800 x 480.
void BM_InfoPageBuildAndPaint(benchmark::State& state)
{
    initDefines();
    BenchMenu menu;
    InfoMenu page;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        menu.frame->showMenuScreenImpl(&page);
        menu.frame->paintRecursive(&painter);
    }
}
BENCHMARK(BM_InfoPageBuildAndPaint)->Unit(benchmark::kMillisecond);

// An 8-channel group on the SDI variant's 16 inputs; the standard boards come back
// afterwards.
struct RoutingScene
{
    RoutingScene()
    {
        MeterTables::prepare();
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
        group = std::make_unique<AudioGroup>();
        group->setDomain(g_boardController.getDomainByName(QStringLiteral("sdi")));
        group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("multi")));
        group->setChannelCount(RoutedChannels);
        page = std::make_unique<RoutingMenu>(group.get());
    }
    ~RoutingScene()
    {
        page.reset();
        group.reset();
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
    }

    static constexpr int RoutedChannels = 8;
    BenchMenu menu;
    std::unique_ptr<AudioGroup> group;
    std::unique_ptr<RoutingMenu> page;
};

// The routing page as the frame shows it with the input choices of the last channel
// open: every row built, the frame laid out, the choices filled and laid out; then the
// whole frame painted at 800 x 480.
void BM_RoutingPageBuildAndPaint(benchmark::State& state)
{
    RoutingScene scene;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        scene.menu.frame->showMenuScreenImpl(scene.page.get());
        scene.page->onPhysical(RoutingScene::RoutedChannels - 1);
        scene.menu.frame->paintRecursive(&painter);
    }
    state.counters["channels"] = RoutingScene::RoutedChannels;
    state.counters["inputs"] = g_boardController.getDomainByName(QStringLiteral("sdi"))->getInputChannelCount();
}
BENCHMARK(BM_RoutingPageBuildAndPaint)->Unit(benchmark::kMillisecond);

// The tolerance page of an EBU group, as the frame rebuilds it after every edit: the
// content panel cleared, both rows of bands and the true-peak choice built, the frame
// laid out; then the whole frame painted at 800 x 480.
void BM_ToleranceRangePageBuildAndPaint(benchmark::State& state)
{
    BenchMenu menu;
    initDefines();
    AudioGroup group;
    group.setLoudnessType(new EbuLoudnessType(&group));
    ToleranceRangeMenu page(&group);
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        menu.frame->showMenuScreenImpl(&page);
        menu.frame->paintRecursive(&painter);
    }
}
BENCHMARK(BM_ToleranceRangePageBuildAndPaint)->Unit(benchmark::kMillisecond);

// The time and gate page of a Custom group with the momentary list open, as the frame
// rebuilds it after a choice: the content panel cleared, the rows and both groups of
// integration buttons built, the frame laid out; then the whole frame painted at
// 800 x 480.
void BM_LoudnessTimePageBuildAndPaint(benchmark::State& state)
{
    BenchMenu menu;
    initDefines();
    AudioGroup group;
    group.setLoudnessType(new CustomLoudnessType(&group));
    LoudnessTimeMenu page(&group);
    page.setFocus(LoudnessBaseMenu::loudnessStandardOf(&group)->getMomentaryIntegrationTimeAttribute());
    buildAndPaint(state, menu, &page);
}
BENCHMARK(BM_LoudnessTimePageBuildAndPaint)->Unit(benchmark::kMillisecond);

// The moving coil's page rebuilt after a change of the mode, PPM and VU in turn: the
// validation, every row, the frame laid out; then the whole frame painted at 800 x 480.
void BM_MovingCoilPageRebuildAfterModeChange(benchmark::State& state)
{
    InstrumentPageScene<MovingCoilInstrument, MovingCoilMenu> scene(QStringLiteral("MovingCoilInstrument"),
                                                                     QStringLiteral("stereo"));
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    bool vu = false;
    for (auto _ : state) {
        vu = !vu;
        scene.instrument->getMovingCoilModeAttribute()->setValue(vu ? MovingCoilModeVu : MovingCoilModePpm);
        scene.menu.frame->showMenuScreenImpl(scene.page.get());
        scene.menu.frame->paintRecursive(&painter);
    }
}
BENCHMARK(BM_MovingCoilPageRebuildAfterModeChange)->Unit(benchmark::kMillisecond);

// A larger SDI model routing individually, so that the page lists every domain with
// outputs; the standard boards and settings come back afterwards.
struct OutputRoutingScene
{
    OutputRoutingScene()
    {
        device.setOv68(true);
        previous = HardwareDevice::install(&device);
        MeterTables::prepare();
        g_globalConfig->setOv5Sdi(true);
        g_globalConfig->setOutputRouting(OutputRoutingIndividual);
        g_boardController.init();
    }
    ~OutputRoutingScene()
    {
        page.reset();
        g_globalConfig->setOv5Sdi(false);
        g_globalConfig->setOutputRouting(OutputRoutingLoopThrough);
        g_boardController.init();
        HardwareDevice::install(previous);
    }

    ScriptedHardwareDevice device;
    HardwareDevice* previous = nullptr;
    BenchMenu menu;
    std::unique_ptr<OutputRoutingMenu> page = std::make_unique<OutputRoutingMenu>();
};

// The output routing page as every choice rebuilds it, with the first output's source
// shown: the mode field, every domain's outputs and the source's domains and channels
// built, the frame laid out; then the whole frame painted at 800 x 480.
void BM_OutputRoutingPageBuildAndPaint(benchmark::State& state)
{
    OutputRoutingScene scene;
    scene.menu.frame->showMenuScreenImpl(scene.page.get());
    scene.page->onOutputChannel(0);
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        scene.menu.frame->showMenuScreenImpl(scene.page.get());
        scene.menu.frame->paintRecursive(&painter);
    }
    int outputs = 0;
    for (Domain* domain : g_boardController.getDomains())
        outputs += domain->getOutputChannelCount();
    state.counters["outputs"] = outputs;
}
BENCHMARK(BM_OutputRoutingPageBuildAndPaint)->Unit(benchmark::kMillisecond);

// The system page's check, which the frame runs for every page of the history on every
// frame with events: the startup preset and language commits and the four address and
// date checks.
void BM_SystemPageIsPageValid(benchmark::State& state)
{
    initDefines();
    BenchMenu menu;
    // Valid addresses, so that every check runs.
    g_globalConfig->getIpaddrAttribute()->setValue(QStringLiteral("192.168.103.254"));
    g_globalConfig->getNetmaskAttribute()->setValue(QStringLiteral("255.255.255.0"));
    g_globalConfig->getNameserverAttribute()->setValue(QStringLiteral("192.168.103.1"));
    g_globalConfig->getGatewayAttribute()->setValue(QStringLiteral("192.168.103.1"));
    SystemMenu page;
    if (!page.isPageValid())
        state.SkipWithError("the page is not valid");
    for (auto _ : state)
        benchmark::DoNotOptimize(page.isPageValid());
}
BENCHMARK(BM_SystemPageIsPageValid)->Unit(benchmark::kMicrosecond);

// A switch to the next of the five tabs of the system page: the tab's handler, the
// page rebuilt with its tab row and rows, the frame laid out and painted at 800 x 480.
void BM_SystemPageTabSwitch(benchmark::State& state)
{
    initDefines();
    BenchMenu menu;
    g_globalConfig->getDhcpAttribute()->setValue(false);
    SystemMenu page;
    void (SystemMenu::*const tabs[])() = {&SystemMenu::onGeneral, &SystemMenu::onAudio, &SystemMenu::onMonitoring,
                                          &SystemMenu::onNetwork, &SystemMenu::onSpecial};
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    int next = 0;
    for (auto _ : state) {
        (page.*tabs[next])();
        next = (next + 1) % 5;
        menu.frame->showMenuScreenImpl(&page);
        menu.frame->paintRecursive(&painter);
    }
    g_globalConfig->getDhcpAttribute()->setValue(true);
}
BENCHMARK(BM_SystemPageTabSwitch)->Unit(benchmark::kMillisecond);

// The Special tab built with a thousand firmware files on the stick: the stick listed,
// every name read and the update rows built. The stick lies in the benchmark's work
// folder and goes afterwards.
void BM_SystemPageSpecialTabWithCrowdedStick(benchmark::State& state)
{
    initDefines();
    BenchMenu menu;
    const QString stick = getUsbStickMountPath();
    QDir().mkpath(stick);
    for (int i = 0; i < 1000; ++i) {
        QFile file(stick + QStringLiteral("/f%1-fw-1-%2.bin").arg(i).arg(i % 500));
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("the stick cannot be filled");
    }
    SystemMenu page;
    page.onSpecial();
    for (auto _ : state)
        menu.frame->showMenuScreenImpl(&page);
    if (!page.getFirmwareVersion())
        state.SkipWithError("no firmware file found");
    QDir(stick).removeRecursively();
}
BENCHMARK(BM_SystemPageSpecialTabWithCrowdedStick)->Unit(benchmark::kMillisecond);

// The boards, channel modes and scales that groups and their pages need.
void prepareGroups()
{
    g_boardController.init();
    if (g_configManager.getChannelModes().isEmpty())
        g_configManager.init();
    g_scaleManager.loadScales(TestSupport::buildPath("Resources/vantrelfs/scale/"));
}

// The loudness standard page of a stereo group without instruments, with the standard
// list open as after a choice: EBU R128 and ATSC A/85 in turn, each a new standard
// object, the page rebuilt with its rows, the frame laid out and painted at 800 x 480.
void BM_LoudnessPageRebuildAfterStandardChange(benchmark::State& state)
{
    initDefines();
    BenchMenu menu;
    prepareGroups();
    AudioGroup* group = AudioGroupFixture::addListedGroup({{}, QStringLiteral("stereo")});
    auto page = std::make_unique<LoudnessMenu>(group);
    page->setFocus(group->getLoudnessTypeDataAttribute());
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    bool atsc = false;
    for (auto _ : state) {
        atsc = !atsc;
        group->setLoudnessType(LoudnessType::createByName(atsc ? QStringLiteral("ATSC") : QStringLiteral("EBU"), group));
        menu.frame->showMenuScreenImpl(page.get());
        menu.frame->paintRecursive(&painter);
    }
    page.reset();
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_LoudnessPageRebuildAfterStandardChange)->Unit(benchmark::kMillisecond);

// A help file of 100 KB that includes five others, in the English help folder of a
// temporary application folder, shown on the help page.
struct HelpScene
{
    HelpScene()
    {
        const QString help = folder.path() + QStringLiteral("/fs/language/en/help/");
        QDir().mkpath(help);
        QDir().mkpath(folder.path() + QStringLiteral("/fs/work"));
        QByteArray page = "<html><body><h1>Help</h1>";
        for (int i = 1; i <= 5; ++i) {
            const QByteArray name = "part" + QByteArray::number(i) + ".html";
            writeText(help + QString::fromLatin1(name), "<h2>Part " + QByteArray::number(i) + "</h2>" + paragraphs(2000));
            page += "<iframe src=\"" + name + "\" ></iframe>";
        }
        writeText(help + QStringLiteral("bench.html"), page + paragraphs(90000) + "</body></html>");
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path() + QStringLiteral("/fs/work"));
    }
    ~HelpScene() { QDir::setCurrent(previous); }

    static QByteArray paragraphs(int bytes)
    {
        QByteArray text;
        for (int i = 0; text.size() < bytes; ++i)
            text += "<p>Paragraph " + QByteArray::number(i) + " of the help text, with a <b>bold</b> word.</p>\n";
        return text;
    }
    static void writeText(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir folder;
    QString previous;
    BenchMenu menu;
    HelpMenu page{QStringLiteral("bench.html"), QString()};
};

// The help page's first paint: the page built, the browser made, the file and its five
// inclusions loaded and laid out, the whole frame painted at 800 x 480.
void BM_HelpPageFirstPaint(benchmark::State& state)
{
    HelpScene scene;
    buildAndPaint(state, scene.menu, &scene.page);
}
BENCHMARK(BM_HelpPageFirstPaint)->Unit(benchmark::kMillisecond);

// A repaint of the shown help page: the laid-out text drawn into the frame again.
void BM_HelpPageRepaint(benchmark::State& state)
{
    HelpScene scene;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.menu.frame->showMenuScreenImpl(&scene.page);
    scene.menu.frame->paintRecursive(&painter);
    for (auto _ : state)
        scene.menu.frame->paintRecursive(&painter);
}
BENCHMARK(BM_HelpPageRepaint)->Unit(benchmark::kMillisecond);

// The screen layout page over 40 elements of 4 x 3 cells, each with an icon file of its
// own; only the preview is painted. Cold: every element's scaled icon is dropped first,
// so each paint scales all 40 again; warm: the scaled icons are kept. "scalings" counts
// the icons scaled per paint.
struct LayoutScene
{
    LayoutScene()
    {
        initDefines();
        QDir().mkpath(QStringLiteral("../icons"));
        QImage icon(96, 64, QImage::Format_ARGB32);
        icon.fill(QColor(40, 160, 80));
        QStringList classes;
        for (int i = 0; i < ElementCount; ++i) {
            classes.append(QStringLiteral("LayoutElement%1").arg(i));
            icon.save(QStringLiteral("../icons/%1.png").arg(classes.last()));
        }
        auto* group = new ListedGroup<NonAudioGroup>(classes);
        g_configManager.addInstrumentGroup(group);
        for (int i = 0; i < ElementCount; ++i) {
            elements.push_back(new StubInstrument(classes.at(i), group));
            elements.back()->setVisible(true);
            elements.back()->setRasterX0(i % 8 * 4);
            elements.back()->setRasterY0(i / 8 * 3);
            elements.back()->setRasterWidth(4);
            elements.back()->setRasterHeight(3);
            group->addInstrument(elements.back());
        }
        menu.frame->showMenuScreenImpl(&page);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    ~LayoutScene() { g_configManager.deleteInstrumentGroups(); }

    // Paints the preview once; returns the icons scaled meanwhile.
    int paint()
    {
        std::vector<qint64> before;
        for (Instrument* element : elements)
            before.push_back(element->getViewMenuCachedImage().cacheKey());
        page.getPreviewArea()->paint(&painter);
        int scalings = 0;
        for (size_t i = 0; i < elements.size(); ++i)
            scalings += elements[i]->getViewMenuCachedImage().cacheKey() != before[i] ? 1 : 0;
        return scalings;
    }

    static constexpr int ElementCount = 40;
    BenchMenu menu;
    ViewMenu page;
    std::vector<Instrument*> elements;
    QImage image{800, 480, QImage::Format_ARGB32};
    QPainter painter{&image};
};

void BM_LayoutPreviewPaintCold(benchmark::State& state)
{
    LayoutScene scene;
    int scalings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Instrument* element : scene.elements)
            element->setViewMenuCachedImage(QImage());
        state.ResumeTiming();
        scalings = scene.paint();
    }
    state.counters["scalings"] = scalings;
}
BENCHMARK(BM_LayoutPreviewPaintCold)->Unit(benchmark::kMillisecond);

void BM_LayoutPreviewPaintWarm(benchmark::State& state)
{
    LayoutScene scene;
    scene.paint();
    int scalings = 0;
    for (auto _ : state)
        scalings = scene.paint();
    state.counters["scalings"] = scalings;
}
BENCHMARK(BM_LayoutPreviewPaintWarm)->Unit(benchmark::kMillisecond);

// A board's ADC correction page on the scripted device, whose port delivers a stereo
// 1 kHz sine at -1.2 dBFS, as 24-bit words, while the page waits: 100 ms that the reset
// skips, then the second that is measured.
struct AdcCalibrationScene
{
    static constexpr int WordsPerMillisecond = 96;

    AdcCalibrationScene()
    {
        previous = HardwareDevice::install(&device);
        g_cyclone = &cyclone;
        const double amplitude = 8388607.0 * std::pow(10.0, -1.2 / 20.0);
        for (int frame = 0; frame < 52800; ++frame) {
            const int sample = int(std::lround(amplitude * std::sin(2.0 * M_PI * 1000.0 * frame / 48000.0)));
            words.push_back(sample & 0xFFFFFF);
            words.push_back(sample & 0xFFFFFF);
        }
        menu.frame->showMenuScreenImpl(page.get());
    }
    ~AdcCalibrationScene()
    {
        page.reset();
        g_cyclone = nullptr;
        HardwareDevice::install(previous);
    }

    ScriptedHardwareDevice device;
    HardwareDevice* previous = nullptr;
    Cyclone cyclone;
    AnalogIn2Board board{0};
    BenchMenu menu;
    std::unique_ptr<AdcCorrectionMenu> page = std::make_unique<AdcCorrectionMenu>(&board);
    std::vector<int> words;
};

// The automatic calibration: the sums and levels of 96,000 words read as they arrive,
// the table and EEPROM writes; the page's rebuild is only posted.
void BM_AdcCorrectionCalibrate(benchmark::State& state)
{
    AdcCalibrationScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.device.setSscRing(16384, 0, 0);
        scene.device.receiveSscWords(scene.words, AdcCalibrationScene::WordsPerMillisecond);
        scene.device.clearCalls();
        state.ResumeTiming();
        scene.page->onCalibrate();
    }
    state.counters["correctionDb"] = scene.board.getAdcCorrectionDb(0);
}
BENCHMARK(BM_AdcCorrectionCalibrate)->Unit(benchmark::kMillisecond);

// The preset page's name rule with 32 presets and their previews in the preset folder,
// which it lists at every call; the name is free, so every stored name is compared.
// Should stay under 0.2 ms.
void BM_PresetPageNameRule(benchmark::State& state)
{
    QTemporaryDir root;
    const QString previousRoot = g_configManager.getInternalPresetRootPath();
    g_configManager.setInternalPresetRootPath(root.path() + QLatin1Char('/'));
    const QString folder = g_configManager.getPresetPath(ForcePresetPathCurrent);
    QDir().mkpath(folder);
    for (int i = 1; i <= 32; ++i) {
        const QString name = folder + QStringLiteral("P-%1.XML").arg(i, 2, 10, QLatin1Char('0'));
        QFile(name).open(QIODevice::WriteOnly);
        QFile(name + QStringLiteral(".png")).open(QIODevice::WriteOnly);
    }
    const QString previousName = g_configManager.getPresetName();
    g_configManager.setPresetName(QStringLiteral("P-99"));
    PresetMenu page;
    bool valid = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(valid = page.isPageValid());
    state.counters["valid"] = valid ? 1 : 0;
    g_configManager.setPresetName(previousName);
    g_configManager.setInternalPresetRootPath(previousRoot);
}
BENCHMARK(BM_PresetPageNameRule)->Unit(benchmark::kMicrosecond);

// The main buttons' pass the frame makes after input, with the history audio group ->
// loudness -> time and gate of the first of ten stereo groups, each keeping four
// instruments: the time page's Back, and Save from every page's rule, the group page's
// name and domain rules over all the groups among them. Should stay under 2 ms.
void BM_AudioGroupHistoryMainButtons(benchmark::State& state)
{
    constexpr int Groups = 10;
    constexpr int InstrumentsPerGroup = 4;
    initDefines();
    BenchMenu menu;
    prepareGroups();
    std::vector<AudioGroup*> groups;
    for (int g = 0; g < Groups; ++g) {
        const QString name = QStringLiteral("GROUP %1").arg(g + 1);
        AudioGroup* group = AudioGroupFixture::addListedGroup(
            {{QStringLiteral("StubInstrument")}, QStringLiteral("stereo"), QStringLiteral("digital"),
             QStringLiteral("EBU"), -1, name});
        for (int i = 0; i < InstrumentsPerGroup; ++i)
            group->addInstrument(new StubInstrument(QStringLiteral("StubInstrument"), group));
        groups.push_back(group);
    }
    auto* groupPage = new AudioGroupMenu(groups.front());
    auto* loudnessPage = new LoudnessMenu(groups.front());
    auto* timePage = new LoudnessTimeMenu(groups.front());
    for (MenuScreen* page : std::initializer_list<MenuScreen*>{groupPage, loudnessPage, timePage})
        menu.frame->showMenuScreenAndAddToHistory(page);
    if (!menu.frame->isAllPageValid())
        state.SkipWithError("a page of the history is not valid");
    for (auto _ : state)
        menu.frame->updateMainButtons();
    state.counters["groups"] = Groups;
    state.counters["instruments"] = Groups * InstrumentsPerGroup;
    while (menu.frame->getHistoryCount() > 0)
        menu.frame->deleteLastMenu();
    g_configManager.deleteInstrumentGroups();
}
BENCHMARK(BM_AudioGroupHistoryMainButtons)->Unit(benchmark::kMicrosecond);

// The main-button pass that the frame runs on every frame with queued events, over the
// preset list (manage) and the preset editor opened from it: 32 presets in the folder,
// a preset of 10 groups of 4 instruments loaded from its file. The boot environment and
// the settings file match the settings, so that the list's pass serialises the preset
// and compares it with its file, and the editor's, under a name being typed, lists the
// folder for its name rule (twice: for the top page and for every page of the history).
// "serialised" is 1 when the list's pass got as far as the preset. Under 2 ms each.
struct PresetsPassScene
{
    static constexpr int PresetCount = 32;
    static constexpr int GroupCount = 10;
    static constexpr int InstrumentsPerGroup = 4;

    PresetsPassScene()
    {
        initDefines();
        previousRoot = g_configManager.getInternalPresetRootPath();
        previousEnding = g_globalConfig->getPresetPathEnding();
        g_configManager.setInternalPresetRootPath(root.path() + QLatin1Char('/'));
        g_globalConfig->setPresetPathEnding(QStringLiteral("preset"));
        for (int g = 0; g < GroupCount; ++g) {
            QStringList classes;
            for (int i = 0; i < InstrumentsPerGroup; ++i)
                classes.append(QStringLiteral("PassInstrument%1").arg(i));
            auto* group = new ListedGroup<NonAudioGroup>(classes);
            group->setObjectName(QStringLiteral("Group %1").arg(g + 1));
            g_configManager.addInstrumentGroup(group);
            for (const QString& className : classes)
                group->addInstrument(new StubInstrument(className, group));
        }
        matchBootEnvironment();
        g_configManager.createNewPresetName();
        g_configManager.save(QStringLiteral("P-01"));
        const QString folder = g_configManager.getPresetPath(ForcePresetPathCurrent);
        for (int i = 2; i <= PresetCount; ++i)
            QFile::copy(folder + QStringLiteral("P-01.XML"),
                        folder + QStringLiteral("P-%1.XML").arg(i, 2, 10, QLatin1Char('0')));
        list = new PresetsMenu(PresetsMenu::ModeManage);
        menu.frame->addToHistory(list);
        menu.frame->showMenuScreenImpl(list);
    }
    ~PresetsPassScene()
    {
        g_configManager.deleteInstrumentGroups();
        g_configManager.loadDefaultPreset();
        g_configManager.setInternalPresetRootPath(previousRoot);
        g_globalConfig->setPresetPathEnding(previousEnding);
    }

    void matchBootEnvironment()
    {
        envInit();
        g_globalConfig->getScreenResolutionAttribute()->setValue(GlobalConfig::readScreenResolutionFromEnvironment());
        for (Attribute* attribute : g_globalConfig->getAttributes()) {
            if (attribute->isUbootEnvironment())
                envSet(attribute->getName().toUtf8().constData(), attribute->getAsString().toUtf8().constData());
        }
        QDir().mkpath(QFileInfo(g_globalConfig->getGlobalConfigFile()).path());
        g_globalConfig->save(false);
    }
    void openEditor()
    {
        editor = new PresetMenu;
        menu.frame->addToHistory(editor);
        menu.frame->showMenuScreenImpl(editor);
    }

    QTemporaryDir root;
    QString previousRoot;
    QString previousEnding;
    BenchMenu menu;
    PresetsMenu* list = nullptr;
    PresetMenu* editor = nullptr;
};

void BM_PresetsListMainButtons(benchmark::State& state)
{
    PresetsPassScene scene;
    for (auto _ : state)
        scene.menu.frame->updateMainButtons();
    state.counters["serialised"] = g_globalConfig->isChanged() ? 0 : 1;
    state.counters["saveShown"] = scene.menu.frame->getSaveButton()->isVisible() ? 1 : 0;
    state.counters["listed"] = scene.list->getNames().size();
}
BENCHMARK(BM_PresetsListMainButtons)->Unit(benchmark::kMillisecond);

void BM_PresetEditorOverPresetsListMainButtons(benchmark::State& state)
{
    PresetsPassScene scene;
    scene.openEditor();
    // A name being typed: the rule compares it with every stored name.
    g_configManager.setPresetName(QStringLiteral("P-99"));
    for (auto _ : state)
        scene.menu.frame->updateMainButtons();
    state.counters["nameValid"] = scene.editor->isNameValid() ? 1 : 0;
}
BENCHMARK(BM_PresetEditorOverPresetsListMainButtons)->Unit(benchmark::kMillisecond);

// The scripted device and the FPGA object while the scene lives.
struct ScriptedFpga
{
    ScriptedFpga()
    {
        previous = HardwareDevice::install(&device);
        g_cyclone = &cyclone;
    }
    ~ScriptedFpga()
    {
        g_cyclone = nullptr;
        HardwareDevice::install(previous);
    }

    ScriptedHardwareDevice device;
    HardwareDevice* previous = nullptr;
    Cyclone cyclone;
};

// One update of the GPIO page with the input levels unchanged since the last: the
// configured functions, the levels read, five indicators set, the output mask written,
// no rebuild. Should stay under 0.1 ms.
void BM_GpioPageUpdateWithoutRebuild(benchmark::State& state)
{
    initDefines();
    ScriptedFpga fpga;
    BenchMenu menu;
    auto* page = new DebugGpioMenu;
    menu.frame->addToHistory(page);
    menu.frame->showMenuScreenImpl(page);
    page->getOutputAttribute(1)->setValue(true);
    // The first update sees the levels for the first time.
    page->onUpdate();
    for (auto _ : state) {
        state.PauseTiming();
        fpga.device.clearCalls();
        state.ResumeTiming();
        page->onUpdate();
    }
}
BENCHMARK(BM_GpioPageUpdateWithoutRebuild)->Unit(benchmark::kMicrosecond);

// The debug page over the meter's boards: every row built, the frame laid out, the whole
// frame painted at 800 x 480. Should stay under 8 ms.
void BM_DebugPageBuildAndPaint(benchmark::State& state)
{
    initDefines();
    g_boardController.init();
    BenchMenu menu;
    DebugMenu page;
    buildAndPaint(state, menu, &page);
}
BENCHMARK(BM_DebugPageBuildAndPaint)->Unit(benchmark::kMillisecond);

// The global key page of a preset key rebuilt, its "Preset" row over 32 presets in the
// preset folder, which it lists at every build: every row, the frame laid out, the whole
// frame painted at 800 x 480. Should stay under 8 ms.
void BM_GlobalKeyPageRebuildWithPresets(benchmark::State& state)
{
    constexpr int PresetCount = 32;
    initDefines();
    QTemporaryDir root;
    const QString previousRoot = g_configManager.getInternalPresetRootPath();
    g_configManager.setInternalPresetRootPath(root.path() + QLatin1Char('/'));
    const QString folder = g_configManager.getPresetPath(ForcePresetPathCurrent);
    QDir().mkpath(folder);
    for (int i = 1; i <= PresetCount; ++i)
        QFile(folder + QStringLiteral("P-%1.XML").arg(i, 2, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    {
        BenchMenu menu;
        auto* group = new ListedGroup<NonAudioGroup>({QStringLiteral("GlobalKeyboardInstrument")});
        g_configManager.addInstrumentGroup(group);
        auto* keyboard = new GlobalKeyboardInstrument(group);
        group->addInstrument(keyboard);
        keyboard->getKey(9)->setKeyFunction(KeyFunctionPreset);
        GlobalKeyMenu page(keyboard, 9);
        buildAndPaint(state, menu, &page);
        state.counters["presets"] = PresetCount;
        g_configManager.deleteInstrumentGroups();
    }
    g_configManager.setInternalPresetRootPath(previousRoot);
}
BENCHMARK(BM_GlobalKeyPageRebuildWithPresets)->Unit(benchmark::kMillisecond);

// The chart's page rebuilt with its active graphs open, as after a switch: every row and
// the detail pane's four switches built, the frame laid out, the whole frame painted at
// 800 x 480. Should stay under 8 ms.
void BM_ChartPageRebuildWithActiveGraphOpen(benchmark::State& state)
{
    InstrumentPageScene<ChartInstrument, ChartMenu> scene(QStringLiteral("ChartInstrument"), QStringLiteral("stereo"));
    scene.page->setFocus(scene.instrument->getGraphSmartAttributes().front()->getEnabledAttribute());
    buildAndPaint(state, scene.menu, scene.page.get());
    state.counters["graphs"] = double(scene.instrument->getGraphSmartAttributes().size());
}
BENCHMARK(BM_ChartPageRebuildWithActiveGraphOpen)->Unit(benchmark::kMillisecond);

// The processor time the calling thread has used, in milliseconds: a frame's own work,
// whatever else the machine runs.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

qint64 frozenClock()
{
    return 0;
}

// A working folder with a simulated stick of ample room, and the loudness log store on
// its own thread with the group "Main" holding the records given.
struct ChartLogScene
{
    explicit ChartLogScene(int records)
        : previous(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
        device.setUsbStickFreeSpaceMb(100000.0f);
        HardwareDevice::install(&device);
        QDir().mkpath(getUsbStickMountPath());
        startLoudnessLogStore();
        store = static_cast<LoudnessThread*>(g_loudnessThread);
        group = new MeasuringGroup(frozenClock);
        group->setObjectName(QStringLiteral("Main"));
        g_configManager.addInstrumentGroup(group);
        store->slotRegisterAudioGroup(group);
        QList<LoudnessSet> sets;
        for (int n = 0; n < records; ++n) {
            LoudnessSet set;
            set.timestamp = 1700000000000ULL + quint64(n) * 100;
            set.Ihisto = -1;
            sets.append(set);
        }
        store->slotInsert(QStringLiteral("Main"), sets, 0);
        store->slotSetLoggingMode(QStringLiteral("Main"), LoggingModeUsb);
        QMetaObject::invokeMethod(store, "slotUpdateUSBState", Qt::BlockingQueuedConnection);
    }
    ~ChartLogScene()
    {
        stopLoudnessLogStore();
        g_configManager.deleteInstrumentGroups();
        HardwareDevice::install(nullptr);
        QDir::setCurrent(previous);
    }
    ChartLogScene(const ChartLogScene&) = delete;
    ChartLogScene& operator=(const ChartLogScene&) = delete;

    QTemporaryDir folder{QDir::currentPath() + QStringLiteral("/bench-XXXXXX")};
    QString previous;
    ScriptedHardwareDevice device;
    LoudnessThread* store = nullptr;
    MeasuringGroup* group = nullptr;
};

// The export page driving the store's thread through 100,000 records, frame after frame as
// the GUI thread runs it: the store's queued reports taken, the page rebuilt and the whole
// frame painted at 800 x 480. Records per second, and the longest frame (under 33 ms), in
// time and in the GUI thread's processor time, once the first export has drawn every text
// of the page: the first drawing of a text loads its glyphs, which the first export's
// longest frame shows apart.
void BM_ChartExportOf100000Records(benchmark::State& state)
{
    constexpr int Records = 100000;
    initDefines();
    ChartLogScene scene(Records);
    BenchMenu menu;
    QImage image(800, 480, QImage::Format_ARGB32);
    QPainter painter(&image);
    double firstLongestFrameMs = -1.0;
    double longestFrameMs = 0.0;
    double longestFrameCpuMs = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        ChartIOMenu page(scene.group, ChartFileModeExport);
        menu.frame->showMenuScreenImpl(&page);
        menu.frame->paintRecursive(&painter);
        double longest = 0.0;
        double longestCpu = 0.0;
        QElapsedTimer run;
        run.start();
        page.onExportFile();
        while (page.isBusy()) {
            QElapsedTimer frame;
            frame.start();
            const double frameCpuStart = threadCpuMs();
            QCoreApplication::processEvents();
            menu.frame->showMenuScreenImpl(&page);
            menu.frame->paintRecursive(&painter);
            longest = std::max(longest, double(frame.nsecsElapsed()) / 1e6);
            longestCpu = std::max(longestCpu, threadCpuMs() - frameCpuStart);
        }
        seconds += double(run.nsecsElapsed()) / 1e9;
        if (firstLongestFrameMs < 0.0) {
            firstLongestFrameMs = longest;
        } else {
            longestFrameMs = std::max(longestFrameMs, longest);
            longestFrameCpuMs = std::max(longestFrameCpuMs, longestCpu);
        }
        if (page.getFinalText() != QStringLiteral("Export successful."))
            state.SkipWithError("the export did not end in success");
    }
    state.counters["records_per_s"] = double(Records) * double(state.iterations()) / seconds;
    state.counters["longest_frame_ms"] = longestFrameMs;
    state.counters["longest_frame_cpu_ms"] = longestFrameCpuMs;
    state.counters["first_export_longest_frame_ms"] = firstLongestFrameMs;
}
BENCHMARK(BM_ChartExportOf100000Records)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import list of 50 log files, each opened and checked on the GUI thread. Should stay
// under 200 ms.
void BM_ChartImportListOf50Files(benchmark::State& state)
{
    constexpr int Files = 50;
    initDefines();
    ChartLogScene scene(0);
    const QString folder = getUsbStickPathWithoutOvSuffix() + QStringLiteral("logging/");
    QDir().mkpath(folder);
    for (int file = 0; file < Files; ++file) {
        SqliteTestConnection log(folder + QStringLiteral("log%1.db").arg(file, 2, 10, QLatin1Char('0')));
        log.exec(QStringLiteral("create table config (name text, config text)"));
        log.exec(QStringLiteral("create table Version (dbVersion text, creator text, creatorVersion text)"));
        log.exec(QStringLiteral("insert into version (dbVersion, creator, creatorVersion) values (\"1.2\", \"OV\", "
                                "\"1.0\")"));
    }
    qsizetype listed = 0;
    for (auto _ : state)
        listed = scene.store->getValidLoggingFiles(scene.group).size();
    state.counters["files"] = double(listed);
}
BENCHMARK(BM_ChartImportListOf50Files)->Unit(benchmark::kMillisecond);

// The main menu built by its show() with a simulated stick and 32 presets in the internal
// folder, which it lists, testing the debug and board set-up markers and the settings
// export file: both columns, the frame laid out, the whole frame painted at 800 x 480.
// Should stay under 8 ms.
void BM_MainMenuShowWithStickAndPresets(benchmark::State& state)
{
    constexpr int PresetCount = 32;
    initDefines();
    const QString previous = QDir::currentPath();
    QTemporaryDir folder{previous + QStringLiteral("/bench-XXXXXX")};
    QDir::setCurrent(folder.path());
    QDir().mkpath(getUsbStickMountPath());
    const QString previousRoot = g_configManager.getInternalPresetRootPath();
    g_configManager.setInternalPresetRootPath(folder.path() + QStringLiteral("/presets/"));
    const QString presets = g_configManager.getInternalPresetPath(ForcePresetPathCurrent);
    QDir().mkpath(presets);
    for (int i = 1; i <= PresetCount; ++i)
        QFile(presets + QStringLiteral("P-%1.XML").arg(i, 2, 10, QLatin1Char('0'))).open(QIODevice::WriteOnly);
    {
        BenchMenu menu;
        MainMenu page;
        QImage image(800, 480, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (auto _ : state) {
            page.show();
            menu.frame->paintRecursive(&painter);
        }
        state.counters["presets"] = double(g_configManager.getInternalPresetNames(ForcePresetPathCurrent).size());
    }
    g_configManager.setInternalPresetRootPath(previousRoot);
    QDir::setCurrent(previous);
}
BENCHMARK(BM_MainMenuShowWithStickAndPresets)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchPlatform::runWidgetBenchmarks(argc, argv);
}
