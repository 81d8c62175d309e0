#include "frametimerwatch.h"
#include "runningclient.h"
#include "testregistry.h"

#include "client/presetlocker.h"
#include "dsp/dspcontroller.h"
#include "instrumentview/instrumentview.h"
#include "viewinstrument.h"
#include "view/sm502.h"
#include "view/virtualfb.h"
#include "view/widget.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace DisplayOperationsTest {

using namespace NSInstruments;

namespace {

QByteArray globalSettingsText()
{
    return TestSupport::readFile(g_globalConfig->getGlobalConfigFile());
}

// Paints whole frames until each of the three buffers holds one, and keeps the shown one.
QImage paintedScreen(RunningClient& running)
{
    for (int frame = 0; frame < 3; ++frame) {
        running.screen()->repaintAll();
        running.screen()->onIdle();
    }
    const QImage* shown = g_FrameBufferOverlay ? g_FrameBufferOverlay->shownImage() : nullptr;
    return shown ? shown->copy() : QImage();
}

void saveArtifact(const QImage& image, const QString& name)
{
    const QString folder = TestSupport::buildPath("test-artifacts/rotation");
    QDir().mkpath(folder);
    QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// A view that reads its instrument in every frame's dynamic pass and fills its place.
class ReadingView : public InstrumentView
{
public:
    using InstrumentView::InstrumentView;
    void paintDynamic() override
    {
        widthSeen = getInstrument()->getRasterWidth();
        fillRect(getScreenX0(), getScreenY0(), getWidth(), getHeight(), 0xff3080c0u);
    }
    int widthSeen = 0;
};

// On the cells 8 x 9 from the top left, which both orientations have.
class ReadInstrument : public ViewInstrument
{
public:
    explicit ReadInstrument(InstrumentGroup* group)
        : ViewInstrument(QStringLiteral("TimecodeReaderInstrument"), group, 0, 0, 8, 9)
    {
    }
    InstrumentView* createView(int x, int y, int width, int height) override
    {
        return new ReadingView(x, y, width, height, this);
    }
};

void addReadInstrument(RunningClient& running)
{
    {
        const PresetLocker locker;
        InstrumentGroup* status = groupNamed(QStringLiteral("STATUS"));
        status->addInstrument(new ReadInstrument(status));
    }
    running.screen()->initInstrumentView(false, false, true);
}

std::vector<double> pixelArray(CInstrumentsClient& client, bool horizontal)
{
    double* array = nullptr;
    int count = -1;
    client.GetRasterPixelArray(&array, &count, horizontal);
    std::vector<double> values;
    if (array)
        values.assign(array, array + count);
    client.FreeRasterPixelArray(&array);
    return values;
}

} // namespace

// The screen and display operations of the plug-in object: rotation, input, and where
// and how the frame-buffer view draws.
class TestDisplayOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rotationTurnsRasterView_data();
    void rotationTurnsRasterView();
    void framesBeforeRotationPaintNothingOld();
    void rotationWithoutPreparation();
    void nothingTurnsWithoutApplication();
    void rasterPixelArrayInHostPixels_data();
    void rasterPixelArrayInHostPixels();
    void rasterPixelArrayEdges();
    void notifyForwardsInput();
    void displayOperationsReachView_data();
    void displayOperationsReachView();
};

void TestDisplayOperations::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestDisplayOperations::rotationTurnsRasterView_data()
{
    QTest::addColumn<int>("prepares");
    QTest::newRow("one preparation") << 1;
    QTest::newRow("two preparations in a row") << 2;
}

// Vertical and back: settings, screen format, raster, overlay, preset folder and timer.
void TestDisplayOperations::rotationTurnsRasterView()
{
    QFETCH(int, prepares);
    RunningClient running(0);
    QVERIFY(running.isRunning());
    PresetFolders::install(running.root(), false, QStringLiteral("meter_vertical.xml"), QStringLiteral("EDIT"));
    const QStringList horizontalGroups = groupNames();

    struct Turn
    {
        bool horizontal;
        int format;
        QSize screen;
        int columns;
        QString folder;
        QStringList groups;
        QByteArray setting;
    };
    const Turn turns[] = {
        {false, 6, QSize(272, 480), 18, QStringLiteral("/ov5v/"), {"MAIN", "STATUS"}, "<rotation>1</rotation>"},
        {true, 5, QSize(480, 272), 32, QStringLiteral("/ov5h/"), horizontalGroups, "<rotation>0</rotation>"},
    };
    for (const Turn& turn : turns) {
        for (int i = 0; i < prepares; ++i)
            QVERIFY(running.client.PrepareScreenRotation(turn.horizontal));
        QVERIFY(globalSettingsText().contains(turn.setting));
        QCOMPARE(g_iHardwareConfiguration, turn.format);
        QCOMPARE(g_virtual_screen_rotate, turn.horizontal ? 0 : 1);
        QCOMPARE(QSize(g_graphics_width, g_graphics_height), turn.screen);
        QCOMPARE(g_rasterXCount, turn.columns);
        QCOMPARE(g_rasterYCount, 50 - turn.columns);

        QVERIFY(running.client.ScreenRotation(turn.horizontal));
        QVERIFY(g_FrameBufferOverlay);
        QCOMPARE(g_FrameBufferOverlay->size(), turn.screen);
        QCOMPARE(g_FrameBufferOverlay->parentWidget(), running.screen());
        QCOMPARE(running.screen()->size(), turn.screen);
        QVERIFY(GetCurrentPresetName(true).contains(turn.folder));
        QCOMPARE(groupNames(), turn.groups);
        QVERIFY(g_mainWidget);
        {
            FrameTimerWatch frames;
            QTRY_VERIFY_WITH_TIMEOUT(frames.timerCount() == 1 && frames.fewestTicks() >= 3, 10000);
        }
        // The probe shows where the rotated raster puts its cells.
        addReadInstrument(running);
        const QImage screen = paintedScreen(running);
        QCOMPARE(screen.size(), turn.screen);
        saveArtifact(screen, QStringLiteral("%1-%2").arg(turn.horizontal ? "horizontal" : "vertical").arg(prepares));
    }
}

// The frames and update-thread cycles between the two calls find nothing of the old
// preset: no views, no DSP links, no groups. A view that reads its instrument in every
// frame would read a deleted one otherwise.
void TestDisplayOperations::framesBeforeRotationPaintNothingOld()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    addReadInstrument(running);
    QVERIFY(g_mainWidget);
    QVERIFY(g_dspController.getCurrentPpmDsp());
    QVERIFY(running.client.PrepareScreenRotation(false));
    QCOMPARE(g_mainWidget, nullptr);
    QCOMPARE(g_dspController.getCurrentPpmDsp(), nullptr);
    QVERIFY(g_dspController.getDspInputChannels().empty());
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
    for (int frame = 0; frame < 5; ++frame) {
        running.screen()->repaintAll();
        running.screen()->onIdle();
    }
    QTest::qWait(100);
    QVERIFY(running.client.ScreenRotation(false));
    QVERIFY(g_mainWidget);
}

// Without a preparation the screen stays as it is: nothing is rebuilt or reloaded.
void TestDisplayOperations::rotationWithoutPreparation()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    VirtualFb* overlay = g_FrameBufferOverlay;
    Widget* root = g_mainWidget;
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    QVERIFY(running.client.ScreenRotation(false));
    QCOMPARE(g_FrameBufferOverlay, overlay);
    QCOMPARE(g_mainWidget, root);
    QCOMPARE(g_configManager.getInstrumentGroups(), groups);
}

// Once the host deleted its widget there is no application to turn: the settings, the
// screen format and the preset stay, and there is no raster to tell.
void TestDisplayOperations::nothingTurnsWithoutApplication()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    const QByteArray settings = globalSettingsText();
    const QStringList groups = groupNames();
    delete running.widgets[0].findChild<Instruments*>();
    QCOMPARE(running.client.GetWidget(), nullptr);
    QVERIFY(running.client.PrepareScreenRotation(false));
    QVERIFY(running.client.ScreenRotation(false));
    QCOMPARE(globalSettingsText(), settings);
    QCOMPARE(g_iHardwareConfiguration, 5);
    QCOMPARE(groupNames(), groups);
    QVERIFY(!running.client.notify(nullptr, nullptr));
    double* array = nullptr;
    int count = -1;
    running.client.GetRasterPixelArray(&array, &count, true);
    QCOMPARE(array, nullptr);
    QCOMPARE(count, -1);
}

void TestDisplayOperations::rasterPixelArrayInHostPixels_data()
{
    QTest::addColumn<QSize>("hostSize");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("divisor");
    QTest::newRow("columns, host half as wide") << QSize(240, 272) << true << 2.0;
    QTest::newRow("rows, host as high") << QSize(240, 272) << false << 1.0;
    QTest::newRow("rows, host twice as high") << QSize(480, 544) << false << 0.5;
}

// The frame buffer is 480 x 272; the sizes come in the host widget's pixels.
void TestDisplayOperations::rasterPixelArrayInHostPixels()
{
    QFETCH(QSize, hostSize);
    QFETCH(bool, horizontal);
    QFETCH(double, divisor);
    RunningClient running(0);
    QVERIFY(running.isRunning());
    running.widgets[0].resize(hostSize);
    const int count = horizontal ? g_rasterXCount : g_rasterYCount;
    const int* source = horizontal ? g_rasterPixelWidth : g_rasterPixelHeight;
    std::vector<double> expected;
    for (int i = 0; i < count; ++i)
        expected.push_back(source[i] / divisor);
    QCOMPARE(int(expected.size()), horizontal ? 32 : 18);
    QVERIFY(expected.front() > 0.0);
    QCOMPARE(pixelArray(running.client, horizontal), expected);
    QCOMPARE(g_FrameBufferOverlay->getDestinationSize(), hostSize);
}

// Count 0 leaves the array pointer, null pointers change nothing, and freeing leaves
// the caller's pointer as it was.
void TestDisplayOperations::rasterPixelArrayEdges()
{
    RunningClient running(0);
    QVERIFY(running.isRunning());
    double marker = 0.0;
    double* array = &marker;
    int count = -1;
    const int columns = g_rasterXCount;
    g_rasterXCount = 0;
    running.client.GetRasterPixelArray(&array, &count, true);
    g_rasterXCount = columns;
    QCOMPARE(count, 0);
    QCOMPARE(array, &marker);

    count = -1;
    running.client.GetRasterPixelArray(nullptr, &count, true);
    QCOMPARE(count, -1);
    running.client.GetRasterPixelArray(&array, nullptr, false);
    QCOMPARE(array, &marker);

    array = nullptr;
    running.client.GetRasterPixelArray(&array, &count, false);
    QVERIFY(array);
    double* const handed = array;
    running.client.FreeRasterPixelArray(&array);
    QCOMPARE(array, handed);
    running.client.FreeRasterPixelArray(nullptr);
}

// Before the start nothing is forwarded; afterwards a mouse move reaches the
// application, which shows the cursor again.
void TestDisplayOperations::notifyForwardsInput()
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    {
        CInstrumentsClient client;
        QVERIFY(!client.notify(nullptr, &move));
    }
    RunningClient running(0);
    QVERIFY(running.isRunning());
    for (int frame = 0; frame < 3; ++frame)
        running.screen()->onIdle();
    QVERIFY(running.screen()->getCursorCounter() < 120);
    QVERIFY(!running.client.notify(&running.widgets[0], &move));
    QCOMPARE(running.screen()->getCursorCounter(), 120);
}

void TestDisplayOperations::displayOperationsReachView_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("stretched");
    QTest::newRow("scaled") << int(StretchScaled) << QPoint(20, 10);
    QTest::newRow("from the left") << int(StretchLeft) << QPoint(10, 10);
    QTest::newRow("from the right") << int(StretchRight) << QPoint(250, 10);
    QTest::newRow("no such mode keeps the last") << 7 << QPoint(250, 10);
}

// The frame buffer of 480 x 272 drawn into a host widget of 240 x 272.
void TestDisplayOperations::displayOperationsReachView()
{
    QFETCH(int, mode);
    QFETCH(QPoint, stretched);
    RunningClient running(0);
    QVERIFY(running.isRunning());
    QWidget other;
    running.client.ChangeParentWidget(&other);
    QCOMPARE(g_FrameBufferOverlay->parentWidget(), &other);
    QVERIFY(!g_FrameBufferOverlay->isHidden());
    running.client.ChangeParentWidget(nullptr);
    QCOMPARE(g_FrameBufferOverlay->parentWidget(), &other);

    running.client.ChangeDestinationWidgetSize(240, 272);
    running.client.ChangeDestinationWidgetSize(-1, 50);
    QCOMPARE(g_FrameBufferOverlay->getDestinationSize(), QSize(240, 272));
    running.client.SetStretchProperty(StretchRight);
    running.client.SetStretchProperty(enStretchMode(mode));
    QCOMPARE(ConvertToStretchedCoordinates(QPoint(10, 10)), stretched);
    // The view goes back before the widget that holds it now is deleted.
    running.client.ChangeParentWidget(running.screen());
}

QUILLON_TEST(TestDisplayOperations)

} // namespace DisplayOperationsTest

#include "tst_displayoperations.moc"
