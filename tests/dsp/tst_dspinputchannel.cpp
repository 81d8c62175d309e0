/*
 * Checks which routing call a program input sends to the hardware, and who deletes it. A scripted
 * device, made anew for each test, records the calls as text such as "routeOutput(5,37)". The
 * target and the source depend on switches in the shared global configuration, so cleanup() sets
 * them back to false. Channels made with new are left to the controller's list, which the last
 * test checks directly.
 */
#include "dsptest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"

#include "dsp/dspinputchannel.h"
#include "dsp/ppmdsp.h"
#include "hardware/cyclone.h"

#include <QTest>

#include <memory>

namespace DspInputChannelTest {

using namespace DspTest;

// The routing of one program input and its life in the controller's list.
class TestDspInputChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void route_data();
    void route();
    void routesNothingWithoutProgramOrFpga();
    void controllerOwnsTheChannels();

private:
    std::unique_ptr<InstalledDevice> m_hardware;
};

void TestDspInputChannel::initTestCase()
{
    prepare();
}

void TestDspInputChannel::cleanupTestCase()
{
    finish();
}

void TestDspInputChannel::init()
{
    m_hardware = std::make_unique<InstalledDevice>();
}

void TestDspInputChannel::cleanup()
{
    g_globalConfig->setOv5Sdi(false);
    g_globalConfig->setDemo(false);
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(false);
    m_hardware.reset();
}

void TestDspInputChannel::route_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("loopback");
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("dspChannel");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("channelIndex");
    QTest::addColumn<QString>("call");

    QTest::newRow("served model") << false << false << false << 0 << 0 << 5 << 37 << 2 << "routeOutput(5,37)";
    QTest::newRow("served model ignores demo") << false << true << true << 0 << 0 << 5 << 37 << 9
                                               << "routeOutput(5,37)";
    // The target is no longer the DSP channel itself. Core 0, channel 3 goes to 64 + 48 + 3 / 2 =
    // 113, where 48 is the room of the even entries that come before the odd ones. Core 1, channel
    // 4 in the last row is 64 + 1 * 8 + 4 / 2 = 74.
    QTest::newRow("sdi") << true << false << false << 0 << 0 << 3 << 37 << 9 << "routeOutput(113,37)";
    // Demo replaces the source by 192 plus the channel index modulo 8: index 9 gives 193 and index
    // 15 gives 199.
    QTest::newRow("sdi demo") << true << true << false << 0 << 0 << 3 << 37 << 9 << "routeOutput(113,193)";
    QTest::newRow("sdi demo index 15") << true << true << false << 0 << 0 << 3 << 37 << 15 << "routeOutput(113,199)";
    // Loopback keeps only the parity of the index: 192 + 9 % 2 is 193 and 192 + 6 % 2 is 192. With
    // demo on as well, index 6 gives the demo result, 198.
    QTest::newRow("sdi loopback") << true << false << true << 0 << 0 << 3 << 37 << 9 << "routeOutput(113,193)";
    QTest::newRow("sdi loopback even") << true << false << true << 0 << 0 << 3 << 37 << 6 << "routeOutput(113,192)";
    QTest::newRow("sdi demo wins over loopback") << true << true << true << 0 << 0 << 3 << 37 << 6
                                                 << "routeOutput(113,198)";
    // Even channels of every core first, 8 entries per core, then the odd ones.
    QTest::newRow("sdi core 1 even channel") << true << false << false << 0 << 1 << 4 << 40 << 0
                                             << "routeOutput(74,40)";
}

void TestDspInputChannel::route()
{
    QFETCH(bool, sdi);
    QFETCH(bool, demo);
    QFETCH(bool, loopback);
    QFETCH(int, chip);
    QFETCH(int, core);
    QFETCH(int, dspChannel);
    QFETCH(int, source);
    QFETCH(int, channelIndex);
    QFETCH(QString, call);

    g_globalConfig->setOv5Sdi(sdi);
    g_globalConfig->setDemo(demo);
    g_globalConfig->getAudioLoopbackTestAttribute()->setValue(loopback);
    m_hardware->device.setDspCount(3);
    PpmDsp program(chip, core);
    auto* channel = new DspInputChannel(&program, source, dspChannel, channelIndex);
    // Cleared after construction, so the list holds what route() alone sends. Comparing it with a
    // list of one entry also rules out a second call.
    m_hardware->device.clearCalls();
    channel->route();
    QCOMPARE(m_hardware->device.calls(), QStringList{call});
}

void TestDspInputChannel::routesNothingWithoutProgramOrFpga()
{
    PpmDsp program(0, 0);
    auto* orphan = new DspInputChannel(nullptr, 37, 5, 0);
    auto* channel = new DspInputChannel(&program, 37, 5, 0);
    m_hardware->device.clearCalls();
    orphan->route();
    // Taken away only after the orphan's turn, so the first call meets a missing program with the
    // FPGA pointer untouched, and the second a missing FPGA with a valid program.
    g_cyclone = nullptr;
    channel->route();
    QVERIFY(m_hardware->device.calls().isEmpty());
}

// The constructor registers; the controller deletes at the next configuration, and a
// channel deleted before leaves the list, so nothing is deleted twice.
void TestDspInputChannel::controllerOwnsTheChannels()
{
    auto* first = new DspInputChannel(nullptr, 1, 0, 0);
    auto* second = new DspInputChannel(nullptr, 2, 1, 1);
    QCOMPARE(g_dspController.getDspInputChannels(), (std::vector<DspInputChannel*>{first, second}));
    QCOMPARE(second->getInputSource(), 2);
    QCOMPARE(second->getDspChannelIndex(), 1);
    QCOMPARE(second->getChannelIndex(), 1);
    delete first;
    QCOMPARE(g_dspController.getDspInputChannels(), std::vector<DspInputChannel*>{second});
    {
        // A channel on the stack must leave the list in its destructor before startConfig() runs,
        // else the controller would delete an object that did not come from new.
        DspInputChannel onStack(nullptr, 3, 2, 0);
        QCOMPARE(g_dspController.getDspInputChannels().size(), size_t(2));
    }
    g_dspController.startConfig();
    QVERIFY(g_dspController.getDspInputChannels().empty());
}

QUILLON_TEST(TestDspInputChannel)

} // namespace DspInputChannelTest

#include "tst_dspinputchannel.moc"
