/*
 * Tests the function that compares a rendered picture with its stored golden and answers with an
 * empty string for a match or a message for a mismatch. Pictures come from committed goldens, from
 * a real meter drawn with both needles at a chosen level, or from small filled images, and are
 * then altered by a known amount. Each test row gets a fresh screen and an empty temporary folder,
 * so goldens that may be overwritten never lie among the committed ones. The environment variable
 * that asks for renewal is taken away for the whole run and set only by the renewal test.
 */
#include "goldenpicture.h"
#include "movingcoilviewtest.h"
#include "testregistry.h"

#include "config/schemecolor.h"
#include "instrumentview/movingcoilneedle.h"
#include "view/antialiasedfontcache.h"
#include "view/tagpitch.h"

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace GoldenComparisonTest {

using namespace MovingCoilViewTest;

// This is 2^23 - 1, so (FullScale + 1) / 2 in the tests is exactly 4194304, half of the range.
constexpr int FullScale = 8388607;
// The font is created for these characters only; a label such as "-20 dB" must be made up of them.
const char* const LabelCharacters = "LR-0123456789dB ";

// A stereo PPM dial on the whole screen, both needles at the word.
QImage needlesAt(int word)
{
    CachedFaces faces;
    ConfiguredCoil configured(QStringLiteral("stereo"), MovingCoilModePpm, MovingCoilArrangementStereoHorizontal);
    // Both channels get the same word, so one call moves both needles alike.
    configured.setBal(0, word);
    configured.setBal(1, word);
    InstrumentViewTest::ViewPtr<MovingCoilView> view(
        static_cast<MovingCoilView*>(configured.coil->createView(0, 0, 480, 272)));
    // Four frames are run, with 0, 1, 2 and 0 as the second argument.
    for (int frame = 0; frame < 4; ++frame)
        runFrame(*view, frame % 3);
    const QImage screen = InstrumentViewTest::logicalScreen();
    // The picture has been taken, so the view can go; only then is the frame buffer's allocation
    // reset, which lets a test call this function several times in a row.
    view.reset();
    g_FrameBuffer.resetAllocation();
    return screen;
}

// The words of a needle a degree apart on the dial of needlesAt.
int wordsPerDegree()
{
    const float degreesAtFullScale = 90.0f;
    // The deflection of word 1 times 90 is the degrees one word adds; its reciprocal, rounded, is
    // the words for one degree. This takes the deflection to grow in proportion to the word, as
    // asked for by the linear use in the tests.
    return int(std::lround(1.0f / (degreesAtFullScale * MovingCoilNeedle::deflection(1, false))));
}

// The picture with a label in the meter's antialiased font, its top left corner at the point.
QImage labelled(const QImage& picture, const char* text, const QPoint& at, const QColor& colour)
{
    // Four bytes a pixel are needed for the cast to uint32_t below, and the caller's picture stays
    // unchanged.
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    // The glyph edges are blended towards this one pixel's colour, so the label should lie on an
    // even area.
    const QColor background = result.pixelColor(at);
    const std::unique_ptr<AntialiasedFontCache> font(
        AntialiasedFontCache::createFont(colour, background, 14, LabelCharacters));
    font->drawTextOffscreen(reinterpret_cast<uint32_t*>(result.bits()), tagPitch(result.width(), result.height()),
                            at.x(), at.y(), text);
    return result;
}

// The picture with count pixels along a row from the point changed by levels in red.
QImage nudged(const QImage& picture, const QPoint& from, int count, int levels)
{
    // The row must lie inside the picture, as no point is checked against its width.
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < count; ++i) {
        const QPoint point = from + QPoint(i, 0);
        QColor colour = result.pixelColor(point);
        // Going down where there is room and up otherwise keeps the change from being clipped:
        // with 12 levels, red 40 becomes 28 and red 5 becomes 17. Every touched pixel thus differs
        // by exactly the given levels.
        colour.setRed(colour.red() >= levels ? colour.red() - levels : colour.red() + levels);
        result.setPixelColor(point, colour);
    }
    return result;
}

QString artifact(const QString& name)
{
    // Row tags serve as names here, so their blanks turn into dashes to form the file name.
    return InstrumentViewTest::artifactPath("goldencomparison", QString(name).replace(QLatin1Char(' '), '-'));
}

QString differenceArtifact(const QString& name)
{
    // Relies on the path containing ".png"; without it the difference and the picture would get
    // the same name.
    return artifact(name).replace(QStringLiteral(".png"), QStringLiteral("-difference.png"));
}

} // namespace GoldenComparisonTest

// The one comparison of rendered pictures with their goldens: what it lets through, what it
// fails on, what it leaves for a look and when it writes a golden.
class TestGoldenComparison : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void equalPicturesMatch();
    void processorDifferencesMatch_data();
    void processorDifferencesMatch();
    void visibleChangesFail_data();
    void visibleChangesFail();
    void failureLeavesPictureAndDifference();
    void unusableGoldensFailNamingTheFile_data();
    void unusableGoldensFailNamingTheFile();
    void renewalReplacesOnlyWhatDiffers();

private:
    // The dial faces load from the shipped pictures, by the product's relative paths.
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_productFolder;
    // Made anew for each test row in init and released in cleanup.
    std::unique_ptr<InstrumentViewTest::Screen> m_screen;
    // Removes its folder with all goldens written there when it is reset.
    std::unique_ptr<QTemporaryDir> m_goldens;
    // The value the renewal variable had before the tests; null means that it was not set at all.
    QByteArray m_renewal;
};

void TestGoldenComparison::initTestCase()
{
    m_renewal = qgetenv("QUILLON_WRITE_GOLDENS");
    // With renewal on, a mismatch would be answered by overwriting the golden, and the tests that
    // expect a message would fail.
    qunsetenv("QUILLON_WRITE_GOLDENS");
    ProgramMeterTest::prepare();
    // Has to come before any dial is drawn, since relative paths are looked up from the current
    // folder.
    m_productFolder = std::make_unique<TestSupport::ScopedCurrentDir>(TestSupport::productWorkingFolder());
    initColorPalettes();
    // Replaces the scales in the global manager, so cleanupTestCase has to load the test scales
    // again.
    g_scaleManager.loadScales(MovingCoilViewTest::productScaleFolder());
}

void TestGoldenComparison::cleanupTestCase()
{
    g_scaleManager.loadScales(ProgramMeterTest::scaleFolder());
    ProgramMeterTest::finish();
    // Put back only if it was set, because setting it to an empty value is not the same as leaving
    // it unset.
    if (!m_renewal.isNull())
        qputenv("QUILLON_WRITE_GOLDENS", m_renewal);
    m_productFolder.reset();
}

void TestGoldenComparison::init()
{
    m_screen = std::make_unique<InstrumentViewTest::Screen>(5);
    m_goldens = std::make_unique<QTemporaryDir>();
    QVERIFY(m_goldens->isValid());
}

void TestGoldenComparison::cleanup()
{
    // A check that fails returns from the test at once, so the variable is removed here rather
    // than at the end of the renewal test.
    qunsetenv("QUILLON_WRITE_GOLDENS");
    m_goldens.reset();
    m_screen.reset();
}

void TestGoldenComparison::equalPicturesMatch()
{
    using namespace GoldenComparisonTest;
    const QString golden = TestSupport::testData("instrumentview/movingcoil_needles.png");
    // A difference left by an earlier run would make the last check of this test fail.
    QFile::remove(differenceArtifact("equal"));
    QCOMPARE(TestSupport::goldenMismatch(QImage(golden), golden, artifact("equal")), QString());
    // The picture is stored even when it matches; only the difference is kept for failures.
    QVERIFY(QFileInfo::exists(artifact("equal")));
    QVERIFY(!QFileInfo::exists(differenceArtifact("equal")));
}

void TestGoldenComparison::processorDifferencesMatch_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("levels");
    // As other processors round the dial frame's corners and the radar sweep's edge.
    QTest::newRow("20 pixels by 1 level") << "movingcoil_arrangements_ppm-loudness.png" << QPoint(2, 2) << 20 << 1;
    // All 15 pixels, x from 232 to 246, change by the full 12 levels, the worst case of what the
    // tag names.
    QTest::newRow("15 pixels by up to 12 levels") << "radarview/radar-r0-Dark.png" << QPoint(232, 134) << 15 << 12;
}

void TestGoldenComparison::processorDifferencesMatch()
{
    using namespace GoldenComparisonTest;
    QFETCH(QString, golden);
    QFETCH(QPoint, from);
    QFETCH(int, pixels);
    QFETCH(int, levels);
    const QString path = TestSupport::testData("instrumentview/") + golden;
    const QImage committed(path);
    // A golden that cannot be read is reported by its path here, before it is altered.
    QVERIFY2(!committed.isNull(), qPrintable(path));
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QCOMPARE(TestSupport::goldenMismatch(nudged(committed, from, pixels, levels), path, artifact(name)), QString());
}

void TestGoldenComparison::visibleChangesFail_data()
{
    QTest::addColumn<QString>("change");
    // These texts must equal the keys of the map in the test below, which looks the pictures up by
    // them.
    for (const char* change : {"needle one degree off", "label missing", "label moved by a pixel",
                               "label's colour changed", "one pixel beyond the levels", "a pixel more than allowed"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestGoldenComparison::visibleChangesFail()
{
    using namespace GoldenComparisonTest;
    QFETCH(QString, change);
    const int word = (FullScale + 1) / 2;
    const QImage needles = needlesAt(word);
    const QPoint place(60, 40);
    const QColor grey = getQColorSchemeColor(SchemeColor21);
    const QImage label = labelled(needles, "-20 dB", place, grey);
    // Each entry holds the golden first and the picture second. The last two go just past one
    // limit each: a single pixel by 17 levels, and 33 pixels by 1 level.
    const QMap<QString, QPair<QImage, QImage>> changes{
        {"needle one degree off", {needles, needlesAt(word + wordsPerDegree())}},
        {"label missing", {label, needles}},
        {"label moved by a pixel", {label, labelled(needles, "-20 dB", place + QPoint(1, 0), grey)}},
        {"label's colour changed", {label, labelled(needles, "-20 dB", place, grey.darker(115))}},
        {"one pixel beyond the levels", {needles, nudged(needles, place, 1, 17)}},
        {"a pixel more than allowed", {needles, nudged(needles, place, 33, 1)}},
    };
    const auto [golden, picture] = changes.value(change);
    // Guards against a change that changes nothing, for example a needle that did not move. A tag
    // missing from the map gives two null images, which are equal and fail here too.
    QVERIFY(golden != picture);
    const QString path = m_goldens->filePath(QStringLiteral("golden.png"));
    QVERIFY(golden.save(path));
    const QString mismatch = TestSupport::goldenMismatch(picture, path, artifact(change));
    QVERIFY2(mismatch.contains(path), qPrintable(mismatch));
    // Without a request to renew, the failed comparison must leave the golden as it was; both
    // sides are converted because a loaded PNG may have another pixel format.
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), golden.convertToFormat(QImage::Format_ARGB32));
}

// A failure keeps the picture and the difference, and tells how many pixels differ and by
// how much, so that it can be judged without running the test again.
void TestGoldenComparison::failureLeavesPictureAndDifference()
{
    using namespace GoldenComparisonTest;
    QImage golden(40, 30, QImage::Format_ARGB32);
    golden.fill(QColor(40, 40, 40));
    QImage picture = golden;
    // The three changes are 40 levels in red, 10 in green and 1 in blue, so the channels are
    // covered one by one.
    picture.setPixelColor(3, 4, QColor(80, 40, 40));
    picture.setPixelColor(10, 20, QColor(40, 50, 40));
    picture.setPixelColor(11, 20, QColor(40, 40, 41));
    const QString path = m_goldens->filePath(QStringLiteral("small.png"));
    QVERIFY(golden.save(path));
    QFile::remove(differenceArtifact("failure"));
    const QString mismatch = TestSupport::goldenMismatch(picture, path, artifact("failure"),
                                                         TestSupport::GoldenTolerance{16, 32});
    QCOMPARE(mismatch, QStringLiteral("the picture %1 differs from the golden %2 in 3 pixels, 1 of them beyond 16 "
                                      "levels, by at most 40 levels (allowed: 32 pixels by up to 16 levels); "
                                      "differences in %3")
                           .arg(artifact("failure"), path, differenceArtifact("failure")));
    QCOMPARE(QImage(artifact("failure")).convertToFormat(QImage::Format_ARGB32), picture);
    const QImage difference(differenceArtifact("failure"));
    QCOMPARE(difference.size(), golden.size());
    // Red marks a pixel beyond the allowed levels, yellow one that differs within them; an equal
    // pixel is shown dimmed, 10 where the golden has 40.
    QCOMPARE(difference.pixelColor(3, 4), QColor(Qt::red));
    QCOMPARE(difference.pixelColor(10, 20), QColor(Qt::yellow));
    QCOMPARE(difference.pixelColor(11, 20), QColor(Qt::yellow));
    QCOMPARE(difference.pixelColor(0, 0), QColor(10, 10, 10));
}

void TestGoldenComparison::unusableGoldensFailNamingTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    QImage other(20, 10, QImage::Format_ARGB32);
    other.fill(Qt::black);
    QByteArray otherSize;
    QBuffer buffer(&otherSize);
    // The PNG is made in memory so that its bytes can also be cut for the last row.
    QVERIFY(buffer.open(QIODevice::WriteOnly) && other.save(&buffer, "PNG"));
    QTest::newRow("of another size") << otherSize << "is 20x10, the picture 40x30";
    // Empty content stands for a file that is never written.
    QTest::newRow("missing") << QByteArray() << "no golden picture";
    QTest::newRow("not a picture") << QByteArray("no PNG at all") << "is not a picture";
    // Half of a valid PNG begins like a picture but cannot be loaded completely, and must not be
    // compared as far as it goes.
    QTest::newRow("cut short") << otherSize.left(otherSize.size() / 2) << "is not a picture";
}

void TestGoldenComparison::unusableGoldensFailNamingTheFile()
{
    using namespace GoldenComparisonTest;
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    const QString path = m_goldens->filePath(QStringLiteral("golden.png"));
    if (!content.isEmpty())
        QVERIFY(TestSupport::writeFile(path, content));
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    const QString mismatch = TestSupport::goldenMismatch(picture, path, artifact(QStringLiteral("unusable")));
    QVERIFY2(mismatch.contains(path) && mismatch.contains(says), qPrintable(mismatch));
    // The unusable file keeps its bytes, and the next check makes sure that a missing golden is
    // not created without being asked for.
    QCOMPARE(TestSupport::readFile(path), content);
    QCOMPARE(QFileInfo::exists(path), !content.isEmpty());
}

// Asked to renew, a golden that is missing or does not match becomes the picture; one that
// matches within the tolerance keeps its bytes, so that a renewal on another machine
// changes only what changed.
void TestGoldenComparison::renewalReplacesOnlyWhatDiffers()
{
    using namespace GoldenComparisonTest;
    qputenv("QUILLON_WRITE_GOLDENS", "1");
    const QImage needles = needlesAt((FullScale + 1) / 2);
    // The folder "new" does not exist, so the renewal has to create it as well.
    const QString missing = m_goldens->filePath(QStringLiteral("new/missing.png"));
    const QString differing = m_goldens->filePath(QStringLiteral("differing.png"));
    const QString close = m_goldens->filePath(QStringLiteral("close.png"));
    QVERIFY(needlesAt(0).save(differing));
    // Four pixels by one level are within the tolerance, so this golden counts as matching
    // although its bytes would differ from a new one.
    QVERIFY(nudged(needles, QPoint(2, 2), 4, 1).save(close));
    const QByteArray closeBytes = TestSupport::readFile(close);
    for (const QString& path : {missing, differing, close})
        QCOMPARE(TestSupport::goldenMismatch(needles, path, artifact(QStringLiteral("renewed"))), QString());
    QCOMPARE(QImage(missing).convertToFormat(QImage::Format_ARGB32), needles);
    QCOMPARE(QImage(differing).convertToFormat(QImage::Format_ARGB32), needles);
    QCOMPARE(TestSupport::readFile(close), closeBytes);
    // The value "0" means no renewal, although the variable is set.
    qputenv("QUILLON_WRITE_GOLDENS", "0");
    // The renewal above replaced this golden with the matching picture, so a differing one must be
    // stored again before a message can be expected.
    QVERIFY(needlesAt(0).save(differing));
    QVERIFY(!TestSupport::goldenMismatch(needles, differing, artifact(QStringLiteral("renewed"))).isEmpty());
}

QUILLON_TEST(TestGoldenComparison)
#include "tst_goldencomparison.moc"
