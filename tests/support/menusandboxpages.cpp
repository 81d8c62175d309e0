#include "menusandboxpages.h"

#include "activefielddemopage.h"
#include "allbuildersdemopage.h"
#include "audiogroupfixture.h"
#include "choicedemopage.h"
#include "globalkeys.h"
#include "loudnessrecords.h"
#include "keysdemopage.h"
#include "loudnessdemopage.h"
#include "mainmenudemopage.h"
#include "stubinstrument.h"
#include "colordemopage.h"
#include "groupdemopage.h"
#include "namedrows.h"
#include "standinpage.h"
#include "textdemopage.h"

#include "application/instruments.h"
#include "application/loudnesslogdatabase.h"
#include "application/loudnessthread.h"
#include "client/presetlocker.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "datamodel/numericattribute.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/gainreductioninstrument.h"
#include "instrument/logginginstrument.h"
#include "instrument/blitsinstrument.h"
#include "instrument/recalcinstrument.h"
#include "instrument/clockinstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/ssainstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "menu/chartiomenu.h"
#include "menu/infomenu.h"
#include "menu/menulocksettingmenu.h"
#include "menu/routingmenu.h"
#include "menu/outputroutingmenu.h"
#include "menu/analogreferencesmenu.h"
#include "menu/loggingsettingsmenu.h"
#include "menu/systemmenu.h"
#include "menu/loudnessmenu.h"
#include "menu/downmixweightingsmenu.h"
#include "menu/viewmenu.h"
#include "menu/presetmenu.h"
#include "menubase/action.h"
#include "menubase/globalaction.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuscreen.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "menu/adccorrectionmenu.h"
#include "menu/debuggpiomenu.h"
#include "menu/debugmenu.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardwaresimulated.h"
#include "menu/directoryselectionmenu.h"
#include "menu/presetsmenu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

// Says what the sandbox's driver waits for, at once.
void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Loads a preset of the fixture configuration in place of the one the sandbox started on,
// as the meter loads one: under the preset locks, with the screen rebuilt over its groups,
// so that no view is left over the groups that went.
void loadFixturePreset(const QString& name)
{
    const PresetLocker locker;
    g_configManager.load(name, false);
    if (g_instruments)
        g_instruments->initInstrumentView(false, false, true);
    report(QStringLiteral("preset %1").arg(g_configManager.getPresetName()));
}

// A page with a main and a detail column and two tabs, each tab with its own labelled
// buttons; pressing a tab rebuilds the page on it.
class TabsPage : public MenuScreen
{
public:
    void show() override
    {
        createMainAndDetailContent(true);
        setMainSubtitle(outputs ? QStringLiteral("Output settings") : QStringLiteral("Input settings"));
        setDetailSubtitle(QStringLiteral("Details"));
        startLocalToolbarAdd();
        createLocalToolbarButton(QStringLiteral("Inputs"), &TabsPage::onInputs, !outputs);
        createLocalToolbarButton(QStringLiteral("Outputs"), &TabsPage::onOutputs, outputs);
        const QString side = outputs ? QStringLiteral("Output") : QStringLiteral("Input");
        for (int i = 1; i <= 4; ++i)
            new MenuButton(mainContent, QStringLiteral("%1 %2").arg(side).arg(i));
        new Label(detailContent, QStringLiteral("Pick a channel on the left."), Qt::AlignLeft | Qt::AlignVCenter);
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Audio"); }
    QString getHelpName() override { return QStringLiteral("Audio"); }

private:
    void onInputs() { switchTo(false); }
    void onOutputs() { switchTo(true); }
    void switchTo(bool toOutputs)
    {
        outputs = toOutputs;
        report(QStringLiteral("tab %1").arg(outputs ? QStringLiteral("Outputs") : QStringLiteral("Inputs")));
        showThis();
    }

    bool outputs = false;
};

// Reports the answer and leaves the menu.
class ReportingQuestionEvent : public QuestionEvent
{
public:
    void onAnswer(bool yes) override
    {
        report(yes ? QStringLiteral("answer yes") : QStringLiteral("answer no"));
        if (g_menuFrame)
            g_menuFrame->closeMenu();
    }
};

// Two full-width number fields whose settings the page owns: an int volume and a
// float gain that may go off.
class SlidersPage : public MenuScreen
{
public:
    SlidersPage()
    {
        volume.init(nullptr, QStringLiteral("Volume"), QStringLiteral("Volume"), 5, 0, 10, 3, QStringLiteral("dB"));
        gain.init(nullptr, QStringLiteral("Gain"), QStringLiteral("Gain"), -20.0f, -60.0f, 0.0f, -10.0f,
                  QStringLiteral("dB"));
        gain.setOffAllowed(true);
    }
    void show() override
    {
        createMainAndDetailContent(true);
        setMainSubtitle(QStringLiteral("Numbers"));
        startLocalToolbarAdd();
        addField(&volume);
        addField(&gain, 1.0f, true);
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Numbers"); }
    QString getHelpName() override { return QStringLiteral("Sliders"); }

private:
    NumericAttribute<int> volume;
    NumericAttribute<float> gain;
};

MenuScreen* createChoices()
{
    return new ChoiceDemoPage;
}

MenuScreen* createSliders()
{
    return new SlidersPage;
}

MenuScreen* createMessage()
{
    auto* page = new MessageMenu(QStringLiteral("Import successful"));
    page->setButtonType(MessageMenuButtonTypeOk);
    return page;
}

MenuScreen* createQuestion()
{
    return new QuestionMenu(std::make_shared<ReportingQuestionEvent>(), QStringLiteral("Delete preset?"));
}

MenuScreen* createTabs()
{
    return new TabsPage;
}

// The first instrument of that class in the loaded preset; null when none.
template <class T>
T* firstOfPreset()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList()) {
            if (auto* found = dynamic_cast<T*>(instrument))
                return found;
        }
    }
    return nullptr;
}

// The demo page over the loaded preset's programme meter. Until a preset can hold a
// global keyboard with its keys, the preset's first non-audio group gets a keyboard with
// two instrument keys.
// Without a programme meter the page shows a meter of its own with four actions.
MenuScreen* createKeys()
{
    Instrument* meter = firstOfPreset<ProgramMeterInstrument>();
    if (!meter) {
        static StubInstrument demoMeter(QStringLiteral("Demo Meter"));
        if (demoMeter.actions.empty()) {
            for (const char* name : {"Gain", "Memory", "Reset", "Hold"})
                demoMeter.addTestAction(QString::fromLatin1(name), QString::fromLatin1(name));
        }
        meter = &demoMeter;
    }
    GlobalKeyboardInstrument* keyboard = firstOfPreset<GlobalKeyboardInstrument>();
    NonAudioGroup* keysGroup = nullptr;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (!keysGroup)
            keysGroup = dynamic_cast<NonAudioGroup*>(group);
    }
    if (!keyboard && keysGroup) {
        keyboard = new GlobalKeyboardInstrument(keysGroup);
        TestSupport::clearGlobalKeys(keyboard);
        TestSupport::setUpGlobalKey(keyboard, 0, QStringLiteral("START"), KeyFunctionInstrument);
        TestSupport::setUpGlobalKey(keyboard, 1, QStringLiteral("STOP"), KeyFunctionInstrument);
        keysGroup->addInstrument(keyboard);
    }
    return new KeysDemoPage(meter, nullptr);
}

// The hardware status display's page, of a display added to the preset in a non-audio
// group of its own.
MenuScreen* createHardwareStatus()
{
    auto* group = AudioGroupFixture::addListedNonAudioGroup({QStringLiteral("HardwareStatusInstrument")},
                                                             QStringLiteral("STATUS"));
    auto* display = new HardwareStatusInstrument(group);
    group->addInstrument(display);
    return display->createMenu();
}

// The logging instrument's page, of an instrument logging nowhere yet in an EBU stereo
// group "LOG" added to the preset.
MenuScreen* createLoggingPage()
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{QStringLiteral("LoggingInstrument")},
                                                           QStringLiteral("stereo"), QStringLiteral("digital"),
                                                           QStringLiteral("EBU"), -1, QStringLiteral("LOG")});
    auto* logging = new LoggingInstrument(group);
    group->addInstrument(logging);
    return logging->createMenu();
}

// The gain-reduction meter's page, of a meter with six bars in a multi-channel group
// "GRM" of six channels, all the AES inputs, added to the preset, on this system's
// console client.
MenuScreen* createGainReductionPage()
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{QStringLiteral("GainReductionInstrument")},
                                                           QStringLiteral("multi"), QStringLiteral("digital"),
                                                           QStringLiteral("EBU"), -1, QStringLiteral("GRM")});
    group->setChannelCount(6);
    auto* meter = new GainReductionInstrument(group);
    group->addInstrument(meter);
    return meter->createMenu();
}

// The line-up analyser's page, of an analyser in a digital 5.1 group "BLITS" added to the
// preset; its intros come from whatever stick the sandbox was given.
MenuScreen* createBlitsPage()
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{QStringLiteral("BlitsInstrument")}, QStringLiteral("5.1"),
                                                           QStringLiteral("digital"), QStringLiteral("EBU"), -1,
                                                           QStringLiteral("BLITS")});
    auto* blits = new BlitsInstrument(group);
    group->addInstrument(blits);
    return blits->createMenu();
}

// The page of an instrument of class T, made in code, in an EBU group of the channel
// mode added to the preset under the name.
template <class T>
MenuScreen* createAnalyserPage(const char* className, const char* modeName, const char* groupName)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{QString::fromLatin1(className)},
                                                           QString::fromLatin1(modeName), QStringLiteral("digital"),
                                                           QStringLiteral("EBU"), -1, QString::fromLatin1(groupName)});
    auto* instrument = new T(group);
    group->addInstrument(instrument);
    return instrument->createMenu();
}

// The recalculation instrument's page, of an instrument in an EBU stereo group "RECALC"
// added to the preset beside a timecode group "TC", so that every start mode is offered.
MenuScreen* createRecalcPage()
{
    AudioGroupFixture::addListedGroup({{}, QStringLiteral("Timecode"), QStringLiteral("digital"), QString(), -1,
                                       QStringLiteral("TC")});
    AudioGroup* group = AudioGroupFixture::addListedGroup({{QStringLiteral("RecalcInstrument")},
                                                           QStringLiteral("stereo"), QStringLiteral("digital"),
                                                           QStringLiteral("EBU"), -1, QStringLiteral("RECALC")});
    auto* recalc = new RecalcInstrument(group);
    group->addInstrument(recalc);
    return recalc->createMenu();
}

// The message box's page, of a box with no load added to the preset in a non-audio group
// of its own.
MenuScreen* createMessageBoxPage()
{
    auto* group = AudioGroupFixture::addListedNonAudioGroup({QStringLiteral("MessageBoxInstrument")},
                                                             QStringLiteral("STATUS"));
    auto* box = new MessageBoxInstrument(group);
    group->addInstrument(box);
    return box->createMenu();
}

// The clock's empty page, of a clock added to the preset in a non-audio group of its own.
MenuScreen* createClockPage()
{
    auto* group =
        AudioGroupFixture::addListedNonAudioGroup({QStringLiteral("ClockInstrument")}, QStringLiteral("STATUS"));
    auto* clock = new ClockInstrument(group);
    group->addInstrument(clock);
    return clock->createMenu();
}

// The chart's import and export page of the EBU stereo group "CHART", which the
// loudness log store keeps, with the stick there: for the export the group's cache holds
// 1,000 records, for the import the stick holds two logs of the group, the newer one
// with 1,000 records, the older one with none.
constexpr int ChartRecords = 1000;

AudioGroup* addLoggedChartGroup()
{
    AudioGroup* group =
        AudioGroupFixture::addListedGroup({{QStringLiteral("ChartInstrument")}, QStringLiteral("stereo"),
                                           QStringLiteral("digital"), QStringLiteral("EBU"), -1,
                                           QStringLiteral("CHART")});
    group->registerWithLoudnessLog();
    QDir().mkpath(getUsbStickMountPath());
    return group;
}

MenuScreen* createChartExport()
{
    AudioGroup* group = addLoggedChartGroup();
    if (g_loudnessThread)
        g_loudnessThread->slotInsert(group->getObjectName(), TestSupport::loudnessRecords(ChartRecords), 0);
    return new ChartIOMenu(group, ChartFileModeExport);
}

MenuScreen* createChartImport()
{
    AudioGroup* group = addLoggedChartGroup();
    const QString folder = getUsbStickPathWithoutOvSuffix() + QStringLiteral("logging/");
    QDir().mkpath(folder);
    const QDateTime created(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    for (int records : {0, ChartRecords}) {
        const QString name = LoudnessLogDatabase::fileName(QStringLiteral("OV5"), group->getObjectName(),
                                                           QStringLiteral("1234"),
                                                           created.addSecs(records == 0 ? 0 : 3600));
        TestSupport::writeLoudnessLog(folder + name, group->getObjectName(),
                                      TestSupport::loudnessRecords(records));
    }
    return new ChartIOMenu(group, ChartFileModeImport);
}

// The tabs page behind the menu lock with the first fixed PIN, "6087".
MenuScreen* createLocked()
{
    if (g_globalConfig)
        g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin6087);
    return new TabsPage;
}

// The preset's first audio group; null when it has none.
AudioGroup* firstAudioGroup()
{
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (auto* audio = dynamic_cast<AudioGroup*>(group))
            return audio;
    }
    return nullptr;
}

// The routing page and the group demo page over the loaded preset's first audio group.
MenuScreen* createRouting()
{
    AudioGroup* group = firstAudioGroup();
    return group ? new RoutingMenu(group) : newStandInPage(QStringLiteral("No audio group"));
}

MenuScreen* createGroup()
{
    AudioGroup* group = firstAudioGroup();
    return group ? new GroupDemoPage(group) : newStandInPage(QStringLiteral("No audio group"));
}

// The loudness pages over the groups of the loudness fixture preset, which replaces the
// preset the sandbox started on.
MenuScreen* createLoudness()
{
    loadFixturePreset(QStringLiteral("LOUDNESS"));
    return new LoudnessDemoPage;
}

// The same over the groups of the time and gate fixture preset: EBU, ITU, Custom and a
// 5.1 Custom group.
MenuScreen* createLoudnessTime()
{
    loadFixturePreset(QStringLiteral("LOUDTIME"));
    return new LoudnessDemoPage;
}

// The analog references page over the loaded preset's first audio group; start the
// sandbox with "--preset references" for an analog one.
MenuScreen* createReferences()
{
    AudioGroup* group = firstAudioGroup();
    return group ? new AnalogReferencesMenu(group) : newStandInPage(QStringLiteral("No audio group"));
}

// The loudness standard page and the downmix page over the first group of a fixture
// preset, which replaces the preset the sandbox started on: "STANDARD" (a stereo EBU
// group), and "DOWNMIX" of the SDI variant (a 5.1 EBU group). The choice page's group
// has its mode set again, which takes its standard away.
AudioGroup* firstGroupOf(const QString& preset)
{
    loadFixturePreset(preset);
    return firstAudioGroup();
}

MenuScreen* createLoudnessStandard()
{
    AudioGroup* group = firstGroupOf(QStringLiteral("STANDARD"));
    return group ? new LoudnessMenu(group) : newStandInPage(QStringLiteral("No audio group"));
}

MenuScreen* createLoudnessChoice()
{
    AudioGroup* group = firstGroupOf(QStringLiteral("STANDARD"));
    if (!group)
        return newStandInPage(QStringLiteral("No audio group"));
    group->setChannelMode(group->getChannelMode());
    return new LoudnessMenu(group);
}

MenuScreen* createDownmix()
{
    AudioGroup* group = firstGroupOf(QStringLiteral("DOWNMIX"));
    return group ? new DownmixWeightingsMenu(group) : newStandInPage(QStringLiteral("No audio group"));
}

// The screen layout page over the layout fixture preset, which replaces the preset the
// sandbox started on: programme meters with a shown and a hidden button block, and a
// hidden loudness sum stored over the numeric instrument's cells.
MenuScreen* createView()
{
    loadFixturePreset(QStringLiteral("VIEW"));
    return new ViewMenu;
}

void useBrightScheme()
{
    for (Attribute* attribute : g_globalConfig ? g_globalConfig->getAttributes() : QList<Attribute*>()) {
        if (attribute->getName() == QLatin1String("ColorScheme"))
            attribute->initByString(QStringLiteral("ColorSchemeBright"));
    }
}

// The same in the bright colour scheme.
MenuScreen* createViewBright()
{
    useBrightScheme();
    return createView();
}

// The ADC correction page of the first board with analog inputs, as the debug page
// opens it.
MenuScreen* createAdcCorrection()
{
    for (int i = 0; i < g_boardController.getBoardCount(); ++i) {
        Board* board = g_boardController.getBoard(i);
        if (board && board->hasAdcCorrection())
            return new AdcCorrectionMenu(board);
    }
    return newStandInPage(QStringLiteral("No analog board"));
}

// The preset editor over a preset of the fixture configuration, which replaces the
// preset the sandbox started on.
MenuScreen* createPresetEditor(const QString& preset)
{
    loadFixturePreset(preset);
    return new PresetMenu;
}

// A simulated USB stick holding the first two presets of the configuration as
// "STICK-" copies, and the debug setting on, so that the preset list offers the store
// and folder buttons.
void prepareStickAndDebug()
{
    const QString stick = g_configManager.getExternalPresetPath(-1);
    const QString internal = g_configManager.getInternalPresetPath(-1);
    QDir().mkpath(stick);
    const QStringList names = g_configManager.getInternalPresetNames(-1);
    for (int i = 0; i < names.size() && i < 2; ++i)
        QFile::copy(internal + names.at(i) + QStringLiteral(".XML"),
                    stick + QStringLiteral("STICK-") + names.at(i) + QStringLiteral(".XML"));
    if (g_globalConfig)
        g_globalConfig->getDebugAttribute()->setValue(true);
}

MenuScreen* createPresetsList(PresetsMenu::Mode mode)
{
    prepareStickAndDebug();
    return new PresetsMenu(mode);
}

// The folder chooser over the configuration's folder with two more preset folders.
MenuScreen* createDirectorySelection()
{
    const QString root = g_configManager.getPresetPathWithoutEnding();
    QDir().mkpath(root + QStringLiteral("live"));
    QDir().mkpath(root + QStringLiteral("studio"));
    return new DirectorySelectionMenu;
}

// The main menu with both columns and every entry: a simulated USB stick holding the
// debug and the board set-up markers. Start the sandbox with a configuration, so that a
// loaded preset offers its editors too.
MenuScreen* createMainMenu()
{
    const QString stick = getUsbStickMountPath();
    QDir().mkpath(stick);
    for (const char* marker : {"/qor-debug.txt", "/qor-board-setup.txt"}) {
        QFile file(stick + QLatin1String(marker));
        if (!file.open(QIODevice::WriteOnly))
            report(QStringLiteral("no marker %1").arg(file.fileName()));
    }
    return new MainMenuDemoPage;
}

struct DemoPage
{
    const char* name;
    MenuScreen* (*create)();
};

const DemoPage s_demoPages[] = {
    {"tabs", createTabs},
    {"message", createMessage},
    {"question", createQuestion},
    {"choices", createChoices},
    {"sliders", createSliders},
    {"colours", []() -> MenuScreen* { return new ColorDemoPage; }},
    {"activefields", []() -> MenuScreen* { return new ActiveFieldDemoPage; }},
    {"text", []() -> MenuScreen* { return new TextDemoPage; }},
    {"allbuilders", []() -> MenuScreen* { return new AllBuildersDemoPage; }},
    {"keys", createKeys},
    {"lock", createLocked},
    {"locksettings", []() -> MenuScreen* { return new MenuLockSettingMenu; }},
    {"info", []() -> MenuScreen* { return new InfoMenu; }},
    {"routing", createRouting},
    {"group", createGroup},
    {"loudness", createLoudness},
    {"loudnesstime", createLoudnessTime},
    {"outputrouting", []() -> MenuScreen* { return new OutputRoutingMenu; }},
    {"references", createReferences},
    {"system", []() -> MenuScreen* { return new SystemMenu; }},
    {"system-bright",
     []() -> MenuScreen* {
         useBrightScheme();
         return new SystemMenu;
     }},
    {"logging", []() -> MenuScreen* { return new LoggingSettingsMenu; }},
    {"loudnessstandard", createLoudnessStandard},
    {"loudnesschoice", createLoudnessChoice},
    {"downmix", createDownmix},
    {"view", createView},
    {"view-bright", createViewBright},
    {"adccorrection", createAdcCorrection},
    {"preset-empty", []() { return createPresetEditor(QStringLiteral("EDITEMPTY")); }},
    {"preset-twelve", []() { return createPresetEditor(QStringLiteral("EDITTWELVE")); }},
    {"preset-twelve-bright",
     []() {
         useBrightScheme();
         return createPresetEditor(QStringLiteral("EDITTWELVE"));
     }},
    {"presets-manage", []() { return createPresetsList(PresetsMenu::ModeManage); }},
    {"presets-manage-bright",
     []() {
         useBrightScheme();
         return createPresetsList(PresetsMenu::ModeManage);
     }},
    {"presets-load", []() { return createPresetsList(PresetsMenu::ModeLoad); }},
    {"presets-import", []() { return createPresetsList(PresetsMenu::ModeImport); }},
    {"presets-export", []() { return createPresetsList(PresetsMenu::ModeExport); }},
    {"directory", createDirectorySelection},
    {"debug", []() -> MenuScreen* { return new DebugMenu; }},
    {"gpio", []() -> MenuScreen* { return new DebugGpioMenu; }},
    {"hwstatus-page", createHardwareStatus},
    {"chart-export", createChartExport},
    {"chart-import", createChartImport},
    {"debug-bright",
     []() -> MenuScreen* {
         useBrightScheme();
         return new DebugMenu;
     }},
    {"main", createMainMenu},
    {"main-bright",
     []() {
         useBrightScheme();
         return createMainMenu();
     }},
    {"logging-page", createLoggingPage},
    {"gainreduction-page", createGainReductionPage},
    {"blits-page", createBlitsPage},
    {"radar-page", []() { return createAnalyserPage<RadarInstrument>("RadarInstrument", "stereo", "RADAR"); }},
    {"rta-page", []() { return createAnalyserPage<RtaInstrument>("RtaInstrument", "stereo", "RTA"); }},
    {"vectorscope-page",
     []() { return createAnalyserPage<VectorscopeInstrument>("VectorscopeInstrument", "5.1", "SCOPE"); }},
    {"ssa-page", []() { return createAnalyserPage<SsaInstrument>("SsaInstrument", "5.1", "SSA"); }},
    {"recalc-page", createRecalcPage},
    {"messagebox-page", createMessageBoxPage},
    {"clock-page", createClockPage},
};

} // namespace

namespace MenuSandboxPages {

QStringList names()
{
    return NamedRows::names(s_demoPages);
}

MenuScreen* create(const QString& name)
{
    const DemoPage* page = NamedRows::find(s_demoPages, name);
    return page ? page->create() : nullptr;
}

} // namespace MenuSandboxPages
