/*
 * Checks how Image loads, caches, scales and frames pictures. The tests copy fixture files to a
 * relative icons folder, request them by that same relative name, and then look at the returned
 * images, the global g_menuImages, the text printed to stdout and single painted pixels. Because
 * that map outlives a test, it is emptied around each one, together with a fresh temporary folder.
 * The border tests need no files: they call Image::paintBorder on a blank image and count coloured
 * pixels.
 */
#include "menubasetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "menubase/horizontallayout.h"
#include "menubase/image.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// Relative, so it resolves against the current directory at each use; the trailing slash lets file
// names be appended directly.
const QString Icons = QStringLiteral("../icons/");

// Puts a fixture picture under "../icons/" of the working folder.
bool placePicture(const QString& fixture, const QString& name)
{
    QDir().mkpath(Icons);
    // QFile::copy refuses to overwrite, so an earlier picture of that name has to go first;
    // cacheKeepsWhatItLoaded places meter.png twice.
    QFile::remove(Icons + name);
    return QFile::copy(TestSupport::testData("menubase/") + fixture, Icons + name);
}

// How many pixels from the left edge inwards, on the row through the middle, carry
// the colour: the border's thickness there.
int leftBorderThickness(const QImage& image, int y, const QColor& colour)
{
    // Counts exact matches only, so blended edge pixels are left out. Stopping at half the width
    // keeps the right border out of the count.
    int count = 0;
    for (int x = 0; x < image.width() / 2; ++x) {
        if (QColor::fromRgba(image.pixel(x, y)) == colour)
            ++count;
    }
    return count;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row. Q_OBJECT in a
// .cpp file is why the .moc file is included at the end.
class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFileIsReportedAtEveryRequestAndLoadedOnce();
    void cacheKeepsWhatItLoaded();
    void namesAreKeysAsGiven();
    void badPicturesKeepTheirSpace_data();
    void badPicturesKeepTheirSpace();
    void scaledToItsSize();
    void borderWidthFollowsSize_data();
    void borderWidthFollowsSize();
    void transparentOrDashedBorder_data();
    void transparentOrDashedBorder();

private:
    std::unique_ptr<TestSupport::TemporaryWorkFolder> folder;
};

void TestImage::init()
{
    // Several tests reuse the name meter.png; an entry left behind would be returned instead of
    // the newly placed picture.
    g_menuImages.clear();
    folder = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(folder->isValid());
}

void TestImage::cleanup()
{
    folder.reset();
    g_menuImages.clear();
}

void TestImage::missingFileIsReportedAtEveryRequestAndLoadedOnce()
{
    const QString name = Icons + "late.png";
    TestSupport::StdoutCapture capture;
    QVERIFY(Image::getCachedImage(name).isNull());
    QVERIFY(Image::getCachedImage(name).isNull());
    // Once asked for, the file is not tried again, even when it appears.
    QVERIFY(placePicture("picture_ok.png", "late.png"));
    QVERIFY(Image::getCachedImage(name).isNull());
    // Three requests but two messages: the third finds the file on disk and prints nothing, yet
    // still gets the cached null image.
    QCOMPARE(capture.text(), QStringLiteral("---- file not found: ../icons/late.png\n").repeated(2));
    QCOMPARE(g_menuImages.size(), 1);
}

void TestImage::cacheKeepsWhatItLoaded()
{
    QVERIFY(placePicture("picture_ok.png", "meter.png"));
    const QImage first = Image::getCachedImage(Icons + "meter.png");
    QCOMPARE(first.size(), QSize(8, 6));
    QCOMPARE(first.format(), QImage::Format_ARGB32);
    QCOMPARE(QColor(first.pixel(0, 0)), QColor(220, 0, 0));
    // The file on disk is now a different one, so an equal image below can only come from the
    // cache.
    QVERIFY(placePicture("picture_corrupt.png", "meter.png"));
    QCOMPARE(Image::getCachedImage(Icons + "meter.png"), first);
}

void TestImage::namesAreKeysAsGiven()
{
    QVERIFY(placePicture("picture_ok.png", "meter.png"));
    QVERIFY(!Image::getCachedImage(Icons + "meter.png").isNull());
    QVERIFY(!Image::getCachedImage("./" + Icons + "meter.png").isNull());
    // Two spellings of one path give two entries. The expected order is ascending: at the second
    // character, '.' sorts before '/'.
    QCOMPARE(g_menuImages.keys(), (QStringList{"../icons/meter.png", "./../icons/meter.png"}));
}

void TestImage::badPicturesKeepTheirSpace_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("reported");
    // With no fixture name nothing is placed. The other two files exist but cannot be decoded,
    // which gives a null image without a message.
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("empty") << "picture_empty.png" << false;
    QTest::newRow("corrupt") << "picture_corrupt.png" << false;
}

void TestImage::badPicturesKeepTheirSpace()
{
    QFETCH(QString, fixture);
    QFETCH(bool, reported);
    if (!fixture.isEmpty())
        QVERIFY(placePicture(fixture, "bad.png"));
    MenuBaseTest::ThemeScope theme(480);
    Widget row(0, 0, 200, 40, nullptr);
    TestSupport::StdoutCapture capture;
    auto* image = new Image(Icons + "bad.png", Qt::red, false, 30, 20, &row);
    // Read right after construction, so that output from layout or painting is not compared.
    const QString printed = capture.text();
    auto* next = new Widget(0, 0, 10, 10, &row);
    next->setHorizontalSizePolicy(SizePolicyFixed);
    row.setLayout(new HorizontalLayout(0, 0, 0, 0));
    row.doLayout();
    QVERIFY(image->getPicture().isNull());
    // value() also returns a null image for an absent key, so contains() must show that the failed
    // load was stored.
    QVERIFY(g_menuImages.contains(Icons + "bad.png"));
    QVERIFY(g_menuImages.value(Icons + "bad.png").isNull());
    QCOMPARE(printed, reported ? QStringLiteral("---- file not found: ../icons/bad.png\n") : QString());
    QCOMPARE(QSize(image->getWidth(), image->getHeight()), QSize(30, 20));
    // The neighbour starts 4 pixels past the image's 30, so a null picture still takes up its
    // width in the row.
    QCOMPARE(next->getX0(), 34);
    // Painting a picture that is not there draws nothing beyond its corner.
    const QImage painted = MenuBaseTest::paintOnto(row, 200, 40);
    QCOMPARE(MenuBaseTest::colourAt(painted, 15, 10), QColor(Qt::white));
}

void TestImage::scaledToItsSize()
{
    QVERIFY(placePicture("picture_ok.png", "meter.png"));
    Widget screen(0, 0, 100, 40, nullptr);
    auto* image = new Image(Icons + "meter.png", Qt::transparent, false, 40, 10, &screen);
    // The picture covers x 20 to 59, so 22 and 57 lie just inside its ends and 19 and 61 outside.
    // Row 6 is near the top, away from the green last row.
    image->setBounds(20, 5, 40, 10);
    QVERIFY(image->isHorizontalFixed() && image->isVerticalFixed());
    QCOMPARE(image->getPicture().size(), QSize(40, 10));
    const QImage painted = MenuBaseTest::paintOnto(screen, 100, 40);
    // The left half of the picture is red, the right half blue, the last row green.
    QVERIFY(qRed(painted.pixel(22, 6)) > 150 && qBlue(painted.pixel(22, 6)) < 60);
    QVERIFY(qBlue(painted.pixel(57, 6)) > 150 && qRed(painted.pixel(57, 6)) < 60);
    QCOMPARE(MenuBaseTest::colourAt(painted, 19, 6), QColor(Qt::white));
    QCOMPARE(MenuBaseTest::colourAt(painted, 61, 6), QColor(Qt::white));
}

void TestImage::borderWidthFollowsSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("thickness");
    // Thickness grows with size but levels off: 400 x 400 expects the same 6 as 120 x 120.
    QTest::newRow("40 x 40") << 40 << 40 << 3;
    QTest::newRow("120 x 120") << 120 << 120 << 6;
    QTest::newRow("100 x 60") << 100 << 60 << 4;
    QTest::newRow("400 x 400") << 400 << 400 << 6;
}

void TestImage::borderWidthFollowsSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, thickness);
    // A margin of 20 on each side leaves room for border pixels that fall outside the rectangle.
    // For 40 x 40 the image is 80 wide, and the count scans x 0 to 39.
    QImage image(width + 40, height + 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QPen before = painter.pen();
    Image::paintBorder(&painter, Qt::red, false, 20, 20, width, height);
    // paintBorder has to leave the caller's pen as it found it.
    QCOMPARE(painter.pen(), before);
    painter.end();
    QCOMPARE(leftBorderThickness(image, 20 + height / 2, Qt::red), thickness);
}

void TestImage::transparentOrDashedBorder_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("dashed");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("transparent") << QColor(Qt::transparent) << false << false;
    QTest::newRow("transparent, dashed") << QColor(Qt::transparent) << true << false;
    QTest::newRow("dashed") << QColor(Qt::red) << true << true;
}

void TestImage::transparentOrDashedBorder()
{
    QFETCH(QColor, colour);
    QFETCH(bool, dashed);
    QFETCH(bool, drawn);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Image::paintBorder(&painter, colour, dashed, 20, 20, 160, 60);
    painter.end();
    // Along the top edge a dashed border leaves gaps; no border leaves it white.
    int red = 0;
    for (int x = 20; x < 180; ++x)
        red += QColor(image.pixel(x, 20)) == QColor(Qt::red) ? 1 : 0;
    if (!drawn) {
        QCOMPARE(red, 0);
        return;
    }
    // The edge spans 160 pixels. More than 40 red ones show that dashes were drawn, fewer than 130
    // that there are gaps between them.
    QVERIFY(red > 40);
    QVERIFY(red < 130);
}

QUILLON_TEST(TestImage)
#include "tst_image.moc"
