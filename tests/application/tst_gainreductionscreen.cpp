#include "audiogroupfixture.h"
#include "scriptedemberclient.h"
#include "screenfixture.h"
#include "testregistry.h"

#include "instrument/gainreductioninstrument.h"
#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "instrumentview/gainreductionview.h"
#include "menubase/controlbar.h"
#include "utility/scalemanager.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace GainReductionScreenTest {

using namespace ScreenTest;

const QString ClassName = QStringLiteral("GainReductionInstrument");

// A gain-reduction meter of a new multi-channel group of the preset, over the raster's
// left half.
GainReductionInstrument* addMeter(int channels)
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{ClassName}, QStringLiteral("multi")});
    group->setChannelCount(channels);
    auto* meter = new GainReductionInstrument(group);
    meter->setRasterX0(0);
    meter->setRasterY0(0);
    meter->setRasterWidth(g_rasterXCount / 2);
    meter->setRasterHeight(g_rasterYCount);
    meter->setVisible(true);
    group->addInstrument(meter);
    return meter;
}

// A console listening on the loopback address at a port the system chose, closed when
// the object goes.
class LoopbackConsole
{
public:
    LoopbackConsole()
        : descriptor(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(descriptor, 4) != 0
            || ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
    }
    ~LoopbackConsole()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    LoopbackConsole(const LoopbackConsole&) = delete;
    LoopbackConsole& operator=(const LoopbackConsole&) = delete;

    // 0 when the console could not listen.
    int getPort() const { return port; }
    // Whether a connection waits, or arrives within the time.
    bool isCalled(int waitMs) const
    {
        pollfd waiting{descriptor, POLLIN, 0};
        return ::poll(&waiting, 1, waitMs) > 0;
    }

private:
    int descriptor;
    int port = 0;
};

// The console settings for the lifetime of the object.
class ConsoleScope
{
public:
    ConsoleScope(const QString& address, int port)
        : address(g_globalConfig->getStuderIpaddr())
        , port(g_globalConfig->getStuderPort())
    {
        set(address, port);
    }
    ~ConsoleScope() { set(address, port); }
    ConsoleScope(const ConsoleScope&) = delete;
    ConsoleScope& operator=(const ConsoleScope&) = delete;

private:
    static void set(const QString& address, int port)
    {
        g_globalConfig->getStuderIpaddrAttribute()->setValue(address);
        g_globalConfig->getStuderPortAttribute()->setValue(port);
    }

    QString address;
    int port;
};

// The gain-reduction meter on the instrument screen: the console set-up at every
// rebuild, the close at every teardown, no network from this system's client, and
// tick lines that stop at the instrument bar.
class TestGainReductionScreen : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { g_configManager.deleteInstrumentGroups(); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void everyRebuildClosesThenSetsUp();
    void consoleHearsNothingFromThisSystem();
    void tickLinesStopAtTheInstrumentBar();
};

// Each rebuild closes the connection before the views go, then streams, connects and
// subscribes the three bars; the last teardown closes once more.
void TestGainReductionScreen::everyRebuildClosesThenSetsUp()
{
    ScriptedEmberClient client;
    {
        Screen screen(800, 480);
        const ConsoleScope settings(QStringLiteral("192.168.7.9"), 7600);
        addMeter(3);
        for (int rebuild = 0; rebuild < 3; ++rebuild)
            screen.app->initInstrumentView(false, false, false);
        screen.frames(3);
        const QStringList one{"asyncClose", "setStream 1", "asyncConnect 192.168.7.9 7600", "asyncSubscribeGrm 1",
                              "asyncSubscribeGrm 2", "asyncSubscribeGrm 3"};
        QCOMPARE(client.calls(), one + one + one);
        client.clearCalls();
    }
    QCOMPARE(client.calls(), QStringList{"asyncClose"});
}

// A console listening on the loopback address at the configured port: ten rebuilds and
// 300 frames with this system's client reach it never.
void TestGainReductionScreen::consoleHearsNothingFromThisSystem()
{
    const LoopbackConsole console;
    QVERIFY(console.getPort() > 0);
    {
        Screen screen(800, 480);
        const ConsoleScope settings(QStringLiteral("127.0.0.1"), console.getPort());
        addMeter(5);
        for (int rebuild = 0; rebuild < 10; ++rebuild) {
            screen.app->initInstrumentView(false, false, false);
            screen.frames(30);
        }
    }
    QVERIFY(!console.isCalled(1000));
    // The probe hears a call that does come.
    const int caller = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(console.getPort()));
    QCOMPARE(::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QVERIFY(console.isCalled(1000));
    ::close(caller);
}

// A view reaching under the visible instrument bar draws no tick line from the bar's top
// edge down, and its lines above it.
void TestGainReductionScreen::tickLinesStopAtTheInstrumentBar()
{
    Screen screen(800, 480);
    // The screen's set-up loads the scales of its empty work folder.
    g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    GainReductionInstrument* meter = addMeter(2);
    screen.app->barsPossible = true;
    screen.app->initInstrumentView(false, false, false);
    screen.frames(2);
    Controlbar* bar = screen.app->getInstrumentControlbar();
    QVERIFY(bar && bar->isVisible());
    const int line = bar->getY0();
    // The screen's root widget owns the view.
    auto* view = static_cast<GainReductionView*>(meter->createView(400, line - 200, 300, 300));
    QCOMPARE(int(view->getChannelBarViews().size()), 2);
    BarView* barView = view->getChannelBarViews().front()->getBarView(0);
    QVERIFY(barView->getY0() < line && barView->getY0() + barView->getHeight() > line);
    std::fill_n(g_fb, size_t(g_physical_screen_x_res) * g_physical_screen_y_res, 0xff000000u);
    view->paintStaticForeground();
    auto greyRows = [&](int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y) {
            for (int x = barView->getX0(); x < barView->getX0() + barView->getWidth(); ++x) {
                if (g_fb[size_t(y) * size_t(g_physical_screen_x_res) + size_t(x)] == 0xff808080u) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    QVERIFY(greyRows(barView->getY0(), line) > 5);
    QCOMPARE(greyRows(line, std::min(barView->getY0() + barView->getHeight(), g_physical_screen_y_res)), 0);
}

} // namespace GainReductionScreenTest

using GainReductionScreenTest::TestGainReductionScreen;
QUILLON_TEST(TestGainReductionScreen)
#include "tst_gainreductionscreen.moc"
