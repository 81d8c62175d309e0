/*
 * Drives an AES/EBU status instrument through its buttons, its saved text and its link to the
 * level program. Apart from the placement check, each test builds a Scene, which puts an
 * instrument into a group and points g_instruments at a queue of its own. A press is the action's
 * process() followed by processEvents(), and the getters are read after that. Slots ending in
 * _data supply the rows for the slot of the same name. MeterTables::prepare() runs once before the
 * tests, and g_configManager is terminated after the last one.
 */
#include "audiogroupfixture.h"
#include "installeddevice.h"
#include "metertables.h"
#include "scriptedprograms.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "instrument/aesebustatusinstrument.h"
#include "menu/aesebustatusmenu.h"
#include "menubase/action.h"

#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <memory>

namespace AesEbuStatusInstrumentTest {

// Keeps the order of the actions, so a comparison with this list also checks the order of the
// buttons.
QStringList names(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList list;
    for (const std::shared_ptr<Action>& action : actions)
        list << action->getName();
    return list;
}

QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList list;
    for (const std::shared_ptr<Action>& action : actions)
        list << action->getLabel();
    return list;
}

// A status instrument in a group of the channel mode on the digital domain.
struct Scene
{
    // The group is made first because the instrument takes it as a constructor argument.
    // g_instruments always points at the queue of the scene built last, so with two scenes in one
    // test, finish pressing buttons on the first before building the second.
    explicit Scene(const QString& mode = QStringLiteral("stereo"))
        : group(AudioGroupFixture::makeGroup(mode, true, QStringLiteral("EBU")))
    {
        instrument = new AesEbuStatusInstrument(group.get());
        group->addInstrument(instrument);
        instrument->initActionCallbacks();
        g_instruments = application.get();
    }
    // Sets the global to null instead of restoring an earlier value, so after any scene ends no
    // other scene can press buttons.
    ~Scene() { g_instruments = nullptr; }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Searches all actions, not just those on the current control bar, so a test can press a
    // button that the current mode does not show. Callers use the result without a null check, so
    // the name has to be one of getAllActions().
    std::shared_ptr<Action> action(const QString& name) const
    {
        for (const std::shared_ptr<Action>& candidate : instrument->getAllActions())
            if (candidate->getName() == name)
                return candidate;
        return nullptr;
    }
    // Presses the named buttons in turn and lists the channel after each press.
    QList<int> press(const QStringList& buttons) const
    {
        QList<int> channels;
        for (const QString& name : buttons) {
            action(name)->process();
            // The handler runs from the queue, so without this call getChannel() would still give
            // the channel from before the press.
            g_instruments->processEvents();
            channels << instrument->getChannel();
        }
        return channels;
    }

    // The frame loop's queue that runs the buttons' handlers.
    std::unique_ptr<Instruments> application = std::make_unique<Instruments>();
    // Declared after the queue, so it is built after the queue and destroyed before it.
    std::unique_ptr<AudioGroup> group;
    // Handed to the group with addInstrument(); the scene itself does not delete it.
    AesEbuStatusInstrument* instrument = nullptr;
};

} // namespace AesEbuStatusInstrumentTest

// The AES/EBU status model: its buttons, the channel it shows, the saved mode, where it
// may be placed and its link to the level program.
class TestAesEbuStatusInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { g_configManager.terminate(); }
    void newInstrumentShowsCommon();
    void controlbarFollowsTheMode_data();
    void controlbarFollowsTheMode();
    void buttonsSetModeAndWordSet();
    void channelStepping_data();
    void channelStepping();
    void channelStaysInAShrunkGroup();
    void modeIsSavedAndLoaded_data();
    void modeIsSavedAndLoaded();
    void allowedOnDigitalGroupsOnly();
    void levelProgramLink();
    void movingBitsWords();
};

void TestAesEbuStatusInstrument::initTestCase()
{
    // Qt's test mode redirects the standard writable locations away from the user's own files. It
    // is switched on first, so that it already holds while the tables are prepared.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestAesEbuStatusInstrument::newInstrumentShowsCommon()
{
    AesEbuStatusInstrumentTest::Scene scene;
    AesEbuStatusInstrument* model = scene.instrument;
    const std::unique_ptr<Instrument> made(
        Instrument::createByType(QStringLiteral("AesEbuStatusInstrument"), scene.group.get()));
    // The cast gives null both for a type name the factory does not know and for an object of
    // another class, so one check covers both.
    QVERIFY(dynamic_cast<AesEbuStatusInstrument*>(made.get()));
    QCOMPARE(model->getLabel(), QStringLiteral("AES Status"));
    QCOMPARE(model->className(), QStringLiteral("AesEbuStatusInstrument"));
    QCOMPARE(QSize(model->getMinPixelWidth(), model->getMinPixelHeight()), QSize(200, 150));
    QCOMPARE(QSize(model->getDefaultPixelWidth(), model->getDefaultPixelHeight()), QSize(200, 150));
    QCOMPARE(model->getIconFilename(), QStringLiteral("../icons/AesEbuStatusInstrument.png"));
    const std::unique_ptr<MenuScreen> page(model->createMenu());
    QVERIFY(dynamic_cast<AesEbuStatusMenu*>(page.get()));
    QCOMPARE(model->getMode(), AesEbuStatusModeCommon);
    QCOMPARE(model->getChannel(), 0);
    QCOMPARE(model->getAudioMode(), AesEbuStatusInstrument::AudioModeData);
    const QStringList all{"ChannelStatus", "ChannelBinary", "Common", "Audio",
                          "Active", "Data", "NextChannel", "PrevChannel"};
    QCOMPARE(AesEbuStatusInstrumentTest::names(model->getAllActions()), all);
    QCOMPARE(AesEbuStatusInstrumentTest::labels(model->getAllActions()),
             QStringList({"Channel Status", "Channel Binary", "Common", "Audio", "Active", "Data", "Next\nChannel",
                          "Prev\nChannel"}));
    // The first four names are the mode buttons. Common adds none of its own, so neither the word
    // set buttons nor the channel buttons appear.
    QCOMPARE(AesEbuStatusInstrumentTest::names(model->getCurrentControlbarActions()), all.mid(0, 4));
    QCOMPARE(AesEbuStatusInstrumentTest::labels(model->getAllActions()).mid(0, 2), QStringList({"Channel\nStatus", "Channel\nBinary"}));
}

void TestAesEbuStatusInstrument::controlbarFollowsTheMode_data()
{
    // Held as a plain int because two rows use numbers that no mode has.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("buttons");
    const QStringList modes{"ChannelStatus", "ChannelBinary", "Common", "Audio"};
    QTest::newRow("Status") << 0 << modes + QStringList{"NextChannel", "PrevChannel"};
    QTest::newRow("Binary") << 1 << modes + QStringList{"NextChannel", "PrevChannel"};
    QTest::newRow("Common") << 2 << modes;
    QTest::newRow("Audio") << 3 << modes + QStringList{"Active", "Data"};
    // A number outside the four modes gives an empty bar, without even the mode buttons.
    QTest::newRow("4") << 4 << QStringList();
    QTest::newRow("-1") << -1 << QStringList();
}

void TestAesEbuStatusInstrument::controlbarFollowsTheMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, buttons);
    AesEbuStatusInstrumentTest::Scene scene;
    // The cast lets 4 and -1 through to the attribute. If setValue() fell back to Common for them,
    // the bar would hold four buttons and the rows expecting none would fail.
    scene.instrument->getModeAttribute()->setValue(AesEbuStatusMode(mode));
    QCOMPARE(AesEbuStatusInstrumentTest::names(scene.instrument->getCurrentControlbarActions()), buttons);
}

// Each button sets its mode or word set; the control bar is rebuilt with the screen's
// application object, when there is one.
void TestAesEbuStatusInstrument::buttonsSetModeAndWordSet()
{
    AesEbuStatusInstrumentTest::Scene scene;
    // The rows run in order on one instrument, so each expectation builds on the presses before
    // it. Active is pressed in Status mode: the mode stays and the word set becomes 1. That 1 then
    // survives Binary and Audio until Data sets it back to 0, which shows that mode and word set
    // do not disturb each other.
    const struct
    {
        const char* button;
        AesEbuStatusMode mode;
        int audioMode;
    } presses[] = {
        {"ChannelStatus", AesEbuStatusModeStatus, 0}, {"Active", AesEbuStatusModeStatus, 1},
        {"ChannelBinary", AesEbuStatusModeBinary, 1}, {"Audio", AesEbuStatusModeAudio, 1},
        {"Data", AesEbuStatusModeAudio, 0},           {"Common", AesEbuStatusModeCommon, 0},
    };
    for (const auto& press : presses) {
        scene.action(QLatin1String(press.button))->process();
        g_instruments->processEvents();
        QCOMPARE(scene.instrument->getMode(), press.mode);
        QCOMPARE(scene.instrument->getAudioMode(), press.audioMode);
    }
}

void TestAesEbuStatusInstrument::channelStepping_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("buttons");
    // One expected channel for each press, counted from 0; every run starts at channel 0.
    QTest::addColumn<QList<int>>("channels");
    const QString next = QStringLiteral("NextChannel");
    const QString prev = QStringLiteral("PrevChannel");
    QTest::newRow("one channel, next") << "single" << QStringList{next, next} << QList<int>{0, 0};
    QTest::newRow("one channel, prev") << "single" << QStringList{prev, prev} << QList<int>{0, 0};
    // Two channels wrap in both directions: next goes 0, 1, 0, and prev goes from 0 to the last
    // channel, 1, and back to 0.
    QTest::newRow("stereo, next") << "stereo" << QStringList{next, next} << QList<int>{1, 0};
    QTest::newRow("stereo, prev") << "stereo" << QStringList{prev, prev} << QList<int>{1, 0};
    // Six channels, 0 to 5. Two steps back from 0 give 5 and 4, then three steps forward give 5, 0
    // and 1, so both ends are crossed.
    QTest::newRow("5.1, round") << "5.1" << QStringList{prev, prev, next, next, next}
                                << QList<int>{5, 4, 5, 0, 1};
}

void TestAesEbuStatusInstrument::channelStepping()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, channels);
    AesEbuStatusInstrumentTest::Scene scene(mode);
    QCOMPARE(scene.press(buttons), channels);
}

// A channel count lowered under the selection brings it back to the first channel;
// a group without channels keeps channel 0.
void TestAesEbuStatusInstrument::channelStaysInAShrunkGroup()
{
    AesEbuStatusInstrumentTest::Scene scene(QStringLiteral("5.1"));
    // One step back from 0 selects the last of six channels, which the stereo group below no
    // longer has.
    QCOMPARE(scene.press({"PrevChannel"}), QList<int>{5});
    scene.group->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
    QCOMPARE(scene.instrument->getChannel(), 0);
    // Stepping now wraps at two channels: back from 0 gives 1, forward from 1 gives 0. With the
    // old count the first press would give 5.
    QCOMPARE(scene.press({"PrevChannel", "NextChannel"}), QList<int>({1, 0}));
    // The braces are needed: with round brackets, Scene withoutMode(QString()) would declare a
    // function instead of an object.
    AesEbuStatusInstrumentTest::Scene withoutMode{QString()};
    // Makes sure the presses below really meet a channel count of zero, where there is nothing to
    // wrap around.
    QCOMPARE(withoutMode.group->getChannelCount(), 0);
    QCOMPARE(withoutMode.press({"PrevChannel", "NextChannel", "PrevChannel"}), QList<int>({0, 0, 0}));
}

void TestAesEbuStatusInstrument::modeIsSavedAndLoaded_data()
{
    // The text put in place of the saved mode name before loading.
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("mode");
    QTest::newRow("Status") << "AesEbuStatusModeStatus" << 0;
    QTest::newRow("Binary") << "AesEbuStatusModeBinary" << 1;
    QTest::newRow("Common") << "AesEbuStatusModeCommon" << 2;
    QTest::newRow("Audio") << "AesEbuStatusModeAudio" << 3;
    // What the attribute loader makes of a token no item has.
    QTest::newRow("unknown token") << "AesEbuStatusModeScope"
                                   << int(EnumItem<AesEbuStatusMode>::getValue(g_aesEbuStatusModes,
                                                                              QStringLiteral("AesEbuStatusModeScope")));
    QTest::newRow("empty keeps Common") << "" << 2;
}

// Only the mode is saved, as its item name; channel and word set start anew.
void TestAesEbuStatusInstrument::modeIsSavedAndLoaded()
{
    QFETCH(QString, token);
    QFETCH(int, mode);
    AesEbuStatusInstrumentTest::Scene scene;
    // Moves channel and word set away from their starting values, to 1 each. If either were saved,
    // the loaded instrument would not show 0 for both.
    scene.press({"NextChannel", "Active"});
    const QString text = TestSupport::saveToText(*scene.instrument, QStringLiteral("AesEbuStatusInstrument"));
    // Also guards the replacement below: if the name were not in the text, replace() would change
    // nothing and the load would just bring back Common.
    QVERIFY(text.contains(QLatin1String("<Mode>AesEbuStatusModeCommon</Mode>")));
    AesEbuStatusInstrumentTest::Scene loaded;
    // Works on a copy, since replace() changes the string it is called on.
    TestSupport::loadFromText(*loaded.instrument, QString(text).replace(QLatin1String("AesEbuStatusModeCommon"), token));
    QCOMPARE(int(loaded.instrument->getMode()), mode);
    QCOMPARE(loaded.instrument->getChannel(), 0);
    QCOMPARE(loaded.instrument->getAudioMode(), 0);
}

void TestAesEbuStatusInstrument::allowedOnDigitalGroupsOnly()
{
    QVERIFY(!AesEbuStatusInstrument::isAllowed(nullptr, nullptr));
    AudioGroup withoutDomain;
    QVERIFY(!AesEbuStatusInstrument::isAllowed(&withoutDomain, nullptr));
    // The temporary group lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    QVERIFY(!AesEbuStatusInstrument::isAllowed(AudioGroupFixture::makeGroup("stereo", false, "EBU").get(), nullptr));
    const std::unique_ptr<AudioGroup> digital = AudioGroupFixture::makeGroup("stereo", true, "EBU");
    QVERIFY(AesEbuStatusInstrument::isAllowed(digital.get(), digital->getLoudnessType()));
    // The loudness type makes no difference here: the digital group is accepted with its own type
    // and with null.
    QVERIFY(AesEbuStatusInstrument::isAllowed(digital.get(), nullptr));
}

// The configuration pass hands the level program over; its next start takes it away.
void TestAesEbuStatusInstrument::levelProgramLink()
{
    // Declared before the scene, so it is still there when the scene is destroyed.
    InstalledDevice installed;
    AesEbuStatusInstrumentTest::Scene scene;
    QCOMPARE(scene.instrument->getPpmDsp(), nullptr);
    QCOMPARE(scene.instrument->getPpmMovingBits(0), 0);
    // The order counts: the controller starts a pass, sets up the group, and only then does
    // setupDsp() let the instrument pick up the controller's current program.
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(scene.group.get());
    scene.instrument->setupDsp();
    // Checked for null first, because the comparison below would also hold for two null pointers.
    QVERIFY(g_dspController.getCurrentPpmDsp());
    QVERIFY(scene.instrument->getPpmDsp());
    QCOMPARE(scene.instrument->getPpmDsp(), g_dspController.getCurrentPpmDsp());
    {
        // Index 31 is the last valid word. It reads 0 here, just as the refused index 32 does, so
        // only the printed text tells the two apart. Each capture has its own block, so it ends
        // before the next one begins.
        TestSupport::StdoutCapture capture;
        QCOMPARE(scene.instrument->getPpmMovingBits(31), 0);
        QCOMPARE(capture.text(), QString());
    }
    {
        TestSupport::StdoutCapture capture;
        QCOMPARE(scene.instrument->getPpmMovingBits(32), 0);
        QVERIFY2(capture.text().contains(QLatin1String("dsp data index out of range. Command: PpmRxMovingBits, "
                                                       "index: 32")),
                 qPrintable(capture.text()));
    }
    // This second pass leaves out setupDsp(), so the link has to be gone through the pass alone.
    // Without a program the getter returns 0.
    g_dspController.startConfig();
    g_dspController.setupAudioGroup(scene.group.get());
    QCOMPARE(scene.instrument->getPpmDsp(), nullptr);
    QCOMPARE(scene.instrument->getPpmMovingBits(3), 0);
}

void TestAesEbuStatusInstrument::movingBitsWords()
{
    AesEbuStatusInstrumentTest::Scene scene;
    ScriptedLevelProgram program;
    // Every word differs and none is 0, so a swapped index, a missing link or a value cut to 16
    // bits would show. Word 5, for example, is 0x100005.
    for (int n = 0; n < 32; ++n)
        program.setWord(PpmRxMovingBits, n, 0x100000 + n);
    // A word under another command at index 0: a getter reading the wrong command would return 7
    // instead of 0x100000.
    program.setWord(PpmRxTruePeak, 0, 7);
    scene.instrument->setPpmDsp(&program);
    for (int n = 0; n < 32; ++n)
        QCOMPARE(scene.instrument->getPpmMovingBits(n), 0x100000 + n);
    // Drops the link while the program still exists. Word 5 then reads 0 although the program
    // still holds 0x100005.
    scene.instrument->startDspConfig();
    QCOMPARE(scene.instrument->getPpmMovingBits(5), 0);
}

// The include after this line is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
QUILLON_TEST(TestAesEbuStatusInstrument)
#include "tst_aesebustatusinstrument.moc"
