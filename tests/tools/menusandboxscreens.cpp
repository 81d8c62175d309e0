#include "menusandboxscreens.h"

#include "audiogroupfixture.h"
#include "namedrows.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/blitsinstrument.h"
#include "instrument/chartinstrument.h"
#include "instrument/clockinstrument.h"
#include "instrument/gainreductioninstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrument/logginginstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/recalcinstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/ssainstrument.h"
#include "instrument/vectorscopeinstrument.h"

#include <QDir>

namespace {

// Puts the instrument on the raster cells and makes it visible.
void place(Instrument* instrument, int x0, int y0, int width, int height)
{
    instrument->setRasterX0(x0);
    instrument->setRasterY0(y0);
    instrument->setRasterWidth(width);
    instrument->setRasterHeight(height);
    instrument->setVisible(true);
}

// A programme meter over the whole raster, on an EBU stereo group.
void buildProgramMeter()
{
    AudioGroup* group =
        AudioGroupFixture::addListedGroup({{"ProgramMeterInstrument"}, "stereo", "digital", "EBU", -1, "MAIN"});
    auto* meter = new ProgramMeterInstrument(group);
    place(meter, 0, 0, g_rasterXCount, g_rasterYCount);
    group->addInstrument(meter);
}

// A logging instrument of its own EBU stereo group on a third of the raster, one below
// the other.
void addLogging(const char* groupName, LoggingMode mode, int startMode, int third)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup(
        {{"LoggingInstrument"}, "stereo", "digital", "EBU", startMode, QString::fromLatin1(groupName)});
    auto* logging = new LoggingInstrument(group);
    logging->setLoggingMode(mode);
    const int rows = g_rasterYCount / 3;
    place(logging, 0, third * rows, g_rasterXCount, rows);
    group->addInstrument(logging);
}

// Logging to the stick, which is there, to the network, and on a standard whose
// measurement follows timecode with recalculation, where it cannot log.
void buildLogging()
{
    QDir().mkpath(getUsbStickMountPath());
    addLogging("USB", LoggingModeUsb, -1, 0);
    addLogging("IP", LoggingModeIp, -1, 1);
    addLogging("RECALC", LoggingModeUsb, TestTimeControlStartTimecodeRecalc, 2);
}

// The hardware status display over the whole raster of an SDI variant's meter, whose
// boards are built anew for it.
void buildHardwareStatus()
{
    g_globalConfig->setOv5Sdi(true);
    g_boardController.init();
    NonAudioGroup* group = AudioGroupFixture::addListedNonAudioGroup({"HardwareStatusInstrument"}, "STATUS");
    auto* display = new HardwareStatusInstrument(group);
    place(display, 0, 0, g_rasterXCount, g_rasterYCount);
    group->addInstrument(display);
}

// A loudness radar of its own EBU stereo group on the scale, on one half of the raster.
void addRadar(const char* groupName, const char* scale, int half)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup(
        {{"RadarInstrument"}, "stereo", "digital", "EBU", -1, QString::fromLatin1(groupName)});
    group->getLoudnessType()->getScaleNameAttribute()->setValue(QString::fromLatin1(scale));
    auto* radar = new RadarInstrument(group);
    const bool tall = g_rasterYCount > g_rasterXCount;
    if (tall)
        place(radar, 0, half * (g_rasterYCount / 2), g_rasterXCount, g_rasterYCount / 2);
    else
        place(radar, half * (g_rasterXCount / 2), 0, g_rasterXCount / 2, g_rasterYCount);
    group->addInstrument(radar);
}

// A radar on the relative EBU +9 scale beside one on its absolute counterpart.
void buildRadar()
{
    addRadar("REL", "Ebu9", 0);
    addRadar("ABS", "Ebu9abs", 1);
}

// A gain-reduction meter of its own EBU group on one half of the raster: side by side on
// a wide screen, one above the other on a tall one.
void addGainReduction(const char* groupName, const char* modeName, int channels, int half)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup(
        {{"GainReductionInstrument"}, QString::fromLatin1(modeName), "digital", "EBU", -1, QString::fromLatin1(groupName)});
    if (channels > 0)
        group->setChannelCount(channels);
    auto* meter = new GainReductionInstrument(group);
    if (g_rasterXCount >= g_rasterYCount)
        place(meter, half * (g_rasterXCount / 2), 0, g_rasterXCount / 2, g_rasterYCount);
    else
        place(meter, 0, half * (g_rasterYCount / 2), g_rasterXCount, g_rasterYCount / 2);
    group->addInstrument(meter);
}

// A stereo meter and a five-channel multi-channel one, on this system's console client.
void buildGainReduction()
{
    addGainReduction("STEREO", "stereo", 0, 0);
    addGainReduction("MULTI", "multi", 5, 1);
}

// A vectorscope of its own EBU group on one half of the raster: side by side on a wide
// screen, one above the other on a tall one.
void addVectorscope(const char* groupName, const char* modeName, int half)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{"VectorscopeInstrument"}, QString::fromLatin1(modeName),
                                                           "digital", "EBU", -1, QString::fromLatin1(groupName)});
    auto* scope = new VectorscopeInstrument(group);
    if (g_rasterXCount >= g_rasterYCount)
        place(scope, half * (g_rasterXCount / 2), 0, g_rasterXCount / 2, g_rasterYCount);
    else
        place(scope, 0, half * (g_rasterYCount / 2), g_rasterXCount, g_rasterYCount / 2);
    group->addInstrument(scope);
}

// A stereo scope and a 5.1 one. The screen's level and loudness pair takes both cores,
// so the scopes get no program and draw their grids only.
void buildVectorscope()
{
    addVectorscope("STEREO", "stereo", 0);
    addVectorscope("SURROUND", "5.1", 1);
}

// A real-time analyser over the whole raster, on an EBU 5.1 group. Its program gets no
// core in the sandbox, so the bars stay empty under a real scale and labels.
void buildRta()
{
    AudioGroup* group =
        AudioGroupFixture::addListedGroup({{"RtaInstrument"}, "5.1", "digital", "EBU", -1, "RTA"});
    auto* rta = new RtaInstrument(group);
    place(rta, 0, 0, g_rasterXCount, g_rasterYCount);
    group->addInstrument(rta);
}

// A surround sound analyser of its own EBU group on one half of the raster: side by side
// on a wide screen, one above the other on a tall one.
void addSsa(const char* groupName, const char* modeName, int half)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup(
        {{"SsaInstrument"}, QString::fromLatin1(modeName), "digital", "EBU", -1, QString::fromLatin1(groupName)});
    auto* ssa = new SsaInstrument(group);
    ssa->setLfePhaseEnabled(true);
    if (g_rasterXCount >= g_rasterYCount)
        place(ssa, half * (g_rasterXCount / 2), 0, g_rasterXCount / 2, g_rasterYCount);
    else
        place(ssa, 0, half * (g_rasterYCount / 2), g_rasterXCount, g_rasterYCount / 2);
    group->addInstrument(ssa);
}

// A 5.1 analyser and a 7.1 DD one. The level and loudness pair takes both cores, so
// there is no correlator program and the correlators read 0.
void buildSsa()
{
    addSsa("SURROUND", "5.1", 0);
    addSsa("DD", "7.1dd", 1);
}

// A line-up analyser of its own EBU 5.1 group on the left or right half of the raster,
// over its whole height: all its panels with both lamp rows, or the report alone. On
// the wide screen the raster is too low for all three panels, and that view shows its
// notice.
void addBlits(const char* groupName, bool allPanels, int half)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup(
        {{"BlitsInstrument"}, "5.1", "digital", "EBU", -1, QString::fromLatin1(groupName)});
    auto* analyser = new BlitsInstrument(group);
    analyser->getBlitsGeneratorModeAttribute()->setValue(allPanels ? BlitsRepeat : Off);
    analyser->getBlitsAnalyzerEnabledAttribute()->setValue(allPanels);
    analyser->getOverviewEnabledAttribute()->setValue(allPanels);
    place(analyser, half * (g_rasterXCount / 2), 0, g_rasterXCount / 2, g_rasterYCount);
    group->addInstrument(analyser);
}

// The analyser with every panel beside one with the report only. The screen's level and
// loudness pair takes both cores, so neither gets a program: the overview runs, the
// lamps stay dark and the reports empty.
void buildBlits()
{
    addBlits("LINEUP", true, 0);
    addBlits("REPORT", false, 1);
}

// A recalculation instrument of its own EBU stereo group, whose measurement follows the
// timecode with recalculation, on the raster cells given.
void addRecalc(const char* groupName, int x0, int y0, int width, int height)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{"RecalcInstrument"}, "stereo", "digital", "EBU",
                                                           TestTimeControlStartTimecodeRecalc,
                                                           QString::fromLatin1(groupName)});
    auto* recalc = new RecalcInstrument(group);
    place(recalc, x0, y0, width, height);
    group->addInstrument(recalc);
}

// Beside the preset's timecode group, a recalculation view over the top four rows, in
// the wide layout where the screen is wide enough (a portrait screen is not: it shows
// the too-small note), and a tall one below it. No timecode arrives in the sandbox and
// the log store does not know the groups: the current timecode reads dashes, the cached
// range zeros.
void buildRecalc()
{
    AudioGroupFixture::addListedGroup({{}, "Timecode", "digital", "", -1, "TC"});
    addRecalc("WIDE", 0, 0, g_rasterXCount, 4);
    addRecalc("TALL", 0, 4, 10, g_rasterYCount - 4);
}

// The control bar shows only while touched, so that the raster has the whole screen.
void showControlBarWhileTouched()
{
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == QLatin1String("ControlbarMode"))
            attribute->initByString(QStringLiteral("ControlbarModeTemp"));
    }
}

// An EBU stereo group on a digital input that keeps instruments of the class.
AudioGroup* addEbuStereoGroup(const char* className, const char* groupName)
{
    return AudioGroupFixture::addListedGroup(
        {{QString::fromLatin1(className)}, "stereo", "digital", "EBU", -1, QString::fromLatin1(groupName)});
}

// The diagnostics message box, which debug mode offers, with a clock of the same
// non-audio group and an ITU chart recorder of an EBU stereo group. On a wide screen the
// control bar shows only while touched, so that the raster has the whole screen (with it
// standing the box and the chart are not both of their least height): the box over the
// upper half, the chart as wide as its least width asks beside the clock. The meter's
// upright screen is 272 px wide, narrower than the box's least width of 300 px, so no
// place there holds the box: the tall screen leaves it out, its bar stands, and the
// clock lies over the chart of its least height.
void buildDiagnostics()
{
    g_globalConfig->setDebug(true);
    const bool wide = g_rasterXCount >= g_rasterYCount;
    if (wide)
        showControlBarWhileTouched();
    NonAudioGroup* status =
        AudioGroupFixture::addListedNonAudioGroup({"MessageBoxInstrument", "ClockInstrument"}, "STATUS");
    auto* clock = new ClockInstrument(status);
    AudioGroup* group = addEbuStereoGroup("ItuChartrecorderInstrument", "ITU");
    auto* chart = new ItuChartrecorderInstrument(group);
    if (wide) {
        constexpr int ChartColumns = 15;
        const int upper = g_rasterYCount / 2;
        auto* messages = new MessageBoxInstrument(status);
        place(messages, 0, 0, g_rasterXCount, upper);
        place(clock, 0, upper, g_rasterXCount - ChartColumns, g_rasterYCount - upper);
        place(chart, g_rasterXCount - ChartColumns, upper, ChartColumns, g_rasterYCount - upper);
        status->addInstrument(messages);
    } else {
        constexpr int ChartRows = 11;
        place(clock, 0, 0, g_rasterXCount, g_rasterYCount - ChartRows);
        place(chart, 0, g_rasterYCount - ChartRows, g_rasterXCount, ChartRows);
    }
    status->addInstrument(clock);
    group->addInstrument(chart);
}

// A moving-coil dial, a horizontal stereo correlator, a loudness chart recorder and an
// AES/EBU status display, each of its own group and at least of its least size, with
// the control bar shown only while touched: on a wide screen the dial over the chart
// beside the status display over the correlator, on a tall one all four stacked.
void buildDialChart()
{
    showControlBarWhileTouched();
    auto* dial = new MovingCoilInstrument(addEbuStereoGroup("MovingCoilInstrument", "DIAL"));
    auto* correlator = new MulticorrelatorInstrument(addEbuStereoGroup("MulticorrelatorInstrument", "CORR"));
    correlator->setBarOrientation(BarOrientationHorizontal);
    auto* chart = new ChartInstrument(addEbuStereoGroup("ChartInstrument", "CHART"));
    auto* status = new AesEbuStatusInstrument(addEbuStereoGroup("AesEbuStatusInstrument", "AES"));
    constexpr int DialRows = 8;
    constexpr int StatusRows = 12;
    if (g_rasterXCount >= g_rasterYCount) {
        const int half = g_rasterXCount / 2;
        place(dial, 0, 0, half, DialRows);
        place(chart, 0, DialRows, half, g_rasterYCount - DialRows);
        place(status, half, 0, g_rasterXCount - half, StatusRows);
        place(correlator, half, StatusRows, g_rasterXCount - half, g_rasterYCount - StatusRows);
    } else {
        constexpr int CorrelatorRows = 4;
        const int statusRow = DialRows + CorrelatorRows;
        const int chartRow = statusRow + StatusRows;
        place(dial, 0, 0, g_rasterXCount, DialRows);
        place(correlator, 0, DialRows, g_rasterXCount, CorrelatorRows);
        place(status, 0, statusRow, g_rasterXCount, StatusRows);
        place(chart, 0, chartRow, g_rasterXCount, g_rasterYCount - chartRow);
    }
    for (Instrument* instrument : std::initializer_list<Instrument*>{dial, correlator, chart, status})
        instrument->getAudioGroup()->addInstrument(instrument);
}

struct Screen
{
    const char* name;
    void (*build)();
};

const Screen s_screens[] = {
    {"ppm", buildProgramMeter},
    {"logging", buildLogging},
    {"hwstatus", buildHardwareStatus},
    {"radar", buildRadar},
    {"gainreduction", buildGainReduction},
    {"vectorscope", buildVectorscope},
    {"rta", buildRta},
    {"ssa", buildSsa},
    {"blits", buildBlits},
    {"recalc", buildRecalc},
    {"diagnostics", buildDiagnostics},
    {"dialchart", buildDialChart},
};

} // namespace

namespace MenuSandboxScreens {

QStringList names()
{
    return NamedRows::names(s_screens);
}

bool build(const QString& name)
{
    const Screen* screen = NamedRows::find(s_screens, name);
    if (!screen)
        return false;
    g_configManager.deleteInstrumentGroups();
    screen->build();
    return true;
}

} // namespace MenuSandboxScreens
