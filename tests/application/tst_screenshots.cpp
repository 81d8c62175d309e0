#include "screenfixture.h"
#include "testregistry.h"

#include "dsp/ppmdsp.h"
#include "dsp/ppmdspsimulation.h"
#include "view/fakescreenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <atomic>
#include <thread>

namespace ScreenshotsTest {

using namespace ScreenTest;

namespace {

const QString IconFolder = QStringLiteral("../icons");

// The pictures written are looked for in a folder that held none before.
bool withoutIconFolder(const Screen& screen)
{
    return QDir(screen.folder.path() + QStringLiteral("/fs/icons")).removeRecursively();
}

// Names the preset and writes its file, so that it has a load name and a preview.
void savePresetAs(const QString& name)
{
    g_configManager.createNewPresetName();
    g_configManager.setPresetName(name);
    QVERIFY(g_configManager.save());
}

// The frame-buffer widget in a window of its own; its first paints come with it.
void showOverlay()
{
    g_FrameBufferOverlay->show();
    QVERIFY(QTest::qWaitForWindowExposed(g_FrameBufferOverlay));
}

// One paint of the frame-buffer widget, as the host's window gives it.
void paintOverlay()
{
    g_FrameBufferOverlay->repaint();
}

// The screen built from the preset, drawn completely, in its window.
void showScreen(Screen& screen)
{
    screen.app->initInstrumentView(false, false, false);
    screen.frames(3);
    showOverlay();
}

// The wide screen of the meters and the clock, saved under the name.
void showPreset(Screen& screen, const QString& name)
{
    buildMetersAndClock(false);
    savePresetAs(name);
    showScreen(screen);
}

QString artifact(const QString& name)
{
    const QString folder = TestSupport::buildPath("test-artifacts/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

QSize physicalSize()
{
    return QSize(g_physical_screen_x_res, g_physical_screen_y_res);
}

} // namespace

// Screenshot requests served by the frame-buffer widget's paints: the preview of the
// current preset, one picture per instrument view, the screen as it is.
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cleanupTestCase();
    void previewWrittenOnSecondPaint_data();
    void previewWrittenOnSecondPaint();
    void perInstrumentPicturePerView_data();
    void perInstrumentPicturePerView();
    void perInstrumentWithoutViewsWritesNothing();
    void asIsWritesScreenshotInWorkingFolder();
    void requestPendsWhileNothingPaints();
    void newRequestReplacesPendingOne();
    void levelsReadRequestFromAnyThread();
};

void TestScreenshots::cleanup()
{
    UnRegisterScreenshot();
    setGlobalSetting(QStringLiteral("InfoInstrumentEnabled"), QStringLiteral("1"));
}

void TestScreenshots::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestScreenshots::previewWrittenOnSecondPaint_data()
{
    addOrientationRows();
}

void TestScreenshots::previewWrittenOnSecondPaint()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    Screen screen(width, height, tall);
    buildMetersAndClock(tall);
    savePresetAs(QStringLiteral("SHOT"));
    showScreen(screen);
    const QString preview = QDir(g_configManager.getPresetPath(ForcePresetPathCurrent)).absolutePath() + "/SHOT.XML.png";
    QCOMPARE(getAbsolutePreviewFileNameOfCurrentPreset(), preview);

    RegisterScreenshot(false, false);
    paintOverlay();
    QVERIFY(!QFile::exists(preview));
    QVERIFY(g_pFakeScreenshot && g_pFakeScreenshot->isRendered());
    paintOverlay();
    QVERIFY(!g_pFakeScreenshot);
    const QImage picture(preview);
    QCOMPARE(picture.size(), physicalSize());
    QVERIFY(picture.save(artifact(QStringLiteral("preview-") + QTest::currentDataTag())));
    // The views are drawn: the picture is not the plain background.
    QVERIFY(picture.pixel(width / 4, height / 4) != picture.pixel(width - 1, height - 1));
}

void TestScreenshots::perInstrumentPicturePerView_data()
{
    addOrientationRows();
}

void TestScreenshots::perInstrumentPicturePerView()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tall);
    Screen screen(width, height, tall);
    QVERIFY(withoutIconFolder(screen));
    buildMetersAndClock(tall);
    showScreen(screen);
    RegisterScreenshot(true, false);
    paintOverlay();
    paintOverlay();
    QVERIFY(!g_pFakeScreenshot);

    QStringList written = QDir(IconFolder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, (QStringList{"Clock.png", "MeterA.png", "MeterB.png"}));
    for (int i = 0; i < g_mainWidget->getChildCount(); ++i) {
        auto* view = dynamic_cast<InstrumentView*>(g_mainWidget->getChild(i));
        if (!view)
            continue;
        const QString name = view->getInstrument()->className();
        const QImage picture(IconFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
        QCOMPARE(picture.size(), QSize(view->getWidth(), view->getHeight()));
        QVERIFY(picture.save(artifact(name + QLatin1Char('-') + QTest::currentDataTag())));
    }
}

// Without the info element, which is a view of its own.
void TestScreenshots::perInstrumentWithoutViewsWritesNothing()
{
    Screen screen(800, 480);
    QVERIFY(withoutIconFolder(screen));
    setGlobalSetting(QStringLiteral("InfoInstrumentEnabled"), QStringLiteral("0"));
    showScreen(screen);
    RegisterScreenshot(true, false);
    paintOverlay();
    paintOverlay();
    QVERIFY(!g_pFakeScreenshot);
    QVERIFY(!QFileInfo::exists(IconFolder));
    QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
}

void TestScreenshots::asIsWritesScreenshotInWorkingFolder()
{
    Screen screen(800, 480);
    showPreset(screen, QStringLiteral("LIVE"));
    RegisterScreenshot(false, true);
    paintOverlay();
    paintOverlay();
    QVERIFY(!g_pFakeScreenshot);
    QCOMPARE(QImage(QDir::currentPath() + QStringLiteral("/Screenshot.png")).size(), physicalSize());
    QVERIFY(!QFile::exists(getAbsolutePreviewFileNameOfCurrentPreset()));
}

// Without an instrument screen or a menu the widget paints nothing, so the request
// waits for the paints that follow the rebuild.
void TestScreenshots::requestPendsWhileNothingPaints()
{
    Screen screen(800, 480);
    buildMetersAndClock(false);
    savePresetAs(QStringLiteral("LATER"));
    screen.app->removeWidgets();
    showOverlay();
    RegisterScreenshot(false, false);
    for (int i = 0; i < 3; ++i)
        paintOverlay();
    QVERIFY(g_pFakeScreenshot && !g_pFakeScreenshot->isRendered());

    screen.app->initInstrumentView(false, false, false);
    screen.frames(3);
    paintOverlay();
    paintOverlay();
    QVERIFY(!g_pFakeScreenshot);
    QVERIFY(QFile::exists(getAbsolutePreviewFileNameOfCurrentPreset()));
}

// The earlier request is deleted unserved (the leak check sees it go).
void TestScreenshots::newRequestReplacesPendingOne()
{
    Screen screen(800, 480);
    showPreset(screen, QStringLiteral("TWICE"));
    RegisterScreenshot(false, false);
    QVERIFY(isPreviewScreenshotPending());
    paintOverlay();
    RegisterScreenshot(false, true);
    QVERIFY(isScreenshotPending());
    QVERIFY(!isPreviewScreenshotPending());
    QVERIFY(!g_pFakeScreenshot->isRendered());
    paintOverlay();
    paintOverlay();
    QVERIFY(!isScreenshotPending());
    QVERIFY(QFile::exists(QDir::currentPath() + QStringLiteral("/Screenshot.png")));
    QVERIFY(!QFile::exists(getAbsolutePreviewFileNameOfCurrentPreset()));
}

// The level simulation reads the request wherever its words are fetched, here on a
// thread of its own, while the GUI thread makes, replaces and serves requests; the
// thread sanitizer reports any access outside the request's lock.
void TestScreenshots::levelsReadRequestFromAnyThread()
{
    Screen screen(800, 480);
    showPreset(screen, QStringLiteral("RACE"));
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::thread reader([&stop, &reads] {
        PpmDspSimulation levels;
        while (!stop) {
            levels.getData(PpmRxBal, 1);
            ++reads;
        }
    });
    for (int i = 0; i < 50; ++i) {
        RegisterScreenshot(false, i % 2 == 0);
        RegisterScreenshot(false, false);
        paintOverlay();
        paintOverlay();
    }
    QTRY_VERIFY(reads > 0);
    stop = true;
    reader.join();
    QVERIFY(!isScreenshotPending());
}

QUILLON_TEST(TestScreenshots)

} // namespace ScreenshotsTest

#include "tst_screenshots.moc"
