#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"

#include "dsp/spldsp.h"
#include "hardware/hardwaredevice.h"
#include "instrument/dialnorminstrument.h"

#include <QTest>

using namespace LoudnessInstrumentTest;

namespace {

const int LeqGroup = 2;

// The words of the instrument's Leq group in every control block the loudness program wrote.
QList<int> writtenControls(const ScriptedHardwareDevice& device)
{
    QList<int> words;
    for (const ScriptedHardwareDevice::DspWrite& write : device.dspWrites()) {
        if (write.command == SplDsp::LeqDialnormControlCommand && int(write.words.size()) > LeqGroup)
            words.append(write.words[LeqGroup]);
    }
    return words;
}

} // namespace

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
};

// Steps: "start", "stop", "reset", "update", "setup" and "wait N" (seconds).
void TestDialnormInstrument::measurement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("written");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("startDimmed");
    QTest::addColumn<bool>("stopDimmed");
    QTest::newRow("auto 0:00:10 runs") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 9", "update"}
                                       << QList<int>{3} << true << 9 << true << false;
    QTest::newRow("auto 0:00:10 ends") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 10", "update"}
                                       << QList<int>{3, 1} << false << 10 << true << true;
    QTest::newRow("ended, start again") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 10", "update", "start"}
                                        << QList<int>{3, 1} << false << 10 << true << true;
    QTest::newRow("ended, reset") << 0 << 0 << 0 << 10 << QStringList{"start", "wait 10", "update", "reset"}
                                  << QList<int>{3, 1, 257} << false << 0 << false << true;
    QTest::newRow("0:00:00 ended from the start") << 0 << 0 << 0 << 0 << QStringList{"start", "update"} << QList<int>{}
                                                  << false << 0 << true << true;
    QTest::newRow("reset while running") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 5", "reset", "wait 2"}
                                         << QList<int>{3, 259} << true << 2 << true << false;
    QTest::newRow("stop while stopped") << 0 << 2 << 59 << 59 << QStringList{"stop"} << QList<int>{} << false << 0
                                        << false << true;
    QTest::newRow("start while running") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 1", "start"}
                                         << QList<int>{3} << true << 1 << true << false;
    QTest::newRow("manual ends at 10799") << 1 << 0 << 0 << 10 << QStringList{"start", "wait 10798", "update"}
                                          << QList<int>{3} << true << 10798 << true << false;
    QTest::newRow("manual ended") << 1 << 0 << 0 << 10 << QStringList{"start", "wait 10799", "update"}
                                  << QList<int>{3, 1} << false << 10799 << true << true;
    QTest::newRow("auto 2:59:59 ended") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 10799", "update"}
                                        << QList<int>{3, 1} << false << 10799 << true << true;
    QTest::newRow("resume continues") << 0 << 2 << 59 << 59
                                      << QStringList{"start", "wait 4", "stop", "wait 100", "start", "wait 3"}
                                      << QList<int>{3, 1, 3} << true << 7 << true << false;
    QTest::newRow("setup returns to ready") << 0 << 2 << 59 << 59 << QStringList{"start", "wait 4", "setup"}
                                            << QList<int>{3} << false << 0 << false << true;
    QTest::newRow("mode 5 is manual") << 5 << 0 << 0 << 10 << QStringList{"start", "wait 11", "update"}
                                      << QList<int>{3} << true << 11 << true << false;
    QTest::newRow("hour 10000000") << 0 << 10000000 << 0 << 0 << QStringList{"start", "wait 20000", "update"}
                                   << QList<int>{3} << true << 20000 << true << false;
    QTest::newRow("negative time ended") << 0 << -1 << 0 << 0 << QStringList{"start"} << QList<int>{} << false << 0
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
        else
            TestSupport::clockMicroseconds += qint64(step.section(QLatin1Char(' '), 1).toInt()) * 1000000;
    }
    HardwareDevice::install(previous);
    QCOMPARE(writtenControls(device), written);
    QCOMPARE(dialnorm->isRunning(), running);
    QCOMPARE(dialnorm->getElapsedTime(), elapsed);
    dialnorm->updateButtons();
    QCOMPARE(dialnorm->getStartAction()->isDimmed(), startDimmed);
    QCOMPARE(dialnorm->getStopAction()->isDimmed(), stopDimmed);
}

void TestDialnormInstrument::settingsAndLabels()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    QVERIFY(DialnormInstrument::isAllowed(group, nullptr));
    QVERIFY(!DialnormInstrument::isAllowed(MeasurementTest::addGroup(), nullptr));
    auto* dialnorm = addInstrument<DialnormInstrument>(group);
    QCOMPARE(dialnorm->className(), QStringLiteral("DialnormInstrument"));
    QCOMPARE(dialnorm->getLabel(), QStringLiteral("Dialnorm"));
    QCOMPARE(dialnorm->getIconFilename(), QStringLiteral("../icons/DialnormInstrument.png"));
    QCOMPARE(QSize(dialnorm->getMinPixelWidth(), dialnorm->getMinPixelHeight()), QSize(210, 160));
    QCOMPARE(dialnorm->getDialnormAutoSeconds(), qint64(10799));
    QCOMPARE(*dialnorm->getSelectedChannelsAttribute(), (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(actionNames(dialnorm->getAllActions()), (QStringList{"Start", "Stop", "Reset"}));
    QCOMPARE(actionNames(dialnorm->getCurrentControlbarActions()), (QStringList{"Start", "Stop", "Reset"}));
    QCOMPARE(dialnorm->getModeLabel(), QStringLiteral("auto"));
    dialnorm->getModeAttribute()->setValue(DialnormMode(5));
    QCOMPARE(dialnorm->getModeLabel(), QStringLiteral("auto"));
    int reference = 0;
    dialnorm->calculateBalNumRef(reference);
    QCOMPARE(reference, 0x7FFFFF);
    QCOMPARE(dialnorm->getSplLeq(), 0);
    QCOMPARE(dialnorm->getSplDialnorm(), 0);
    QVERIFY(!dialnorm->createView(0, 0, 210, 160));
    QVERIFY(!dialnorm->createMenu());
}

void TestDialnormInstrument::selectedChannelsLabel_data()
{
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("label");
    QTest::newRow("2,0") << QList<int>{2, 0} << "C+L";
    QTest::newRow("empty") << QList<int>{} << "";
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
    dialnorm->onStart();
    dialnorm->onReset();
    TestSupport::clockMicroseconds += 3000000;
    dialnorm->onStop();
    HardwareDevice::install(previous);
    QVERIFY(writtenControls(device).isEmpty());
    QCOMPARE(dialnorm->getElapsedTime(), 3);
    QVERIFY(!dialnorm->isRunning());
}

QUILLON_TEST(TestDialnormInstrument)
#include "tst_dialnorminstrument.moc"
