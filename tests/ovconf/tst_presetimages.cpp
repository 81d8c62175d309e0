/*
 * Composes preset covers with SetAllOverlays() and checks them by sampling single pixels and
 * searching for white text. Fake plug-ins replace the real ones: the menu view returns the preset
 * list and quick information that a test sets, and the raster view records the calls it gets. A
 * typical test writes a preview image, and perhaps logos, under m_working, sets the answers, runs
 * SetAllOverlays() and reads the cover back from disk. init() has to load the fakes before any
 * answer can be set, and each test gets a new home, bundle and working folder.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/helperfunctions.h"
#include "ovconf/interface/covhost.h"
#include "ovconf/mainovconfwindow.h"
#include "ovconf/ovconfapp.h"

#include <QPainter>
#include <QTest>
#include <QTransform>

#include <memory>

namespace {

// The preview's grey lies far from white text and from both logo colours, so one pixel is enough
// to tell which layer is on top.
const QColor s_previewColour(60, 60, 60);
const QColor s_presetLogoColour(220, 0, 0);
const QColor s_folderLogoColour(0, 200, 0);
const QSize s_logoSize(50, 30);

// Compares channel by channel and ignores alpha; the tolerance of 4 allows for rounding when
// layers are blended.
bool isNear(QRgb pixel, const QColor& expected, int tolerance = 4)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
        && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// The leftmost and rightmost columns holding white pixels within a rectangle.
QPair<int, int> whiteColumns(const QImage& image, const QRect& rows)
{
    // These start values are what comes back if nothing is white: {image width, -1}. Callers can
    // test second against -1, or see second smaller than first.
    int left = image.width();
    int right = -1;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            if (isWhite(image.pixel(x, y))) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

// Missing folders of the path are created as well; one test uses this to put a folder where a
// cover belongs.
bool saveFilled(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "PNG");
}

void saveArtifact(const QImage& image, const char* test, const QString& name)
{
    const QString folder = OvConfTest::builtFile("test-artifacts/ovconf/") + QLatin1String(test);
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Preset cover images and the logo lookups, against the fake plug-ins.
class TestPresetImages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void coverLayout_data();
    void coverLayout();
    void longNamesShrinkToFit();
    void missingPreviewTakesAScreenshotFirst();
    void missingPreviewOfTheOtherOrientationIsNotDrawn();
    void badPreviewsAreSkippedOrDrawn_data();
    void badPreviewsAreSkippedOrDrawn();
    void existingCoverIsReplaced();
    void failedSaveKeepsTheOldCover();
    void coverBlockedByAFolderIsReportedAndTheNextWritten();
    void logoPathsAndOrientation();

private:
    // The orientation is carried by the folder, ov5h or ov5v. No .XML file is ever written here;
    // its name alone leads to the others: P-01.XML has the preview P-01.XML.png and, with the last
    // four characters cut off, the cover P-01.png.
    QString presetFile(const QString& name, bool horizontal) const
    {
        return m_working + (horizontal ? QStringLiteral("/ov5h/preset/") : QStringLiteral("/ov5v/preset/")) + name
            + QStringLiteral(".XML");
    }
    QVariantMap presetRecord(const QString& base, bool horizontal, const QString& name = QStringLiteral("Studio")) const
    {
        const QString file = presetFile(base, horizontal);
        return {{"name", name}, {"presetFileName", file}, {"presetPreviewFileName", file + ".png"},
                {"horizontal", horizontal}};
    }
    void listPresets(const QVariantList& records)
    {
        m_menuView->setAnswers("QueryPresetList", {QVariantMap{{"records", records}}});
    }
    void answerQuickInfo(const QString& loudnessType, bool loudnessLogo)
    {
        m_menuView->setAnswers("QueryPresetQuickInfo",
                               {QVariantMap{{"domainName", "AES 1"}, {"red", 0}, {"green", 0}, {"blue", 255},
                                            {"alpha", 255}, {"loudnessType", loudnessType},
                                            {"loudnessLogo", loudnessLogo}}});
    }
    // The saved cover turned back into its unrotated orientation.
    static QImage unrotatedCover(const QString& file, bool horizontal)
    {
        // Vertical covers are stored turned by 90 degrees, as 480 x 272; turning one back gives
        // 272 x 480, so that the checks can use upright coordinates.
        const QImage cover(file);
        return horizontal ? cover : cover.transformed(QTransform().rotate(-90));
    }

    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<OvConfTest::TemporaryHome> m_home;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_working;
    QWidget m_hostWidgets[2];
    FakeInstrumentsControl* m_rasterView = nullptr;
    FakeInstrumentsControl* m_menuView = nullptr;
};

void TestPresetImages::init()
{
    // Home and settings come before the bundle and the plug-ins, so whatever these read at start
    // belongs to the test and not to the user.
    m_home = std::make_unique<OvConfTest::TemporaryHome>();
    m_home->newSettings();
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid() && m_bundle->addFakePlugins());
    QVERIFY(OvConfTest::loadFakePlugins(m_hostWidgets));
    m_rasterView = OvConfTest::fakeInSlot(0);
    m_menuView = OvConfTest::fakeInSlot(1);
    QVERIFY(m_rasterView && m_menuView);
    m_dir = std::make_unique<QTemporaryDir>();
    m_working = m_dir->path() + QStringLiteral("/QOR-TMP");
    QVERIFY(QDir().mkpath(m_working + "/ov5h/preset") && QDir().mkpath(m_working + "/ov5v/preset"));
    g_App->setTempConfigPath(m_working);
}

void TestPresetImages::cleanup()
{
    // The plug-ins go first, while the home, bundle and working folder they were started with
    // still exist.
    OvConfTest::emptyPluginSlots();
    g_App->setTempConfigPath(QString());
    m_dir.reset();
    m_bundle.reset();
    m_home.reset();
}

// Orientation, which logos exist, the standard and whether it is a predefined one.
void TestPresetImages::coverLayout_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("presetLogo");
    QTest::addColumn<bool>("folderLogo");
    QTest::addColumn<bool>("standardLogo");
    QTest::addColumn<QColor>("logoColour");

    // Both logos exist in this row, so the expected colour also shows that the preset's own logo
    // beats the folder's.
    QTest::newRow("horizontal, preset logo") << true << true << true << true << s_presetLogoColour;
    QTest::newRow("vertical, preset logo") << false << true << true << true << s_presetLogoColour;
    QTest::newRow("folder logo") << true << false << true << true << s_folderLogoColour;
    // Without a logo the expected colour is that of the preview, which lets the same pixel checks
    // prove that nothing was drawn there.
    QTest::newRow("no logo, custom standard") << true << false << false << false << s_previewColour;
    QTest::newRow("vertical, no logo, custom") << false << false << false << false << s_previewColour;
}

void TestPresetImages::coverLayout()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, presetLogo);
    QFETCH(bool, folderLogo);
    QFETCH(bool, standardLogo);
    QFETCH(QColor, logoColour);

    const QSize screen = horizontal ? QSize(480, 272) : QSize(272, 480);
    const QString preset = presetFile("P-01", horizontal);
    QVERIFY(saveFilled(preset + ".png", screen, s_previewColour));
    if (presetLogo)
        QVERIFY(saveFilled(GetLogoFileForPreset(preset), s_logoSize, s_presetLogoColour));
    if (folderLogo)
        QVERIFY(saveFilled(GetLogoFileForConfiguration(m_working), s_logoSize, s_folderLogoColour));
    listPresets({presetRecord("P-01", horizontal)});
    answerQuickInfo(standardLogo ? "EBU" : "Custom", standardLogo);

    QVERIFY(SetAllOverlays(m_working));
    const QString coverFile = preset.chopped(4) + ".png";
    const QImage stored(coverFile);
    QVERIFY(stored.width() > stored.height());
    const QImage cover = unrotatedCover(coverFile, horizontal);
    QCOMPARE(cover.size(), screen);
    saveArtifact(cover, "coverLayout", QTest::currentDataTag());

    const int nameTop = horizontal ? 45 : 110;
    const int barTop = horizontal ? 20 : 85;
    const int width = screen.width();
    const int height = screen.height();
    // The bar: blue at alpha 180 over the preview, domain text left, standard text right.
    const QColor bar(qRound(60 * 75 / 255.0), qRound(60 * 75 / 255.0), qRound(255 * 180 / 255.0 + 60 * 75 / 255.0));
    // Worked out, the bar is about (18, 18, 198): the grey adds 60 * 75 / 255 = 17.6 to each
    // channel and the blue adds 180. The bar is 20 high, so the rows 2 above and 21 below its top
    // must show the bare preview.
    QVERIFY(isNear(cover.pixel(10, barTop + 2), bar));
    QVERIFY(isNear(cover.pixel(10, barTop - 2), s_previewColour));
    QVERIFY(isNear(cover.pixel(10, barTop + 21), s_previewColour));
    const QPair<int, int> domain = whiteColumns(cover, QRect(0, barTop, width / 2, 20));
    QVERIFY(domain.first > 0 && domain.second < width / 2);
    const QPair<int, int> standard = whiteColumns(cover, QRect(width / 2, barTop, width / 2, 20));
    QVERIFY(standard.first >= width / 2 - 1 && standard.second < width);
    // The name band, 38 high.
    const QPair<int, int> name = whiteColumns(cover, QRect(0, nameTop, width, 38));
    QVERIFY(name.second > name.first);
    // A second value of -1 means no white at all, so the name must not spill into the 20 rows that
    // start just below its band.
    QCOMPARE(whiteColumns(cover, QRect(0, nameTop + 40, width, 20)).second, -1);
    // The preset logo flush right, 10 above the bottom.
    QVERIFY(isNear(cover.pixel(width - s_logoSize.width() + 2, height - 10 - 2), logoColour));
    QVERIFY(isNear(cover.pixel(width - s_logoSize.width() + 2, height - 10 - s_logoSize.height() + 1), logoColour));
    QVERIFY(isNear(cover.pixel(width - s_logoSize.width() - 3, height - 20), s_previewColour));
    QVERIFY(isNear(cover.pixel(width - s_logoSize.width() + 2, height - 10 - s_logoSize.height() - 3), s_previewColour));
    // The standard's logo at x 10, 10 above the bottom, only for a predefined standard.
    const QImage standardImage(defaultPath + "Res/EBU.png");
    // The probe below is half the file's width from the logo's left edge, which holds only while
    // the picture is drawn at its own size; hence the limit of 100.
    QVERIFY(!standardImage.isNull() && standardImage.width() <= 100);
    const QPoint inLogo(10 + standardImage.width() / 2, height - 10 - 3);
    QCOMPARE(isNear(cover.pixel(inLogo), s_previewColour), !standardLogo);
    QVERIFY(isNear(cover.pixel(7, height - 10 - 3), s_previewColour));
}

void TestPresetImages::longNamesShrinkToFit()
{
    const QRect band(0, 45, 480, 38);
    QImage image(480, 272, QImage::Format_ARGB32_Premultiplied);
    // Black is filled in before each drawing so that no earlier text is measured. With nothing
    // white the result is -1 - 480 + 1 = -480, not 0.
    const auto drawnWidth = [&](const QString& text) {
        image.fill(Qt::black);
        addPresetTextToImage(image, text, band);
        const QPair<int, int> columns = whiteColumns(image, band);
        return columns.second - columns.first + 1;
    };
    const QString shortName = QStringLiteral("Studio");
    const QString longName = QStringLiteral("Evening News Loudness Control Main Studio A");
    const QString endless = longName.repeated(4);
    const int shortWidth = drawnWidth(shortName);
    saveArtifact(image, "longNamesShrinkToFit", "short");
    const int longWidth = drawnWidth(longName);
    saveArtifact(image, "longNamesShrinkToFit", "long");
    // Too long at 24, drawn at the largest size that fits: within the band, nearly filling it.
    QVERIFY(longWidth <= band.width());
    QVERIFY2(longWidth > band.width() * 85 / 100, qPrintable(QString::number(longWidth)));
    QVERIFY(shortWidth < longWidth);
    // Never fits: drawn at 9 across the whole band.
    const int endlessWidth = drawnWidth(endless);
    saveArtifact(image, "longNamesShrinkToFit", "endless");
    // 480 requires white in the first and in the last column, so the text runs into both edges of
    // the band.
    QCOMPARE(endlessWidth, band.width());
}

void TestPresetImages::missingPreviewTakesAScreenshotFirst()
{
    const QString missing = presetFile("P-01", true);
    const QString next = presetFile("P-02", true);
    QVERIFY(saveFilled(next + ".png", QSize(480, 272), s_previewColour));
    listPresets({presetRecord("P-01", true, "First"), presetRecord("P-02", true, "Second")});
    m_rasterView->clearCalls();

    // The fake raster view records the request but writes no picture, so the preview is still
    // missing afterwards. That preset is given up with this message, the next one gets its cover,
    // and the call as a whole still returns true.
    QTest::ignoreMessage(QtDebugMsg, "preview Image failed");
    QVERIFY(SetAllOverlays(m_working));
    QVERIFY(m_rasterView->calls().contains(QStringLiteral("MakeScreenShotFromPreset(%1)").arg(missing)));
    QVERIFY(g_App->isPreviewRepaintPending());
    QVERIFY(!QFileInfo::exists(missing.chopped(4) + ".png"));
    QVERIFY(QFileInfo::exists(next.chopped(4) + ".png"));
}

// Drawing a preset of the other orientation would turn the main window: such a preset
// without preview only loses its cover, and the window keeps its orientation.
void TestPresetImages::missingPreviewOfTheOtherOrientationIsNotDrawn()
{
    g_Settings->setHorizontalScreen(true);
    MainOvConfWindow window;
    g_App->setMainWindow(&window);
    g_App->setTempConfigPath(m_working);
    const QString upright = presetFile("P-01", false);
    const QString lying = presetFile("P-02", true);
    listPresets({presetRecord("P-01", false, "Upright"), presetRecord("P-02", true, "Lying")});
    m_rasterView->clearCalls();

    // One call covers one message, and both presets end without a preview: the upright one is not
    // drawn at all, the lying one is asked for but the fake writes nothing. A message that does
    // not come would fail the test.
    QTest::ignoreMessage(QtDebugMsg, "preview Image failed");
    QTest::ignoreMessage(QtDebugMsg, "preview Image failed");
    QVERIFY(SetAllOverlays(m_working));
    // The application must not keep the address of a window that dies at the end of this function.
    g_App->setMainWindow(nullptr);
    const QStringList screenshots = m_rasterView->calls().filter(QStringLiteral("MakeScreenShotFromPreset"));
    QCOMPARE(screenshots, QStringList{QStringLiteral("MakeScreenShotFromPreset(%1)").arg(lying)});
    QVERIFY(window.isHorizontal());
    QVERIFY(!QFileInfo::exists(upright.chopped(4) + ".png"));
}

void TestPresetImages::badPreviewsAreSkippedOrDrawn_data()
{
    QTest::addColumn<QByteArray>("previewBytes");
    QTest::addColumn<QSize>("coverSize");

    // An invalid size marks a row whose cover must not be written; for the valid 1 x 1 the test
    // saves a real picture and the bytes go unused.
    QTest::newRow("zero bytes") << QByteArray() << QSize();
    QTest::newRow("corrupt") << QByteArrayLiteral("\x89PNG\r\n\x1a\n garbage") << QSize();
    QTest::newRow("1 x 1") << QByteArray("one pixel") << QSize(1, 1);
}

void TestPresetImages::badPreviewsAreSkippedOrDrawn()
{
    QFETCH(QByteArray, previewBytes);
    QFETCH(QSize, coverSize);

    const QString preset = presetFile("P-01", true);
    if (coverSize.isValid())
        QVERIFY(saveFilled(preset + ".png", coverSize, s_previewColour));
    else
        QVERIFY(TestSupport::writeFile(preset + ".png", previewBytes));
    // The logo is larger than the 1 x 1 preview: set flush right it would start at x 1 - 50 = -49,
    // so drawing has to cope with positions outside the picture.
    QVERIFY(saveFilled(GetLogoFileForPreset(preset), s_logoSize, s_presetLogoColour));
    listPresets({presetRecord("P-01", true)});
    answerQuickInfo("EBU", true);

    QVERIFY(SetAllOverlays(m_working));
    const QImage cover(preset.chopped(4) + ".png");
    // An image that could not be read reports 0 x 0, unlike the invalid QSize() of the data rows,
    // which is -1 x -1.
    QCOMPARE(cover.size(), coverSize.isValid() ? coverSize : QSize(0, 0));
}

void TestPresetImages::existingCoverIsReplaced()
{
    const QString preset = presetFile("P-01", true);
    QVERIFY(saveFilled(preset + ".png", QSize(480, 272), s_previewColour));
    QVERIFY(saveFilled(preset.chopped(4) + ".png", QSize(10, 10), Qt::yellow));
    listPresets({presetRecord("P-01", true)});

    QVERIFY(SetAllOverlays(m_working));
    QCOMPARE(QImage(preset.chopped(4) + ".png").size(), QSize(480, 272));
}

void TestPresetImages::failedSaveKeepsTheOldCover()
{
    const QString preset = presetFile("P-01", true);
    const QString coverFile = preset.chopped(4) + ".png";
    QVERIFY(saveFilled(preset + ".png", QSize(480, 272), s_previewColour));
    QVERIFY(saveFilled(coverFile, QSize(10, 10), Qt::yellow));
    const QByteArray oldCover = TestSupport::readFile(coverFile);
    listPresets({presetRecord("P-01", true)});

    // Writing beyond a few bytes fails: the new cover cannot be saved.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("Can't write " + coverFile));
    // 64 bytes are too few for a PNG of 480 x 272, so the write breaks off part way. The old bytes
    // can survive that only if the new cover is not written straight over them.
    QVERIFY(TestSupport::runWithFileSizeLimitInProcess(64, [&] { return SetAllOverlays(m_working); }));
    QCOMPARE(TestSupport::readFile(coverFile), oldCover);
    // Just the preview and the old cover remain, so a failed save leaves no partial file behind.
    QCOMPARE(OvConfTest::treeEntries(m_working + "/ov5h/preset"), QStringList({"P-01.XML.png", "P-01.png"}));
}

void TestPresetImages::coverBlockedByAFolderIsReportedAndTheNextWritten()
{
    const QString preset = presetFile("P-01", true);
    const QString coverFile = preset.chopped(4) + ".png";
    QVERIFY(saveFilled(preset + ".png", QSize(480, 272), s_previewColour));
    // A folder in the cover's place cannot be replaced by a file, even by root.
    QVERIFY(saveFilled(coverFile + "/inside.png", QSize(10, 10), Qt::yellow));
    QVERIFY(saveFilled(presetFile("P-02", true) + ".png", QSize(480, 272), s_previewColour));
    listPresets({presetRecord("P-01", true), presetRecord("P-02", true)});

    QTest::ignoreMessage(QtDebugMsg, qPrintable("Can't write " + coverFile));
    // True despite the blocked cover: one that cannot be written is reported and the run goes on.
    QVERIFY(SetAllOverlays(m_working));
    QVERIFY(QFileInfo(coverFile + "/inside.png").isFile());
    QVERIFY(QFileInfo(presetFile("P-02", true).chopped(4) + ".png").isFile());
}

void TestPresetImages::logoPathsAndOrientation()
{
    QCOMPARE(GetLogoFileForPreset(m_working + "/ov5h/preset/P-01.XML"), m_working + "/ov5h/preset/P-01.logo.png");
    QVERIFY(QFileInfo(GetLogoFileForPreset("P-01.XML")).isAbsolute());
    QCOMPARE(GetLogoFileForConfiguration(m_working), m_working + "/logo.png");
    QVERIFY(GetLogoForPreset(presetFile("P-01", true)).isNull());

    // The orientation comes from the plug-in's answer. Without plug-ins there is nobody to ask, so
    // the same preset counts as not horizontal and SetAllOverlays() returns false, unlike in the
    // tests above where single covers fail.
    m_menuView->setAnswers("QueryPresetQuickInfo", {QVariantMap{{"horizontal", true}}});
    QVERIFY(isHorizontalPreset(presetFile("P-01", true)));
    OvConfTest::emptyPluginSlots();
    QVERIFY(!isHorizontalPreset(presetFile("P-01", true)));
    QVERIFY(!SetAllOverlays(m_working));
}

QUILLON_TEST(TestPresetImages)
#include "tst_presetimages.moc"
