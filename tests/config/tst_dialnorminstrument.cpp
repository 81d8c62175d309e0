/*
 * Drives a loudness instrument through scripted button steps and a hand-stepped clock, then checks
 * the words sent to the DSP, the elapsed time and the dimming of the buttons. Cases that look at
 * the writes install a scripted device in place of the hardware and read the blocks back from its
 * log. Time passes when a test adds to TestSupport::clockMicroseconds, so hours go by at once.
 * Other cases cover defaults, labels, the menu page and settings loaded from preset text. The
 * scripted device has to be installed before the steps run and stay so until the stored word has
 * been read.
 */
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"

#include "dsp/spldsp.h"
#include "hardware/hardwaredevice.h"
#include "instrument/dialnorminstrument.h"
#include "menu/dialnormmenu.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace DialnormInstrumentTest {

using namespace LoudnessInstrumentTest;

namespace {

// This index selects both the instrument's slot, through setDialnormGroupIndex, and the word read
// back from each block, so the two must agree. storedControl also touches the next group, 3, which
// therefore has to exist in the program.
const int LeqGroup = 2;

// The words of the instrument's Leq group in every control block the loudness program wrote.
QList<int> writtenControls(const ScriptedHardwareDevice& device)
{
    // Blocks of other commands and blocks too short to hold word 2 are skipped. What remains is
    // the group's history in the order of writing: a start followed by a stop reads 3, 1.
    QList<int> words;
    for (const ScriptedHardwareDevice::DspWrite& write : device.dspWrites()) {
        if (write.command == SplDsp::LeqDialnormControlCommand && int(write.words.size()) > LeqGroup)
            words.append(write.words[LeqGroup]);
    }
    return words;
}

// The word the loudness program holds for the instrument's group, as the next block that
// another group's word sends shows it.
int storedControl(ScriptedHardwareDevice& device, SplDsp& program)
{
    // Changing group 3 makes the program send a block that carries group 2's word along, and that
    // block is the last in the log. The call itself adds an entry, so the written words must be
    // compared before it, and the scripted device must still be installed for constLast to find
    // it.
    TestSupport::StdoutCapture quiet;
    program.updateLeqDialnormSettings(LeqGroup + 1, DialnormInstrument::LeqStop);
    return writtenControls(device).constLast();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Q_OBJECT in a .cpp file is what makes the .moc include at the end
// necessary.
class TestDialnormInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void measurement_data();
    void measurement();
    void settingsAndLabels();
    void selectedChannelsLabel_data();
    void selectedChannelsLabel();
    void withoutProgramNothingIsSent();
    void handEditedPreset_data();
    void handEditedPreset();
};

// Steps: "start", "stop", "reset", "update", "setup", "buttons" (a view repaints the
// buttons) and "wait N" (seconds). The dimming is as the steps leave it; "stored" is the
// group's word in the program afterwards, bit 8 cleared by the write that carried it.
void TestDialnormInstrument::measurement_data()
{
    // In the written column 3 follows a start and 1 a stop. A reset adds bit 8, value 256, to the
    // current word: 257 is 256 + 1 when stopped, 259 is 256 + 3 when running. A stored value of 0
    // means that no word was sent for the group.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("written");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("startDimmed");
    QTest::addColumn<bool>("stopDimmed");
    // With a limit of 10 s the measurement still runs at 9 s, and the next row ends it at exactly
    // 10 s. That end sends the stop word 1 from update, without a stop step.
    QTest::newRow("auto 0:00:10 runs") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 9", "update"}
                                       << QList<int>{3} << 3 << true << 9 << true << false;
    QTest::newRow("auto 0:00:10 ends") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 10", "update"}
                                       << QList<int>{3, 1} << 1 << false << 10 << true << true;
    // An ended measurement dims both buttons, and another start sends nothing. It takes the reset
    // of the next row to bring the time back to 0 and make Start available again.
    QTest::newRow("ended, start again") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 10", "update", "start"}
                                        << QList<int>{3, 1} << 1 << false << 10 << true << true;
    QTest::newRow("ended, reset") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 10", "update", "reset"}
                                  << QList<int>{3, 1, 257} << 1 << false << 0 << false << true;
    // A limit of zero is already reached at elapsed time 0, so the start sends no word and Start
    // is dimmed.
    QTest::newRow("0:00:00 ended from the start") << 0 << 0 << 0 << 0 << QStringList{"start", "update"} << QList<int>{} << 0
                                                  << false << 0 << true << true;
    // A reset while running keeps the measurement going and restarts the count: the 5 s before it
    // are dropped and the 2 s after it remain.
    QTest::newRow("reset while running") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 5", "reset", "wait 2"}
                                         << QList<int>{3, 259} << 3 << true << 2 << true << false;
    QTest::newRow("ready") << 0 << 2 << 59 << 59 << QStringList{} << QList<int>{} << 0 << false << 0 << false
                           << true;
    QTest::newRow("stop while stopped") << 0 << 2 << 59 << 59 << QStringList{"stop"} << QList<int>{} << 0 << false << 0
                                        << false << true;
    QTest::newRow("start while running") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 1", "start"}
                                         << QList<int>{3} << 3 << true << 1 << true << false;
    // Manual mode ignores the 10 s setting and ends at a limit of its own, 2 * 3600 + 59 * 60 + 59
    // = 10799 s. This row stops one second short of it, the next one reaches it.
    QTest::newRow("manual ends at 10799") << 1 << 0 << 0 << 10 << QStringList{"start", "wait 10798", "update"}
                                          << QList<int>{3} << 3 << true << 10798 << true << false;
    QTest::newRow("manual ended") << 1 << 0 << 0 << 10 << QStringList{"start", "wait 10799", "update"}
                                  << QList<int>{3, 1} << 1 << false << 10799 << true << true;
    QTest::newRow("auto 2:59:59 ended") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 10799", "update"}
                                        << QList<int>{3, 1} << 1 << false << 10799 << true << true;
    // The 100 s between stop and start are not counted, so the result is 4 + 3 = 7.
    QTest::newRow("resume continues") << 0 << 2 << 59 << 59
                                      << QStringList{"start", "wait 4", "stop", "wait 100", "start", "wait 3"}
                                      << QList<int>{3, 1, 3} << 3 << true << 7 << true << false;
    // Setup takes the instrument back to ready without sending a word, so the program still holds
    // 3 although isRunning is false and the elapsed time is 0.
    QTest::newRow("setup returns to ready") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 4", "setup", "buttons"}
                                            << QList<int>{3} << 3 << false << 0 << false << true;
    // A mode value outside the list is timed like manual: 11 s pass the 10 s setting and the
    // measurement goes on.
    QTest::newRow("mode 5 is manual") << 5 << 0 << 0 << 10 << QStringList{"start", "wait 11", "update"}
                                      << QList<int>{3} << 3 << true << 11 << true << false;
    // The limit is 36,000,000,000 s, more than a 32-bit int can hold. Running on at 20000 s also
    // shows that auto mode is not held to the 10799 s of manual mode.
    QTest::newRow("hour 10000000") << 0 << 10000000 << 0 << 0 << QStringList{"start", "wait 20000", "update"}
                                   << QList<int>{3} << 3 << true << 20000 << true << false;
    QTest::newRow("negative time ended") << 0 << -1 << 0 << 0 << QStringList{"start"} << QList<int>{} << 0 << false << 0
                                         << true << true;
}

void TestDialnormInstrument::measurement()
{
    QFETCH(int, mode);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, written);
    QFETCH(int, stored);
    QFETCH(bool, running);
    QFETCH(int, elapsed);
    QFETCH(bool, startDimmed);
    QFETCH(bool, stopDimmed);
    ScriptedHardwareDevice device;
    HardwareDevice* previous = HardwareDevice::install(&device);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* dialnorm = new DialnormInstrument(group, TestSupport::steppedClock);
    group->addInstrument(dialnorm);
    dialnorm->getModeAttribute()->setValue(DialnormMode(mode));
    dialnorm->getHourAttribute()->setValue(hour);
    dialnorm->getMinuteAttribute()->setValue(minute);
    dialnorm->getSecondAttribute()->setValue(second);
    dialnorm->setSplDsp(&group->loudness);
    dialnorm->setDialnormGroupIndex(LeqGroup);
    // A step that matches no name is taken as a wait, and the text after its first space is the
    // number of seconds. The sum needs 64 bits, since 10799 s are 10,799,000,000 microseconds.
    for (const QString& step : steps) {
        if (step == QLatin1String("start"))
            dialnorm->onStart();
        else if (step == QLatin1String("stop"))
            dialnorm->onStop();
        else if (step == QLatin1String("reset"))
            dialnorm->onReset();
        else if (step == QLatin1String("update"))
            dialnorm->update();
        else if (step == QLatin1String("setup"))
            dialnorm->setupDsp();
        else if (step == QLatin1String("buttons"))
            dialnorm->updateButtons();
        else
            TestSupport::clockMicroseconds += qint64(step.section(QLatin1Char(' '), 1).toInt()) * 1000000;
    }
    QCOMPARE(writtenControls(device), written);
    QCOMPARE(storedControl(device, group->loudness), stored);
    HardwareDevice::install(previous);
    QCOMPARE(dialnorm->isRunning(), running);
    QCOMPARE(dialnorm->getElapsedTime(), elapsed);
    QCOMPARE(dialnorm->getStartAction()->isDimmed(), startDimmed);
    QCOMPARE(dialnorm->getStopAction()->isDimmed(), stopDimmed);
}

void TestDialnormInstrument::settingsAndLabels()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    QVERIFY(DialnormInstrument::isAllowed(group, nullptr));
    QVERIFY(!DialnormInstrument::isAllowed(MeasurementTest::addGroup(), nullptr));
    auto* dialnorm = dynamic_cast<DialnormInstrument*>(Instrument::createByType(QStringLiteral("DialnormInstrument"), group));
    QVERIFY(dialnorm);
    group->addInstrument(dialnorm);
    QCOMPARE(dialnorm->className(), QStringLiteral("DialnormInstrument"));
    QCOMPARE(dialnorm->getLabel(), QStringLiteral("Dialnorm"));
    QCOMPARE(dialnorm->getIconFilename(), QStringLiteral("../icons/DialnormInstrument.png"));
    // The icon name is relative to the instruments folder, so the path resolves to
    // Resources/vantrelfs/icons/DialnormInstrument.png. QImage is null when the file is missing or
    // cannot be decoded.
    QVERIFY(!QImage(TestSupport::buildPath("Resources/vantrelfs/instruments/") + dialnorm->getIconFilename())
                 .isNull());
    QVERIFY(!dialnorm->getStartAction()->isDimmed());
    QVERIFY(dialnorm->getStopAction()->isDimmed());
    QCOMPARE(QSize(dialnorm->getMinPixelWidth(), dialnorm->getMinPixelHeight()), QSize(210, 160));
    // The default time is 2:59:59, which gives 10799 s.
    QCOMPARE(dialnorm->getDialnormAutoSeconds(), qint64(10799));
    QCOMPARE(*dialnorm->getSelectedChannelsAttribute(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(actionNames(dialnorm->getAllActions()), (QStringList{"Start", "Stop", "Reset"}));
    QCOMPARE(actionNames(dialnorm->getCurrentControlbarActions()), (QStringList{"Start", "Stop", "Reset"}));
    QCOMPARE(dialnorm->getModeLabel(), QStringLiteral("auto"));
    // The label falls back to the first item, auto, for a value outside the list, while the timing
    // in measurement() treats the same value as manual. Both behaviours are pinned, so a change to
    // one must not be carried over to the other unnoticed.
    dialnorm->getModeAttribute()->setValue(DialnormMode(5));
    QCOMPARE(dialnorm->getModeLabel(), QStringLiteral("auto"));
    // Starting from 0 proves that the call fills the reference in. The expected 0x7FFFFF is
    // 8388607, or 2^23 - 1, the largest positive 24-bit number.
    int reference = 0;
    dialnorm->calculateBalNumRef(reference);
    QCOMPARE(reference, 0x7FFFFF);
    QCOMPARE(dialnorm->getSplLeq(), 0);
    QCOMPARE(dialnorm->getSplDialnorm(), 0);
    // The caller owns the page, and the unique_ptr deletes it even when a check below leaves the
    // test early.
    const std::unique_ptr<MenuScreen> page(dialnorm->createMenu());
    QVERIFY(dynamic_cast<DialnormMenu*>(page.get()));
    QCOMPARE(page->getTitle(), QStringLiteral("Dialnorm"));
    QCOMPARE(page->getHelpName(), QStringLiteral("DialnormMenu"));
}

void TestDialnormInstrument::selectedChannelsLabel_data()
{
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("label");
    // The label follows the order of the list, not the channel numbers.
    QTest::newRow("2,0") << QList<int>{2, 0} << "C+L";
    QTest::newRow("empty") << QList<int>{} << "";
    // A channel the group does not have contributes an empty name but keeps its separator, so -1,
    // 1, 99 becomes "+R+".
    QTest::newRow("-1 and 99") << QList<int>{-1, 1, 99} << "+R+";
}

void TestDialnormInstrument::selectedChannelsLabel()
{
    QFETCH(QList<int>, channels);
    QFETCH(QString, label);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    group->setUserChannelLabel(0, QStringLiteral("L"));
    group->setUserChannelLabel(1, QStringLiteral("R"));
    group->setUserChannelLabel(2, QStringLiteral("C"));
    auto* dialnorm = addInstrument<DialnormInstrument>(group);
    *static_cast<QList<int>*>(dialnorm->getSelectedChannelsAttribute()) = channels;
    QCOMPARE(dialnorm->getSelectedChannelsLabel(), label);
}

void TestDialnormInstrument::withoutProgramNothingIsSent()
{
    ScriptedHardwareDevice device;
    HardwareDevice* previous = HardwareDevice::install(&device);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* dialnorm = new DialnormInstrument(group, TestSupport::steppedClock);
    group->addInstrument(dialnorm);
    // No setSplDsp call comes before these steps. The instrument still keeps its own time and
    // state: 3 s pass between reset and stop, and nothing reaches the device.
    dialnorm->onStart();
    dialnorm->onReset();
    TestSupport::clockMicroseconds += 3000000;
    dialnorm->onStop();
    HardwareDevice::install(previous);
    QVERIFY(writtenControls(device).isEmpty());
    QCOMPARE(dialnorm->getElapsedTime(), 3);
    QVERIFY(!dialnorm->isRunning());
}

// Values are not clamped on load, and a mode is read by its name: "5" is no name, so the
// first item, auto, holds.
void TestDialnormInstrument::handEditedPreset_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("runningAfter20000s");
    QTest::addColumn<QString>("channels");
    QTest::newRow("Mode 5") << "<Mode>5</Mode><Hour>0</Hour><Minute>0</Minute><Second>10</Second>" << 0
                            << qint64(10) << false << "L+R+C+LFE+LS+RS";
    QTest::newRow("Mode by name") << "<Mode>DialnormModeManual</Mode><Hour>0</Hour><Minute>0</Minute>"
                                     "<Second>10</Second>"
                                  << 1 << qint64(10) << false << "L+R+C+LFE+LS+RS";
    // Minute and second are absent from the text and keep their defaults 59 and 59: 10000000 *
    // 3600 + 3599 = 36000003599.
    QTest::newRow("Hour 10000000") << "<Hour>10000000</Hour>" << 0 << qint64(36000003599) << true << "L+R+C+LFE+LS+RS";
    QTest::newRow("negative time") << "<Hour>-1</Hour><Minute>0</Minute><Second>0</Second>" << 0 << qint64(-3600)
                                   << false << "L+R+C+LFE+LS+RS";
    QTest::newRow("channels -1 and 99") << "<SelectedChannels>-1,99</SelectedChannels>" << 0 << qint64(10799)
                                        << false << "+";
    QTest::newRow("channels 2,0") << "<SelectedChannels>2,0</SelectedChannels>" << 0 << qint64(10799) << false
                                  << "C+L";
    // An empty list in the text counts as no selection, so the six default channels stay. In
    // selectedChannelsLabel() an empty list that is set directly gives an empty label instead.
    QTest::newRow("channels empty") << "<SelectedChannels></SelectedChannels>" << 0 << qint64(10799) << false
                                    << "L+R+C+LFE+LS+RS";
}

void TestDialnormInstrument::handEditedPreset()
{
    QFETCH(QString, body);
    QFETCH(int, mode);
    QFETCH(qint64, seconds);
    QFETCH(bool, runningAfter20000s);
    QFETCH(QString, channels);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    group->setUserChannelLabel(0, QStringLiteral("L"));
    group->setUserChannelLabel(1, QStringLiteral("R"));
    group->setUserChannelLabel(2, QStringLiteral("C"));
    auto* dialnorm = new DialnormInstrument(group, TestSupport::steppedClock);
    group->addInstrument(dialnorm);
    loadText(dialnorm, QStringLiteral("<DialnormInstrument>%1</DialnormInstrument>").arg(body));
    QCOMPARE(int(dialnorm->getMode()), mode);
    QCOMPARE(dialnorm->getDialnormAutoSeconds(), seconds);
    QCOMPARE(dialnorm->getSelectedChannelsLabel(), channels);
    dialnorm->onStart();
    // 20000 s lie beyond both the 10 s and the 10799 s limits, so only the row with the huge hour
    // is still running.
    TestSupport::clockMicroseconds += qint64(20000) * 1000000;
    dialnorm->update();
    QCOMPARE(dialnorm->isRunning(), runningAfter20000s);
    // A second load of the saved text gives the same settings.
    auto* again = addInstrument<DialnormInstrument>(group);
    // The saved texts are compared with each other rather than with the row's body, because a body
    // may leave settings out.
    loadText(again, savedText(dialnorm));
    QCOMPARE(savedText(again), savedText(dialnorm));
}

QUILLON_TEST(TestDialnormInstrument)

} // namespace DialnormInstrumentTest

#include "tst_dialnorminstrument.moc"
