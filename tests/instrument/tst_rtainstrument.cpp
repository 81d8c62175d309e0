/*
 * Drives the analyser's model without a screen: handlers are called directly or through queued
 * presses, and the results are read from getters, saved XML, control-bar actions and recorded DSP
 * writes. Most tests make a fresh Analyser, which holds a group and an instrument in the given
 * channel mode. Its configure() creates the programs, so it has to run before a handler is
 * expected to write. It also leaves writes of its own, so tests that count call forgetWrites() or
 * note the size first.
 */
#include "configurationpass.h"
#include "menutestharness.h"
#include "rtafixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "menu/rtamenu.h"
#include "menubase/action.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace RtaInstrumentTest {

using RtaFixture::Analyser;

// Keeps the order of the bar, so a comparison checks the position of each entry as well as its
// text.
QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList texts;
    for (const std::shared_ptr<Action>& action : actions)
        texts << action->getLabel();
    return texts;
}

// Looks through the permanent actions first and then the bar of the current mode. Names such as
// "BallisticsPeak" or "Close" are in the second group alone, so they are found only while their
// list is open; otherwise the result is null.
std::shared_ptr<Action> actionNamed(RtaInstrument& instrument, const QString& name)
{
    for (const std::shared_ptr<Action>& action : instrument.getAllActions()) {
        if (action->getName() == name)
            return action;
    }
    for (const std::shared_ptr<Action>& action : instrument.getCurrentControlbarActions()) {
        if (action->getName() == name)
            return action;
    }
    return nullptr;
}

// The analyser model: settings and their file form, control bar, handlers and the
// links to its programs.
class TestRtaInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RtaFixture::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void newInstrumentSavesDefaults();
    void storedValuesSurviveSaveAndLoad_data();
    void storedValuesSurviveSaveAndLoad();
    void inputIndexOutsideListSelectsNothing_data();
    void inputIndexOutsideListSelectsNothing();
    void mainBarByChannelMode_data();
    void mainBarByChannelMode();
    void inputListStaysAfterAChoice();
    void combinationChoosesRange_data();
    void combinationChoosesRange();
    void referenceSteps_data();
    void referenceSteps();
    void resolutionCyclesWithBracedLabel();
    void rangeToggles();
    void ballisticsChoice();
    void displayHoldDimsAndBlocks();
    void programCountFollowsFilter_data();
    void programCountFollowsFilter();
    void slotsKeepTheirIndex();
    void rebuildWithoutFreeCoreLeavesNoProgram();
    void pressesRunTheirHandlers();
};

void TestRtaInstrument::newInstrumentSavesDefaults()
{
    Analyser analyser(QStringLiteral("stereo"));
    const QString text = TestSupport::saveToText(*analyser.instrument, QStringLiteral("RtaInstrument"));
    const QString golden =
        QString::fromUtf8(TestSupport::readFile(TestSupport::testData("instrument/rtainstrument_new.xml")));
    // QCOMPARE leaves the function on a mismatch, so the actual text is written out before it. The
    // file in the build folder can then be compared with the stored one.
    if (text != golden)
        TestSupport::writeFile(TestSupport::buildPath("rtainstrument_new.xml"), text.toUtf8());
    QCOMPARE(text, golden);

    // Loads the text into a second instrument and saves that one: the defaults have to come
    // through a full round trip without change.
    Analyser loaded(QStringLiteral("stereo"));
    TestSupport::loadFromText(*loaded.instrument, text);
    QCOMPARE(TestSupport::saveToText(*loaded.instrument, QStringLiteral("RtaInstrument")), text);
    RtaInstrument& rta = *analyser.instrument;
    QCOMPARE(TestSupport::actionNames(rta.getAllActions()),
             QStringList({"InputSelect", "Resolution", "Range", "Ballistics", "PeakholdReset", "RefPlus",
                          "RefMinus", "DisplayHold"}));
    QCOMPARE(rta.className(), QStringLiteral("RtaInstrument"));
    QCOMPARE(rta.getLabel(), QStringLiteral("RTA"));
    QCOMPARE(rta.getMinPixelWidth(), 200);
    QCOMPARE(rta.getMinPixelHeight(), 150);
    // The temporary unique_ptr lives until the end of the whole expression, so the page still
    // exists during the cast and is freed right after it.
    QVERIFY(dynamic_cast<RtaMenu*>(std::unique_ptr<MenuScreen>(rta.createMenu()).get()));
    // The lists open on the control bar only; display hold is a checkbox.
    for (const std::shared_ptr<Action>& action : rta.getAllActions()) {
        // The two actions that open a list cannot be enabled as buttons, neither for the
        // instrument nor globally; the other six can.
        const bool list = action->getName() == QLatin1String("InputSelect")
                          || action->getName() == QLatin1String("Ballistics");
        QCOMPARE(action->isButtonEnableable(), !list);
        QCOMPARE(action->isGlobalButtonEnableable(), !list);
        QCOMPARE(action->isCheckbox(), action->getName() == QLatin1String("DisplayHold"));
    }
    QCOMPARE(rta.getPeakholdResetAction()->getLabel(), QStringLiteral("Peakhold\nReset"));
}

// Values outside the lists and ranges are kept as the file gives them or fall back to
// the first item; none crashes a later configuration write.
void TestRtaInstrument::storedValuesSurviveSaveAndLoad_data()
{
    // The element is the XML tag, "stored" the text read from the file and "saved" the text
    // expected when the instrument is written again.
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("saved");
    // A loaded offset is not limited to the -18 to 21 that the REF presses stay within. It returns
    // as given, written with six decimals.
    QTest::newRow("offset up") << "Settings" << "1000000" << "1000000.000000";
    QTest::newRow("offset down") << "Settings" << "-1000000" << "-1000000.000000";
    QTest::newRow("offset nan") << "Settings" << "nan" << "nan";
    // An unknown name becomes the first item of its list, which need not be the default: a new
    // instrument starts with the normal range and fast ballistics, but a bad file entry gives LF
    // and impulse.
    QTest::newRow("filter unknown") << "Filter" << "RtaFilter_1_24" << "RtaFilter_1_3";
    QTest::newRow("range unknown") << "Range" << "RtaRangeHF" << "RtaRangeLF";
    QTest::newRow("ballistics unknown") << "Ballistics" << "RtaBallisticsSlowest" << "RtaBallisticsImpulse";
    // A known name has to survive, which shows that the fallback above applies to unknown names
    // and not to every loaded filter.
    QTest::newRow("twelfth") << "Filter" << "RtaFilter_1_12" << "RtaFilter_1_12";
}

void TestRtaInstrument::storedValuesSurviveSaveAndLoad()
{
    QFETCH(QString, element);
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    Analyser analyser(QStringLiteral("5.1"));
    TestSupport::loadFromText(*analyser.instrument,
                              QStringLiteral("<RtaInstrument><%1>%2</%1></RtaInstrument>").arg(element, stored));
    const QString text = TestSupport::saveToText(*analyser.instrument, QStringLiteral("RtaInstrument"));
    QVERIFY2(text.contains(QStringLiteral("<%1>%2</%1>").arg(element, saved)), qPrintable(text));

    // Sends the odd values through a full configuration, then through a reference step and a range
    // change. Offsets such as nan or a million have to pass all three without a crash.
    analyser.configure();
    analyser.instrument->onRefPlus();
    analyser.instrument->onRange();
    QVERIFY(!analyser.writes().empty());
}

void TestRtaInstrument::inputIndexOutsideListSelectsNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("beyond") << 99;
}

void TestRtaInstrument::inputIndexOutsideListSelectsNothing()
{
    QFETCH(int, index);
    Analyser analyser(QStringLiteral("5.1"));
    TestSupport::loadFromText(*analyser.instrument,
                              QStringLiteral("<RtaInstrument><InputIndex>%1</InputIndex></RtaInstrument>").arg(index));
    // The index is kept and saved as read, even at -1 or 99. The range check happens when the
    // index is used: getChannelCombination then returns a combination without channels and with an
    // empty label.
    QCOMPARE(analyser.instrument->getSelectedInputIndex(), index);
    const QString text = TestSupport::saveToText(*analyser.instrument, QStringLiteral("RtaInstrument"));
    QVERIFY(text.contains(QStringLiteral("<InputIndex>%1</InputIndex>").arg(index)));
    const ChannelCombination selected = analyser.instrument->getChannelCombination();
    QVERIFY(selected.getChannels().isEmpty());
    QCOMPARE(selected.getLabel(analyser.group.get()), QString());
    QVERIFY(!analyser.instrument->hasLF());

    analyser.configure();
    // The fourth write of a configuration carries the down-mix. The size is checked first because
    // the loop indexes into it; every channel word must be 0, so no input channel reaches the
    // analyser.
    const std::vector<int> downMix = analyser.writes().at(3).words;
    QCOMPARE(int(downMix.size()), RtaDsp::DownMixWords);
    for (int channel = 0; channel < RtaDsp::DownMixChannels; ++channel)
        QCOMPARE(downMix[size_t(channel)], 0);
}

void TestRtaInstrument::mainBarByChannelMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("names");
    // The bar order differs from getAllActions: here DisplayHold comes before PeakholdReset, there
    // it is last.
    const QStringList main{"Resolution", "Range", "Ballistics", "DisplayHold", "PeakholdReset", "RefPlus", "RefMinus"};
    // A single channel leaves nothing to choose, so InputSelect is left out. Without a channel
    // mode the bar is empty altogether.
    QTest::newRow("mono") << "single" << main;
    QTest::newRow("stereo") << "stereo" << QStringList("InputSelect") + main;
    QTest::newRow("5.1") << "5.1" << QStringList("InputSelect") + main;
    QTest::newRow("no channel mode") << "" << QStringList();
}

void TestRtaInstrument::mainBarByChannelMode()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, names);
    Analyser analyser(mode);
    QCOMPARE(TestSupport::actionNames(analyser.instrument->getCurrentControlbarActions()), names);
    // Mono must still offer a combination although its bar has no InputSelect; the list is empty
    // only when there is no mode.
    QCOMPARE(analyser.instrument->getInputChannelCombinations().isEmpty(), mode.isEmpty());
}

void TestRtaInstrument::inputListStaysAfterAChoice()
{
    Analyser analyser(QStringLiteral("5.1"));
    RtaInstrument& rta = *analyser.instrument;
    // Set before the list opens, so the third entry, "Front", has to appear checked when the bar
    // is built.
    rta.setSelectedInputIndex(2);
    rta.onInputSelect();
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::InputListMode));

    QStringList expected;
    for (const ChannelCombination& combination : rta.getInputChannelCombinations())
        expected << combination.getLabel(analyser.group.get());
    QCOMPARE(expected.mid(0, 4), QStringList({"All w/o LF", "All", "Front", "Rear"}));
    std::vector<std::shared_ptr<Action>> bar = rta.getCurrentControlbarActions();
    QCOMPARE(labels(bar), expected + QStringList("Close"));
    // Stops one short because the last entry is "Close", which is no combination. Writing i + 1 <
    // size rather than i < size - 1 also keeps an empty bar from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < bar.size(); ++i) {
        QVERIFY(bar[i]->isCheckbox());
        QCOMPARE(bar[i]->isSelected(), i == 2);
    }

    // Choosing an entry moves the check mark but leaves the list open; only onClose returns to the
    // main bar. The bar is fetched again before its marks are read.
    rta.onInputChannelCombination(5);
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::InputListMode));
    bar = rta.getCurrentControlbarActions();
    QVERIFY(bar[5]->isSelected());
    QVERIFY(!bar[2]->isSelected());
    rta.onClose();
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::MainMode));
}

void TestRtaInstrument::combinationChoosesRange_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("lf");
    QTest::newRow("LFE alone") << "LFE" << int(RtaRangeLF) << true;
    // A combination that merely includes the LFE counts as normal range, and hasLF is false for
    // it. Only the LFE alone selects the low range.
    QTest::newRow("All with LFE") << "All" << int(RtaRangeNorm) << false;
    QTest::newRow("front") << "Front" << int(RtaRangeNorm) << false;
}

void TestRtaInstrument::combinationChoosesRange()
{
    QFETCH(QString, label);
    QFETCH(int, range);
    QFETCH(bool, lf);
    Analyser analyser(QStringLiteral("5.1"));
    RtaInstrument& rta = *analyser.instrument;
    // Starts from the opposite of the expected range, so the check can pass only if choosing the
    // combination really sets it.
    rta.setRange(lf ? RtaRangeNorm : RtaRangeLF);
    const QList<ChannelCombination> combinations = rta.getInputChannelCombinations();
    // Finds the entry by its label, so the test does not depend on the order of the list. A label
    // that is not there leaves -1 and stops the test before the handler gets a bad position.
    int position = -1;
    for (int i = 0; i < combinations.size(); ++i) {
        if (combinations[i].getLabel(analyser.group.get()) == label)
            position = i;
    }
    QVERIFY(position >= 0);
    rta.onInputChannelCombination(position);
    QCOMPARE(int(rta.getRange()), range);
    QCOMPARE(rta.hasLF(), lf);
}

void TestRtaInstrument::referenceSteps_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<float>>("offsets");
    // Steps are 3 dB from 0. Seven presses up reach 21 and the eighth stays there; six presses
    // down reach -18 and the seventh stays. The limits are not symmetrical.
    QTest::newRow("REF +") << true << QList<float>{3, 6, 9, 12, 15, 18, 21, 21};
    QTest::newRow("REF -") << false << QList<float>{-3, -6, -9, -12, -15, -18, -18};
}

// Every press writes the configuration, also at the end of the range.
void TestRtaInstrument::referenceSteps()
{
    QFETCH(bool, up);
    QFETCH(QList<float>, offsets);
    Analyser analyser(QStringLiteral("stereo"));
    analyser.configure();
    analyser.forgetWrites();
    for (float expected : offsets) {
        const size_t before = analyser.writes().size();
        up ? analyser.instrument->onRefPlus() : analyser.instrument->onRefMinus();
        QCOMPARE(analyser.instrument->getRefOffset(), expected);
        // Six writes make up one configuration of one program, and a press that no longer changes
        // the offset still sends all six.
        QCOMPARE(analyser.writes().size(), before + 6);
    }
}

void TestRtaInstrument::resolutionCyclesWithBracedLabel()
{
    Analyser analyser(QStringLiteral("stereo"));
    RtaInstrument& rta = *analyser.instrument;
    const std::shared_ptr<Action> resolution = actionNamed(rta, QStringLiteral("Resolution"));
    // The result is dropped, but the bar is requested before every label check, so the label is
    // read as the bar would show it. The action fetched above is reused throughout and has to
    // carry the new text.
    rta.getCurrentControlbarActions();
    QCOMPARE(resolution->getLabel(), QStringLiteral("Resolution\n3 6 {9} dB"));
    // The start value is 9 dB, the last of the three, so the first press already tests the wrap to
    // 3 dB. Braces mark the active value.
    const QStringList expected{"Resolution\n{3} 6 9 dB", "Resolution\n3 {6} 9 dB", "Resolution\n3 6 {9} dB"};
    const QStringList names{"Rta3dB", "Rta6dB", "Rta9dB"};
    for (int i = 0; i < 3; ++i) {
        rta.onResolution();
        rta.getCurrentControlbarActions();
        QCOMPARE(resolution->getLabel(), expected[i]);
        QCOMPARE(rta.getResolutionName(), names[i]);
    }
}

void TestRtaInstrument::rangeToggles()
{
    Analyser analyser(QStringLiteral("stereo"));
    RtaInstrument& rta = *analyser.instrument;
    const std::shared_ptr<Action> range = actionNamed(rta, QStringLiteral("Range"));
    // A new instrument is in the normal range, so the first press goes to LF and the second comes
    // back.
    rta.onRange();
    rta.getCurrentControlbarActions();
    QCOMPARE(int(rta.getRange()), int(RtaRangeLF));
    QCOMPARE(range->getLabel(), QStringLiteral("Range\n{LF} Norm"));
    rta.onRange();
    rta.getCurrentControlbarActions();
    QCOMPARE(range->getLabel(), QStringLiteral("Range\nLF {Norm}"));
}

void TestRtaInstrument::ballisticsChoice()
{
    Analyser analyser(QStringLiteral("stereo"));
    RtaInstrument& rta = *analyser.instrument;
    rta.onBallistics();
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::BallisticsMode));
    std::vector<std::shared_ptr<Action>> bar = rta.getCurrentControlbarActions();
    QCOMPARE(TestSupport::actionNames(bar),
             QStringList({"BallisticsImpulse", "BallisticsFast", "BallisticsSlow", "BallisticsPeak", "Close"}));
    QCOMPARE(labels(bar), QStringList({"impulse", "fast", "slow", "peak", "Close"}));
    QVERIFY(bar[1]->isSelected());
    // The bar is not fetched again after this choice: the actions already held in it have to
    // change their check marks in place. As with the input list, the bar stays open until onClose.
    rta.onBallisticsSlow();
    QCOMPARE(int(rta.getBallistics()), int(RtaBallisticsSlow));
    QVERIFY(bar[2]->isSelected());
    QVERIFY(!bar[1]->isSelected());
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::BallisticsMode));
    rta.onClose();
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::MainMode));
}

void TestRtaInstrument::displayHoldDimsAndBlocks()
{
    Analyser analyser(QStringLiteral("5.1"));
    RtaInstrument& rta = *analyser.instrument;
    analyser.configure();
    const std::shared_ptr<Action> hold = actionNamed(rta, QStringLiteral("DisplayHold"));
    QVERIFY(hold->isCheckbox());
    // Calling the handler directly skips the press, so the checkbox state is set by hand first,
    // here and again when the hold is released.
    hold->setSelected(true);
    rta.onDisplayHold();
    QVERIFY(rta.isDisplayHold());
    // Every action is dimmed except the hold itself, which has to stay usable to end the hold.
    for (const std::shared_ptr<Action>& action : rta.getAllActions())
        QCOMPARE(action->isDimmed(), action != hold);

    // Cleared so that the empty check below covers just the blocked handlers. Each has to leave
    // its value at the start setting: 0 dB, normal range, 9 dB resolution and the main bar.
    analyser.forgetWrites();
    rta.onRefPlus();
    rta.onRefMinus();
    rta.onRange();
    rta.onResolution();
    rta.onInputSelect();
    rta.onBallistics();
    QCOMPARE(rta.getRefOffset(), 0.0f);
    QCOMPARE(int(rta.getRange()), int(RtaRangeNorm));
    QCOMPARE(int(rta.getResolution()), int(RtaResolution9dB));
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::MainMode));
    QVERIFY(analyser.writes().empty());

    hold->setSelected(false);
    rta.onDisplayHold();
    for (const std::shared_ptr<Action>& action : rta.getAllActions())
        QVERIFY(!action->isDimmed());
}

void TestRtaInstrument::programCountFollowsFilter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("programs");
    QTest::newRow("1/3") << int(RtaFilter_1_3) << 1;
    QTest::newRow("1/6") << int(RtaFilter_1_6) << 1;
    // The finest resolution does not fit into one program and is split over two, each of which
    // takes a core of its own.
    QTest::newRow("1/12") << int(RtaFilter_1_12) << 2;
}

// Every configuration write goes to each program.
void TestRtaInstrument::programCountFollowsFilter()
{
    QFETCH(int, filter);
    QFETCH(int, programs);
    Analyser analyser(QStringLiteral("stereo"));
    RtaInstrument& rta = *analyser.instrument;
    // The filter has to be set before configure(), since that is where the number of programs is
    // settled.
    rta.getFilterAttribute()->setValue(RtaFilter(filter));
    analyser.configure();
    QCOMPARE(rta.getDspCount(), programs);
    QCOMPARE(rta.getRtaDsp(1) != nullptr, programs == 2);
    analyser.forgetWrites();
    rta.onBallisticsPeak();
    // One press writes to all programs in turn: for 1/12 that is 6 * 2 = 12 writes, the last of
    // them to core 1.
    QCOMPARE(int(analyser.writes().size()), 6 * programs);
    QCOMPARE(analyser.writes().back().core, programs - 1);
}

void TestRtaInstrument::slotsKeepTheirIndex()
{
    Analyser analyser(QStringLiteral("stereo"));
    RtaInstrument& rta = *analyser.instrument;
    RtaDsp first(0, 0, 0);
    RtaDsp second(0, 1, 1);
    rta.setRtaDsp(&first, 0);
    rta.setRtaDsp(&second, 1);
    // There are two slots, 0 and 1. Setting 2 or -1 is ignored and must not disturb the stored
    // pointers, and reading slot 2 gives null.
    rta.setRtaDsp(&first, 2);
    rta.setRtaDsp(&first, -1);
    QCOMPARE(rta.getRtaDsp(0), &first);
    QCOMPARE(rta.getRtaDsp(1), &second);
    QCOMPARE(rta.getRtaDsp(2), nullptr);

    // A configuration replaces what was set by hand: slot 0 gets a new program and slot 1 is
    // emptied, as the default filter needs just one. Neither slot still points to the local
    // objects.
    analyser.configure();
    QVERIFY(rta.getRtaDsp(0) != &first);
    QCOMPARE(rta.getRtaDsp(1), nullptr);
    QCOMPARE(int(rta.getDspOutputData().size()), 2);
    rta.startDspConfig();
    QVERIFY(rta.getDspOutputData().empty());
}

// The level and loudness pair takes both cores: the analyser gets no program and keeps
// no pointer to the programs of the rebuild before, the warning comes once, and a later
// control-bar change writes nothing.
void TestRtaInstrument::rebuildWithoutFreeCoreLeavesNoProgram()
{
    InstalledDevice installed;
    AudioGroupFixture::GroupSetup setup({QStringLiteral("RtaInstrument")});
    AudioGroup* group = AudioGroupFixture::addListedGroup(setup);
    auto* rta = new RtaInstrument(group);
    group->addInstrument(rta);
    rta->getFilterAttribute()->setValue(RtaFilter_1_12);
    // The first pass leaves the cores free, so the 1/12 filter gets both its programs. The check
    // after it matters: without two programs to begin with, the null checks further down would
    // prove nothing.
    runConfigurationPassWithFreeCores();
    QVERIFY(rta->getRtaDsp(0) && rta->getRtaDsp(1));

    // Capturing starts after the first pass, so only the second one is counted. The warning has to
    // come once although two programs were wanted.
    TestSupport::StdoutCapture printed;
    runConfigurationPass();
    const QString text = printed.text();
    QCOMPARE(text.count(QStringLiteral("no free DSP core")), 1);
    QCOMPARE(rta->getRtaDsp(0), nullptr);
    QCOMPARE(rta->getRtaDsp(1), nullptr);
    // Looks at the controller's side as well, so that no analyser program is left running in any
    // core slot. Empty slots pass, since the cast of null is null.
    for (int slot = 0; slot < DspController::CoreSlots; ++slot)
        QVERIFY(!dynamic_cast<RtaDsp*>(g_dspController.getDsp(slot)));

    const size_t before = installed.device.dspWrites().size();
    rta->onRefPlus();
    QCOMPARE(installed.device.dspWrites().size(), before);
    // The group is deleted through the global configuration manager at the end, so it does not
    // stay behind for tests that run later in the same process.
    g_dspController.startConfig();
    g_configManager.deleteInstrumentGroup(group);
}

// The bound command events, run from the application's event queue as the control bar
// runs them.
void TestRtaInstrument::pressesRunTheirHandlers()
{
    TestSupport::MenuTestHarness menu;
    Analyser analyser(QStringLiteral("5.1"));
    RtaInstrument& rta = *analyser.instrument;
    // Binds the actions to their handlers, which the other tests do not need because they call the
    // handlers directly.
    rta.initActionCallbacks();
    analyser.configure();
    // process() alone is not enough: the bound command waits in the event queue until step() runs
    // it. The check in front returns from the lambda on an unknown name, before the null pointer
    // would be used.
    auto press = [&](const QString& name) {
        const std::shared_ptr<Action> action = actionNamed(rta, name);
        QVERIFY2(action, qPrintable(name));
        action->process();
        menu.step();
    };
    // The peak-hold reset stays without a pressed callback even after the binding above, so it is
    // not among the presses below.
    QCOMPARE(actionNamed(rta, QStringLiteral("PeakholdReset"))->getPressedCallbackCount(), 0);

    press(QStringLiteral("RefPlus"));
    QCOMPARE(rta.getRefOffset(), 3.0f);
    press(QStringLiteral("RefMinus"));
    press(QStringLiteral("RefMinus"));
    QCOMPARE(rta.getRefOffset(), -3.0f);
    press(QStringLiteral("Range"));
    QCOMPARE(int(rta.getRange()), int(RtaRangeLF));
    press(QStringLiteral("Resolution"));
    QCOMPARE(int(rta.getResolution()), int(RtaResolution3dB));
    // Opens the list first, because the ballistics entries and "Close" can be found by name only
    // while they are in the current bar.
    press(QStringLiteral("Ballistics"));
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::BallisticsMode));
    press(QStringLiteral("BallisticsPeak"));
    QCOMPARE(int(rta.getBallistics()), int(RtaBallisticsPeak));
    press(QStringLiteral("BallisticsImpulse"));
    QCOMPARE(int(rta.getBallistics()), int(RtaBallisticsImpulse));
    press(QStringLiteral("Close"));
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::MainMode));

    press(QStringLiteral("InputSelect"));
    QCOMPARE(rta.getControlbarMode(), int(RtaInstrument::InputListMode));
    // Taken by position, because the lookup in press() goes by action name and this entry is
    // identified by its label. Position 8 is also the input index expected after the choice.
    std::shared_ptr<Action> lfe = rta.getCurrentControlbarActions().at(8);
    QCOMPARE(lfe->getLabel(), QStringLiteral("LFE"));
    lfe->process();
    menu.step();
    QCOMPARE(rta.getSelectedInputIndex(), 8);
    QCOMPARE(int(rta.getRange()), int(RtaRangeLF));
    press(QStringLiteral("Close"));

    analyser.forgetWrites();
    // Unlike the direct call in displayHoldDimsAndBlocks, a press needs no setSelected beforehand.
    // The offset must then stay at the -3 left by the earlier presses, and nothing may be written.
    press(QStringLiteral("DisplayHold"));
    QVERIFY(rta.isDisplayHold());
    QVERIFY(actionNamed(rta, QStringLiteral("RefPlus"))->isDimmed());
    press(QStringLiteral("RefPlus"));
    QCOMPARE(rta.getRefOffset(), -3.0f);
    QVERIFY(analyser.writes().empty());
}

QUILLON_TEST(TestRtaInstrument)

} // namespace RtaInstrumentTest

#include "tst_rtainstrument.moc"
