/*
 * Checks the vectorscope instrument: its saved settings, the channel pairs and actions each
 * channel mode offers, its handlers and what they write to the DSP program. A test makes a Preset,
 * adds a scope to it and, where the program matters, calls configure() before it triggers an
 * action. Presses go through Action::process() and a step of the menu harness, then the test looks
 * at the model, the control bar labels and the words recorded as written. The control bar changes
 * with the state, so actions are fetched again after a press rather than kept.
 */
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"
#include "vectorscopefixture.h"

#include "dsp/vscdsp.h"
#include "instrumentview/vectorscopeview.h"
#include "menu/vectorscopemenu.h"
#include "menubase/action.h"

#include <QTest>

#include <memory>

namespace VectorscopeInstrumentTest {

using VectorscopeFixture::Preset;

// Labels carry state, not just text: the option in force stands in braces, as in "Grid\n{L/R}
// M/S". Comparing labels therefore checks the setting shown too.
QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList texts;
    for (const std::shared_ptr<Action>& action : actions)
        texts << action->getLabel();
    return texts;
}

std::shared_ptr<Action> actionNamed(VectorscopeInstrument& scope, const QString& name)
{
    // Searches only what the control bar shows at the moment. While the list of pairs is open the
    // instrument's own actions are not there, and the result is null. Returning a shared pointer
    // keeps the action alive even if its own handler replaces the bar.
    for (const std::shared_ptr<Action>& action : scope.getCurrentControlbarActions()) {
        if (action->getName() == name)
            return action;
    }
    return nullptr;
}

// The vectorscope model: settings and their file form, control bar and keys page,
// handlers and the links to its program.
class TestVectorscopeInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VectorscopeFixture::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void newInstrumentSavesDefaults();
    void inputIndexOutsideListSelectsNothing_data();
    void inputIndexOutsideListSelectsNothing();
    void actionsByChannelMode_data();
    void actionsByChannelMode();
    void allowedOnStereoAndSurroundGroups_data();
    void allowedOnStereoAndSurroundGroups();
    void channelIndicesAndLabels();
    void inputListStaysAfterAChoice();
    void modeTogglesLabelAndDimming();
    void gridTypeToggles();
    void setupDimsInputSelectInFourChannelMode();
};

void TestVectorscopeInstrument::newInstrumentSavesDefaults()
{
    Preset preset;
    // The preset hands out a pointer to its scope and is declared first, so it outlives the
    // reference.
    VectorscopeInstrument& scope = *preset.add(QStringLiteral("stereo"));
    const QString text = TestSupport::saveToText(scope, QStringLiteral("VectorscopeInstrument"));
    for (const char* element :
         {"<WaveformColorIndex>31</WaveformColorIndex>", "<GridColorIndex>30</GridColorIndex>",
          "<GridLine>VectorscopeGridLineFine</GridLine>", "<GridType>VectorscopeGridTypeLR</GridType>",
          "<Agc>VectorscopeAgcFast</Agc>", "<ChannelMode>VectorscopeChannelMode2</ChannelMode>",
          "<InputIndex>0</InputIndex>"})
        QVERIFY2(text.contains(QLatin1String(element)), element);
    // The order of the elements is part of the file form, which contains() above does not check.
    QVERIFY(text.indexOf(QLatin1String("<WaveformColorIndex>")) < text.indexOf(QLatin1String("<GridColorIndex>")));
    QVERIFY(text.indexOf(QLatin1String("<ChannelMode>")) < text.indexOf(QLatin1String("<InputIndex>")));

    QCOMPARE(scope.className(), QStringLiteral("VectorscopeInstrument"));
    QCOMPARE(scope.getLabel(), QStringLiteral("Vectorscope"));
    QCOMPARE(scope.getMinPixelWidth(), 150);
    QCOMPARE(scope.getMinPixelHeight(), 150);
    QVERIFY(dynamic_cast<VectorscopeMenu*>(std::unique_ptr<MenuScreen>(scope.createMenu()).get()));
    // There is no program until the preset is configured, so a caller has to expect null here.
    QCOMPARE(scope.getVscDsp(), nullptr);
    QCOMPARE(scope.getDualVectorscopeMode(), DualVectorscopeModeNone);
    QVERIFY(!scope.isSecondVectorscope());
    QCOMPARE(scope.getInputSelectState(), int(VectorscopeInstrument::OwnActions));
    // On 5.1 the actions are "InputSelect" and "Mode"; the second can go on a button, the first
    // cannot.
    for (const std::shared_ptr<Action>& action : preset.add(QStringLiteral("5.1"))->getAllActions()) {
        const bool list = action->getName() == QLatin1String("InputSelect");
        QCOMPARE(action->isButtonEnableable(), !list);
        QCOMPARE(action->isGlobalButtonEnableable(), !list);
    }
}

// A preset made for another channel mode: the index is kept as stored, selects no
// combination and the labels fall back to the channel mode's L and R.
void TestVectorscopeInstrument::inputIndexOutsideListSelectsNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("index");
    // Stereo has one combination, so 0 is its only valid index; 5.1 has six, which makes 6 the
    // first one past the end.
    QTest::newRow("3 on stereo") << "stereo" << 3;
    QTest::newRow("6 on 5.1") << "5.1" << 6;
    QTest::newRow("negative") << "5.1" << -2;
}

void TestVectorscopeInstrument::inputIndexOutsideListSelectsNothing()
{
    QFETCH(QString, mode);
    QFETCH(int, index);
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(mode);
    // Loaded from text because that is how an index from another channel mode arrives. The value
    // must also be saved unchanged, so that the preset is not altered by being opened.
    TestSupport::loadFromText(
        scope, QStringLiteral("<VectorscopeInstrument><InputIndex>%1</InputIndex></VectorscopeInstrument>").arg(index));
    QCOMPARE(scope.getSelectedInputIndex(), index);
    QVERIFY(TestSupport::saveToText(scope, QStringLiteral("VectorscopeInstrument"))
                .contains(QStringLiteral("<InputIndex>%1</InputIndex>").arg(index)));
    QVERIFY(scope.getInputChannelCombination().getChannels().isEmpty());
    // With no pair selected the scope shows channels 0 and 1.
    QCOMPARE(scope.getLChannelIndex(), 0);
    QCOMPARE(scope.getRChannelIndex(), 1);
    QCOMPARE(scope.getLChannelLabel(), QStringLiteral("L"));
    // Also asks for the bar after the list was requested: an index out of range must not mark an
    // entry as selected, nor read beyond the list.
    scope.onInputSelect();
    for (const std::shared_ptr<Action>& action : scope.getCurrentControlbarActions())
        QVERIFY(!action->isSelected());
}

void TestVectorscopeInstrument::actionsByChannelMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("combinations");
    QTest::addColumn<bool>("fourChannels");
    QTest::addColumn<QStringList>("controlbar");
    QTest::addColumn<QStringList>("keys");
    // With a single pair there is nothing to choose, so stereo offers the grid switch instead of
    // the input list.
    QTest::newRow("stereo") << "stereo" << 1 << false << QStringList{"Grid\n{L/R} M/S"} << QStringList{"Grid"};
    // Three pairs to choose from but no four-channel display, hence no "Mode". In these rows
    // "Mode" appears exactly where four channels are allowed.
    QTest::newRow("3.1") << "3.1" << 3 << false << QStringList{"Input\nSelect"} << QStringList{"InputSelect"};
    QTest::newRow("5.0") << "5.0" << 6 << true << QStringList{"Input\nSelect", "Mode\n{2 Ch} 4 Ch"}
                         << QStringList{"InputSelect", "Mode"};
    QTest::newRow("5.1") << "5.1" << 6 << true << QStringList{"Input\nSelect", "Mode\n{2 Ch} 4 Ch"}
                         << QStringList{"InputSelect", "Mode"};
    QTest::newRow("7.1dd") << "7.1dd" << 3 << true << QStringList{"Input\nSelect", "Mode\n{2 Ch} 4 Ch"}
                           << QStringList{"InputSelect", "Mode"};
    // Without any combination the control bar stays empty, yet the list of all actions still names
    // "InputSelect". The two lists must not be taken for the same thing.
    QTest::newRow("single") << "single" << 0 << false << QStringList{} << QStringList{"InputSelect"};
    QTest::newRow("no channel mode") << "" << 0 << false << QStringList{} << QStringList{};
}

void TestVectorscopeInstrument::actionsByChannelMode()
{
    QFETCH(QString, mode);
    QFETCH(int, combinations);
    QFETCH(bool, fourChannels);
    QFETCH(QStringList, controlbar);
    QFETCH(QStringList, keys);
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(mode);
    QCOMPARE(scope.getInputChannelCombinations().size(), combinations);
    QCOMPARE(scope.is4ChannelAllowed(), fourChannels);
    QCOMPARE(labels(scope.getCurrentControlbarActions()), controlbar);
    QCOMPARE(TestSupport::actionNames(scope.getAllActions()), keys);
}

void TestVectorscopeInstrument::allowedOnStereoAndSurroundGroups_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("single") << "single" << false;
    QTest::newRow("multi") << "multi" << false;
    QTest::newRow("stereo") << "stereo" << true;
    QTest::newRow("3.1") << "3.1" << true;
    QTest::newRow("5.0") << "5.0" << true;
    QTest::newRow("5.1") << "5.1" << true;
    QTest::newRow("7.1") << "7.1" << true;
    QTest::newRow("7.1dd") << "7.1dd" << true;
    QTest::newRow("Timecode") << "Timecode" << false;
    // A group whose channel mode is not set is allowed, in contrast to having no group at all,
    // which the test checks to be refused.
    QTest::newRow("no channel mode") << "" << true;
}

void TestVectorscopeInstrument::allowedOnStereoAndSurroundGroups()
{
    QFETCH(QString, mode);
    QFETCH(bool, allowed);
    auto group = AudioGroupFixture::makeGroup(mode, true, QString());
    QCOMPARE(VectorscopeInstrument::isAllowed(group.get(), nullptr), allowed);
    QVERIFY(!VectorscopeInstrument::isAllowed(nullptr, nullptr));
}

void TestVectorscopeInstrument::channelIndicesAndLabels()
{
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(QStringLiteral("5.1"));
    // A label given by the user replaces the channel's default: channel 4 reads "Ls" below, while
    // channel 5 keeps "RS".
    scope.getAudioGroup()->setUserChannelLabel(4, QStringLiteral("Ls"));
    scope.setSelectedInputIndex(4); // L/LS
    QCOMPARE(scope.getLChannelIndex(), 0);
    QCOMPARE(scope.getRChannelIndex(), 4);
    QCOMPARE(scope.getRChannelLabel(), QStringLiteral("Ls"));
    // The LS and RS getters name those channels themselves, not the chosen pair: RS is 5 although
    // L/LS does not contain it.
    QCOMPARE(scope.getLSChannelIndex(), 4);
    QCOMPARE(scope.getRSChannelIndex(), 5);
    QCOMPARE(scope.getLSChannelLabel(), QStringLiteral("Ls"));
    QCOMPARE(scope.getRSChannelLabel(), QStringLiteral("RS"));
}

// The list of pairs replaces the instrument's actions until "Close"; a choice selects
// its entry and rewrites the program's gains at once.
void TestVectorscopeInstrument::inputListStaysAfterAChoice()
{
    TestSupport::MenuTestHarness menu;
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(QStringLiteral("5.1"));
    // Connects the actions to their handlers; without it process() would not reach the scope.
    scope.initActionCallbacks();
    // Set to L/C before the list is opened, so the selection check below cannot be met by the
    // default index 0.
    scope.setSelectedInputIndex(2);
    preset.configure();
    QVERIFY(scope.getVscDsp());
    auto press = [&](const std::shared_ptr<Action>& action) {
        // QVERIFY returns from the lambda, so a missing action is reported and not dereferenced.
        QVERIFY(action);
        action->process();
        menu.step();
    };
    press(actionNamed(scope, QStringLiteral("InputSelect")));
    QCOMPARE(scope.getInputSelectState(), int(VectorscopeInstrument::InputList));
    std::vector<std::shared_ptr<Action>> list = scope.getCurrentControlbarActions();
    QCOMPARE(labels(list), (QStringList{"L/R", "LS/RS", "L/C", "C/R", "L/LS", "R/RS", "Close"}));
    // Stops one short to leave out "Close", which is no choice. Writing i + 1 < size() also avoids
    // an unsigned underflow on an empty list.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        QVERIFY(list[i]->isCheckbox());
        QCOMPARE(list[i]->getName(), list[i]->getLabel());
        QCOMPARE(list[i]->isSelected(), i == 2);
    }

    // Drops what configure() wrote, so the gains read next can only come from the choice.
    preset.forgetWrites();
    press(list[1]);
    QCOMPARE(scope.getSelectedInputIndex(), 1);
    const std::vector<int> gains = preset.lastWords(*scope.getVscDsp(), VscDsp::Gain1Command);
    // Has to come before the indexing below: had the choice written nothing, there would be no
    // word 8 or 11.
    QCOMPARE(gains.size(), size_t(VscDsp::Gain1Words));
    // LS/RS are channels 4 and 5. The two positions fit a pair of words per channel: 4 * 2 + 0 = 8
    // for the left side and 5 * 2 + 1 = 11 for the right.
    QCOMPARE(gains[8], VscDsp::UnityGain);
    QCOMPARE(gains[11], VscDsp::UnityGain);
    // Fetched again, as the vector held so far is a copy from before the choice. Seven entries,
    // six pairs and "Close", show that the list is still open, with the selection moved from 2 to
    // 1.
    list = scope.getCurrentControlbarActions();
    QCOMPARE(list.size(), size_t(7));
    QVERIFY(list[1]->isSelected());
    QVERIFY(!list[2]->isSelected());

    press(list.back());
    QCOMPARE(scope.getInputSelectState(), int(VectorscopeInstrument::OwnActions));
    QCOMPARE(labels(scope.getCurrentControlbarActions()), (QStringList{"Input\nSelect", "Mode\n{2 Ch} 4 Ch"}));
}

void TestVectorscopeInstrument::modeTogglesLabelAndDimming()
{
    TestSupport::MenuTestHarness menu;
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(QStringLiteral("5.1"));
    scope.initActionCallbacks();
    preset.configure();
    auto press = [&](const QString& name) {
        const std::shared_ptr<Action> action = actionNamed(scope, name);
        QVERIFY2(action, qPrintable(name));
        action->process();
        menu.step();
    };
    // From here on the recorded words belong to the presses, not to the set-up.
    preset.forgetWrites();
    press(QStringLiteral("Mode"));
    QCOMPARE(scope.getChannelMode(), VectorscopeChannelMode4);
    QCOMPARE(labels(scope.getCurrentControlbarActions()), (QStringList{"Input\nSelect", "Mode\n2 Ch {4 Ch}"}));
    QVERIFY(actionNamed(scope, QStringLiteral("InputSelect"))->isDimmed());
    // The first control word goes from 7 with two channels to 15 with four; the two values differ
    // by 8, a single bit.
    QCOMPARE(preset.lastWords(*scope.getVscDsp(), VscDsp::Control1Command).at(0), 15);

    // Pressing the dimmed "InputSelect" leaves the bar as it is.
    press(QStringLiteral("InputSelect"));
    QCOMPARE(scope.getInputSelectState(), int(VectorscopeInstrument::OwnActions));
    QCOMPARE(labels(scope.getCurrentControlbarActions()), (QStringList{"Input\nSelect", "Mode\n2 Ch {4 Ch}"}));

    press(QStringLiteral("Mode"));
    QCOMPARE(scope.getChannelMode(), VectorscopeChannelMode2);
    QCOMPARE(labels(scope.getCurrentControlbarActions()), (QStringList{"Input\nSelect", "Mode\n{2 Ch} 4 Ch"}));
    QVERIFY(!actionNamed(scope, QStringLiteral("InputSelect"))->isDimmed());
    // The writes were not forgotten in between, so the last recorded word changes from 15 back to
    // 7 only if the second press wrote to the program.
    QCOMPARE(preset.lastWords(*scope.getVscDsp(), VscDsp::Control1Command).at(0), 7);
}

// The grid is the view's: the program is not told.
void TestVectorscopeInstrument::gridTypeToggles()
{
    TestSupport::MenuTestHarness menu;
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(QStringLiteral("stereo"));
    scope.initActionCallbacks();
    preset.configure();
    // Configuring writes to the program as well; clearing the record lets the empty check below
    // speak for the toggle alone.
    preset.forgetWrites();
    actionNamed(scope, QStringLiteral("Grid"))->process();
    menu.step();
    QCOMPARE(scope.getGridType(), VectorscopeGridTypeMS);
    QCOMPARE(labels(scope.getCurrentControlbarActions()), QStringList{"Grid\nL/R {M/S}"});
    QVERIFY(preset.writes().empty());
    // Called directly and without a menu step: the label has to follow within the handler itself.
    scope.onGridType();
    QCOMPARE(labels(scope.getCurrentControlbarActions()), QStringList{"Grid\n{L/R} M/S"});
}

void TestVectorscopeInstrument::setupDimsInputSelectInFourChannelMode()
{
    Preset preset;
    VectorscopeInstrument& scope = *preset.add(QStringLiteral("7.1"));
    // The mode comes from a preset here, so the toggle handler never runs and the dimming has to
    // be done by the set-up.
    TestSupport::loadFromText(
        scope, QStringLiteral("<VectorscopeInstrument><ChannelMode>VectorscopeChannelMode4</ChannelMode>"
                              "</VectorscopeInstrument>"));
    preset.configure(0);
    QVERIFY(actionNamed(scope, QStringLiteral("InputSelect"))->isDimmed());
    // Bypasses the dimmed action and calls the handler itself, which must refuse to open the list
    // in four-channel mode on its own account.
    scope.onInputSelect();
    QCOMPARE(scope.getInputSelectState(), int(VectorscopeInstrument::OwnActions));
    scope.setChannelMode(VectorscopeChannelMode2);
    // Configuring again has to lift the dimming too, not just set it.
    preset.configure(0);
    QVERIFY(!actionNamed(scope, QStringLiteral("InputSelect"))->isDimmed());
}

QUILLON_TEST(TestVectorscopeInstrument)

} // namespace VectorscopeInstrumentTest

#include "tst_vectorscopeinstrument.moc"
