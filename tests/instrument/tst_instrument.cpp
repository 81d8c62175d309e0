#include "instrumenttest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/instruments.h"
#include "application/threads.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/instrument.h"
#include "instrumentview/buttonsview.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>

namespace {

// Doubles the first SPL gain word it is given.
class GainDoublingInstrument : public StubInstrument
{
public:
    void calculateSplBallistik(int& value) override { value *= 2; }
};

// Start, Reset and Hold, in that order, with every button on and Reset kept off the
// control bar.
void addThreeActions(StubInstrument& instrument)
{
    instrument.addTestAction(QStringLiteral("Start"))->setButtonEnabled(true);
    auto reset = instrument.addTestAction(QStringLiteral("Reset"));
    reset->setButtonEnabled(true);
    reset->setControlbarEnabled(false);
    instrument.addTestAction(QStringLiteral("Hold"))->setButtonEnabled(true);
}

// One character per action: '1' on, '0' off.
QString switches(StubInstrument& instrument, bool (Action::*isOn)() const)
{
    QString text;
    for (const auto& action : instrument.actions)
        text += ((*action).*isOn)() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

class TestInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void savesGoldenElement();
    void withoutActionsWritesEmptyActions();
    void loadsOlderFormsAndActions_data();
    void loadsOlderFormsAndActions();
    void factoryMakesOnlyListedClasses_data();
    void factoryMakesOnlyListedClasses();
    void groupQuestionsWithoutAudioGroup();
    void iconNamesCarryClassAndRotation();
    void enableAllButtons();
    void frameRunsUpdateOncePerFrameWithoutMenu();
    void updatePassRunsUpdateAsync();
    void splStandardLetsInstrumentAdjustFirstGain();
};

void TestInstrument::initTestCase()
{
    initDefines();
}

void TestInstrument::cleanup()
{
    g_configManager.deleteInstrumentGroups();
}

void TestInstrument::savesGoldenElement()
{
    InstrumentTest::MeterInstrument instrument;
    instrument.setVisible(true);
    instrument.setRasterX0(2);
    instrument.setRasterY0(3);
    instrument.setRasterWidth(4);
    instrument.setRasterHeight(5);
    ButtonsConfig* block = instrument.getButtonsConfig();
    block->setVisible(true);
    block->setRasterX0(6);
    block->setRasterY0(3);
    block->setRasterWidth(1);
    block->setRasterHeight(2);
    block->setButtonsOrientation(ButtonsOrientationHorizontal);
    instrument.addTestAction(QStringLiteral("Start"))->setButtonEnabled(true);
    instrument.addTestAction(QStringLiteral("Reset"))->setControlbarEnabled(false);

    const QString saved = TestSupport::saveToText(instrument, instrument.className());
    const QString golden = QString::fromUtf8(TestSupport::readFile(TestSupport::testData("instrument/instrument_golden.xml")));
    QCOMPARE(saved, golden);

    InstrumentTest::MeterInstrument loaded;
    loaded.addTestAction(QStringLiteral("Start"));
    loaded.addTestAction(QStringLiteral("Reset"));
    TestSupport::loadFromText(loaded, saved);
    QCOMPARE(TestSupport::saveToText(loaded, loaded.className()), golden);
}

void TestInstrument::withoutActionsWritesEmptyActions()
{
    StubInstrument instrument;
    std::unique_ptr<XmlNode> root(xmlCreateRoot(instrument.className()));
    instrument.save(root.get());
    XmlNode* last = root->getChild(root->getChildCount() - 1);
    QCOMPARE(last->getNameOrText(), QStringLiteral("Actions"));
    QCOMPARE(last->getChildCount(), 0);
    QVERIFY(xmlGetNode(root.get(), QStringLiteral("ButtonsConfig")));
}

void TestInstrument::loadsOlderFormsAndActions_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("controlbar");
    // Before each load: buttons 111 and control bar 101 for Start, Reset and Hold.
    QTest::newRow("neither Buttons nor Actions") << "<Visible>1</Visible>" << "000" << "101";
    QTest::newRow("Buttons by substring") << "<Buttons>StartResetPulse</Buttons>" << "110" << "101";
    QTest::newRow("Buttons is case-sensitive") << "<Buttons>start,hold</Buttons>" << "000" << "101";
    QTest::newRow("Controlbar names Hold") << "<Buttons>Hold</Buttons><Controlbar>Hold</Controlbar>" << "001"
                                           << "100";
    QTest::newRow("Controlbar empty") << "<Controlbar></Controlbar>" << "000" << "101";
    QTest::newRow("Actions by position")
        << "<Actions><Action><ButtonEnabled>1</ButtonEnabled></Action>"
           "<Action><ControlbarEnabled>1</ControlbarEnabled></Action></Actions>"
        << "100" << "111";
    QTest::newRow("Actions override Buttons")
        << "<Buttons>Start Reset Hold</Buttons>"
           "<Actions><Action><Name>Start</Name><ButtonEnabled>0</ButtonEnabled></Action></Actions>"
        << "011" << "101";
    QTest::newRow("more Action children than actions")
        << "<Actions><Action><Name>Start</Name><ButtonEnabled>1</ButtonEnabled></Action>"
           "<Action><Name>Reset</Name></Action><Action><Name>Hold</Name></Action>"
           "<Action><Name>Extra</Name><ButtonEnabled>1</ButtonEnabled></Action>"
           "<Action><Name>Reset</Name><ButtonEnabled>1</ButtonEnabled></Action></Actions>"
        << "110" << "101";
    QTest::newRow("Actions in a foreign order")
        << "<Actions><Action><Name>Hold</Name><ButtonEnabled>1</ButtonEnabled></Action>"
           "<Action><Name>Start</Name><ControlbarEnabled>0</ControlbarEnabled></Action>"
           "<Action><Name>Reset</Name><ButtonEnabled>1</ButtonEnabled></Action></Actions>"
        << "011" << "001";
    QTest::newRow("Actions with text only") << "<Actions>junk</Actions>" << "000" << "101";
    QTest::newRow("Actions with nested junk")
        << "<Actions><Foo><Bar><Baz>1</Baz></Bar></Foo><Action><Name><Name>Hold</Name></Name></Action></Actions>"
        << "000" << "101";
}

void TestInstrument::loadsOlderFormsAndActions()
{
    QFETCH(QString, children);
    QFETCH(QString, buttons);
    QFETCH(QString, controlbar);
    StubInstrument instrument;
    addThreeActions(instrument);
    TestSupport::loadFromText(instrument, QStringLiteral("<StubInstrument>%1</StubInstrument>").arg(children));
    QCOMPARE(switches(instrument, &Action::isButtonEnabled), buttons);
    QCOMPARE(switches(instrument, &Action::isControlbarEnabled), controlbar);
    // Loading never renames an action.
    QCOMPARE(instrument.actions[0]->getName(), QStringLiteral("Start"));
    QCOMPARE(instrument.actions[1]->getName(), QStringLiteral("Reset"));
    QCOMPARE(instrument.actions[2]->getName(), QStringLiteral("Hold"));
}

void TestInstrument::factoryMakesOnlyListedClasses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("audio");
    // Every listed class that the library does not hold yet answers null.
    QTest::newRow("AES status, another spelling") << "AesEbuStatus" << true;
    QTest::newRow("a class the factory never makes") << "LoggingInstrument" << true;
    QTest::newRow("global keyboard, audio group") << "GlobalKeyboardInstrument" << true;
    QTest::newRow("timecode reader, another spelling") << "TimeCodeReaderInstrument" << false;
    QTest::newRow("info without Instrument") << "Info" << false;
    QTest::newRow("SDI, another spelling") << "SDIInterfaceInstrument" << false;
    QTest::newRow("without Instrument") << "ProgramMeter" << true;
    QTest::newRow("lower case") << "programmeterinstrument" << true;
    QTest::newRow("non-audio name, audio group") << "InfoInstrument" << true;
    QTest::newRow("audio name, non-audio group") << "ProgramMeterInstrument" << false;
    QTest::newRow("loudness sum, non-audio group") << "LoudnessSumInstrument" << false;
    QTest::newRow("monitoring, non-audio group") << "MonitoringInstrument" << false;
    QTest::newRow("empty") << "" << false;
}

void TestInstrument::factoryMakesOnlyListedClasses()
{
    QFETCH(QString, name);
    QFETCH(bool, audio);
    AudioGroup audioGroup;
    NonAudioGroup nonAudioGroup;
    TestSupport::StdoutCapture capture;
    std::unique_ptr<Instrument> made(audio ? Instrument::createByType(name, &audioGroup)
                                           : Instrument::createByType(name, &nonAudioGroup));
    QCOMPARE(made.get(), nullptr);
    QCOMPARE(capture.text(), QString());
}

void TestInstrument::groupQuestionsWithoutAudioGroup()
{
    NonAudioGroup nonAudioGroup;
    StubInstrument withoutGroup;
    StubInstrument inNonAudioGroup(QStringLiteral("StubInstrument"), &nonAudioGroup);
    for (StubInstrument* instrument : {&withoutGroup, &inNonAudioGroup}) {
        QCOMPARE(instrument->getAudioGroup(), nullptr);
        TestSupport::StdoutCapture capture;
        QVERIFY(instrument->isStereo());
        QVERIFY(instrument->isDigital());
        QCOMPARE(instrument->getUserChannelLabel(0), QString());
        QCOMPARE(capture.text(), QStringLiteral("warning: Instrument::isStereo: no group\n"
                                                "warning: Instrument::isDigital: no group\n"));
    }
    QCOMPARE(inNonAudioGroup.getInstrumentGroup(), &nonAudioGroup);
    QCOMPARE(inNonAudioGroup.getButtonsConfig()->getInstrumentGroup(), &nonAudioGroup);
    // Without a screen the block's view has no parent: the test owns it.
    QCOMPARE(g_mainWidget, nullptr);
    const std::unique_ptr<ButtonsView> blockView(withoutGroup.createButtonsView(0, 0, 46, 46));
    QVERIFY(blockView);
    QCOMPARE(blockView->getInstrument(), &withoutGroup);
    QCOMPARE(blockView->getButtonsConfig(), withoutGroup.getButtonsConfig());
}

void TestInstrument::iconNamesCarryClassAndRotation()
{
    StubInstrument dialnorm(QStringLiteral("DialnormInstrument"));
    QCOMPARE(dialnorm.getIconFilename(), QStringLiteral("../icons/DialnormInstrument.png"));
    StubInstrument meter(QStringLiteral("ProgramMeterInstrument"));
    meter.rotation = InstrumentRotationHorizontal;
    QCOMPARE(meter.getIconFilename(), QStringLiteral("../icons/ProgramMeterInstrument_hor.png"));
    meter.changeInstrumentRotation();
    QCOMPARE(meter.getIconFilename(), QStringLiteral("../icons/ProgramMeterInstrument_ver.png"));
    QCOMPARE(meter.getButtonsConfig()->getIconFilename(),
             QStringLiteral("../icons/ProgramMeterInstrumentButton_ver.png"));
}

void TestInstrument::enableAllButtons()
{
    StubInstrument instrument;
    instrument.enableAllButtons();
    QVERIFY(!instrument.isButtonEnabled());
    instrument.addTestAction(QStringLiteral("Start"));
    instrument.addTestAction(QStringLiteral("Hold"));
    QVERIFY(!instrument.isButtonEnabled());
    instrument.enableAllButtons();
    QCOMPARE(switches(instrument, &Action::isButtonEnabled), QStringLiteral("11"));
    QVERIFY(instrument.isButtonEnabled());
}

void TestInstrument::frameRunsUpdateOncePerFrameWithoutMenu()
{
    auto* group = new NonAudioGroup;
    auto* first = new StubInstrument(QStringLiteral("TimecodeReaderInstrument"), group);
    auto* second = new StubInstrument(QStringLiteral("GlobalKeyboardInstrument"), group);
    group->addInstrument(first);
    group->addInstrument(second);
    g_configManager.addInstrumentGroup(group);
    Instruments instruments;
    for (int frame = 0; frame < 3; ++frame)
        instruments.paintScreen();
    QCOMPARE(first->updateCount.load(), 3);
    QCOMPARE(second->updateCount.load(), 3);
    instruments.showNewMenu(true);
    instruments.paintScreen();
    QCOMPARE(first->updateCount.load(), 3);
    QCOMPARE(first->asyncUpdateCount.load(), 0);
}

void TestInstrument::updatePassRunsUpdateAsync()
{
    auto* group = new NonAudioGroup;
    auto* instrument = new StubInstrument(QStringLiteral("TimecodeReaderInstrument"), group);
    group->addInstrument(instrument);
    g_configManager.addInstrumentGroup(group);
    Instruments instruments;
    QVERIFY(updateInstrumentsAsync());
    QCOMPARE(instrument->asyncUpdateCount.load(), 1);
    instruments.showNewMenu(true);
    QVERIFY(!updateInstrumentsAsync());
    QCOMPARE(instrument->asyncUpdateCount.load(), 1);
    QCOMPARE(instrument->updateCount.load(), 0);
}

void TestInstrument::splStandardLetsInstrumentAdjustFirstGain()
{
    SplLoudnessType standard(nullptr);
    int words[4] = {0, 0, 0, 0};
    standard.calculateBallistik(nullptr, words[0], words[1], words[2], words[3]);
    const int unadjusted = words[0];
    StubInstrument plain;
    standard.calculateBallistik(&plain, words[0], words[1], words[2], words[3]);
    QCOMPARE(words[0], unadjusted);
    GainDoublingInstrument doubling;
    standard.calculateBallistik(&doubling, words[0], words[1], words[2], words[3]);
    QCOMPARE(words[0], 2 * unadjusted);
    QCOMPARE(words[2], 1048576);
}

QUILLON_TEST(TestInstrument)
#include "tst_instrument.moc"
