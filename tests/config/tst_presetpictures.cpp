/*
 * Checks what ConfigManager puts on the three frame buffers when it loads a picture: a preset's
 * own one, the fallback that carries the preset's name, or nothing. init() stages the program's
 * images in a work folder and gives a new ConfigManager a preset root inside it. A test installs
 * ScopedFrameBuffers before loading, then checks that they are untouched or compares them with an
 * expected image. For pictures with text, that image is made by drawing the text first and turning
 * the whole afterwards.
 */
#include "presetfiletest.h"
#include "presetpicturetest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using PresetPictureTest::ScopedFrameBuffers;

class TestPresetPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pictureIsOpaqueAndScreenZeroBeyondIt();
    void withoutFrameBufferNothingIsWritten();
    void fallbackCarriesTheName_data();
    void fallbackCarriesTheName();
    void presetPictureShownAndRenamedToUpperCase_data();
    void presetPictureShownAndRenamedToUpperCase();
    void refusedNameShowsFallbackAndRenamesNothing();
    void unusablePicturesShowNothing_data();
    void unusablePicturesShowNothing();

private:
    QString presetFolder(int orientation) const { return m_manager->getPresetPath(orientation); }
    QString imagesFolder(int orientation) const;

    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_work;
    std::unique_ptr<ConfigManager> m_manager;
};

void TestPresetPictures::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    PresetFileTest::setUpRunningMeter();
}

void TestPresetPictures::cleanupTestCase()
{
    g_configManager.terminate();
}

void TestPresetPictures::init()
{
    m_work.reset();
    m_work = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_work->isValid());
    QVERIFY(PresetPictureTest::stageImages(*m_work));
    m_manager = std::make_unique<ConfigManager>();
    m_manager->setInternalPresetRootPath(m_work->configurationPath() + QLatin1Char('/'));
    QVERIFY(QDir().mkpath(presetFolder(0)));
    QVERIFY(QDir().mkpath(presetFolder(1)));
}

void TestPresetPictures::cleanup()
{
    m_manager.reset();
    m_work.reset();
}

QString TestPresetPictures::imagesFolder(int orientation) const
{
    // Any orientation but 0 gives the vertical folder, so a caller with rotation 2 has to pass 0,
    // as fallbackCarriesTheName() does.
    return PresetPictureTest::stagedImagesFolder() + (orientation == 0 ? "/horizontal/" : "/vertical/");
}

// All three buffers: the picture's colours with alpha 255, and 0 where it ends.
void TestPresetPictures::pictureIsOpaqueAndScreenZeroBeyondIt()
{
    // Every second pixel has alpha 0 and the others 0x80, yet each has a colour. Blending or
    // premultiplying on the way to the screen would darken or lose those colours. The largest
    // components are 29 * 8 = 232 and 19 * 12 = 228, so none overflows a byte.
    QImage picture(30, 20, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 8, y * 12, 200, (x + y) % 2 ? 0x00 : 0x80));
    }
    const QString file = m_work->path() + "/small.png";
    QVERIFY(picture.save(file));
    ScopedFrameBuffers buffers(64, 48);
    ConfigManager::loadImage(file, true, false, false, QString(), QRect());
    for (int index = 0; index < 3; ++index) {
        const QImage screen = buffers.image(index);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                // At (1, 0) the picture holds 0x000800C8 and the screen must show 0xFF0800C8; at
                // (30, 0), just past the picture, it must show 0.
                const QRgb expected = x < 30 && y < 20 ? (picture.pixel(x, y) | 0xFF000000u) : 0u;
                if (screen.pixel(x, y) != expected)
                    QFAIL(qPrintable(QString("buffer %1 at (%2, %3): %4 instead of %5")
                                         .arg(index).arg(x).arg(y)
                                         .arg(screen.pixel(x, y), 8, 16).arg(expected, 8, 16)));
            }
        }
    }
}

void TestPresetPictures::withoutFrameBufferNothingIsWritten()
{
    ScopedFrameBuffers buffers(800, 480);
    // The buffers' memory still exists and just the global pointers are cleared, so untouched()
    // can tell whether something was written all the same.
    g_fb = g_fb2 = g_fb3 = nullptr;
    ConfigManager::showImageOnScreen(QImage(imagesFolder(0) + "nopreview.png"));
    m_manager->loadPresetImage("B", 0);
    QVERIFY(!g_fb && !g_fb2 && !g_fb3);
    QVERIFY(buffers.untouched());
}

void TestPresetPictures::fallbackCarriesTheName_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("horizontal") << 0 << "B" << 19 << QRect(0, 45, 480, 38);
    QTest::newRow("rotation 2 is horizontal") << 2 << "P-07" << 19 << QRect(0, 45, 480, 38);
    // A hundred letters do not fit even at the smallest size; the text is then drawn at 9 points
    // and not left out.
    QTest::newRow("too long even for 9 pt") << 0 << QString(100, QLatin1Char('W')) << 9 << QRect(0, 45, 480, 38);
    QTest::newRow("vertical") << 1 << "VERTICAL-1" << 19 << QRect(369, 0, 272, 38);
}

// The name in white, centred in its rectangle, compared with the same drawing made by
// a plain painter; a horizontal picture is then turned by 180 degrees, a vertical one
// carries its text turned by 90.
void TestPresetPictures::fallbackCarriesTheName()
{
    QFETCH(int, orientation);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QRect, rect);
    const bool horizontal = orientation == 0 || orientation == 2;
    ScopedFrameBuffers buffers(horizontal ? 800 : 480, horizontal ? 480 : 800);

    m_manager->loadPresetImage(name, orientation);

    const QImage fallback(imagesFolder(horizontal ? 0 : 1) + "nopreview.png");
    QVERIFY(!fallback.isNull());
    const QImage expected =
        PresetPictureTest::shown(PresetPictureTest::withText(fallback, name, rect, !horizontal, points), !horizontal);
    for (int index = 0; index < 3; ++index)
        QCOMPARE(buffers.image(index), expected);
    PresetPictureTest::saveScreenshot(buffers.image(0), "fallbackCarriesTheName", QTest::currentDataTag());

    // At 9 points the long name still runs out of its rectangle, so the check below would not
    // hold; the comparison above has covered this row.
    if (points == 9)
        return;
    // The name lies inside its rectangle, turned with the picture.
    const QRect onScreen = horizontal ? QRect(800 - rect.right() - 1, 480 - rect.bottom() - 1, rect.width(),
                                              rect.height())
                                      : QRect(rect.x() - rect.height(), rect.y(), rect.height(), rect.width());
    // Comparing with the fallback without text leaves the pixels of the name; an empty area would
    // mean that none was drawn.
    const QRect written = PresetPictureTest::differingArea(buffers.image(0), PresetPictureTest::shown(fallback, !horizontal));
    QVERIFY(!written.isEmpty());
    QVERIFY2(onScreen.contains(written), qPrintable(QString("text at %1,%2 %3x%4")
                                                        .arg(written.x()).arg(written.y())
                                                        .arg(written.width()).arg(written.height())));
}

void TestPresetPictures::presetPictureShownAndRenamedToUpperCase_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("file");

    QTest::newRow("horizontal, upper case") << 0 << "B.png";
    QTest::newRow("horizontal, lower case") << 0 << "b.png";
    QTest::newRow("vertical, lower case") << 1 << "b.png";
}

// The preset's own picture carries no text; horizontal ones are turned by 180 degrees.
void TestPresetPictures::presetPictureShownAndRenamedToUpperCase()
{
    QFETCH(int, orientation);
    QFETCH(QString, file);
    ScopedFrameBuffers buffers(orientation == 0 ? 800 : 480, orientation == 0 ? 480 : 800);
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    }
    QVERIFY(picture.save(presetFolder(orientation) + file));

    m_manager->loadPresetImage("B", orientation);

    // The folder must hold exactly this file: b.png is renamed, not copied, and no other file is
    // made.
    QCOMPARE(QDir(presetFolder(orientation)).entryList(QDir::Files), QStringList{"B.png"});
    QImage expected(orientation == 0 ? 800 : 480, orientation == 0 ? 480 : 800, QImage::Format_ARGB32);
    expected.fill(0);
    QPainter painter(&expected);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The picture is turned in itself and then placed at the top left corner, so a 40 x 30 picture
    // stays there in both orientations. The rest keeps the 0 it was filled with.
    painter.drawImage(0, 0, PresetPictureTest::shown(picture, orientation != 0));
    painter.end();
    for (int index = 0; index < 3; ++index)
        QCOMPARE(buffers.image(index), expected);
}

// A name that cannot name a file: no path is made of it, so nothing outside the
// folder is renamed, and the fallback carries the name.
void TestPresetPictures::refusedNameShowsFallbackAndRenamesNothing()
{
    ScopedFrameBuffers buffers(800, 480);
    // Joined to the folder, "../X" would lead to this picture one level up, and changing its name
    // to upper case would turn x.png into X.png. Its lower-case name makes such a rename visible.
    const QString outside = QFileInfo(presetFolder(0) + "../x.png").absoluteFilePath();
    QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(outside));

    m_manager->loadPresetImage("../X", 0);

    QVERIFY(QFile::exists(outside));
    QVERIFY(!QFile::exists(QFileInfo(outside).path() + "/X.png"));
    const QImage fallback(imagesFolder(0) + "nopreview.png");
    QCOMPARE(buffers.image(0), PresetPictureTest::shown(
                                   PresetPictureTest::withText(fallback, "../X", QRect(0, 45, 480, 38), false, 19), false));
}

void TestPresetPictures::unusablePicturesShowNothing_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("fallback is no picture") << "fallback";
    QTest::newRow("image folders missing") << "folders";
    QTest::newRow("preset picture is no picture") << "preset";
}

// A file that is not a picture shows nothing, as a missing one does; no black screen.
void TestPresetPictures::unusablePicturesShowNothing()
{
    QFETCH(QString, damage);
    ScopedFrameBuffers buffers(800, 480);
    const QString images = m_work->path() + "/fs/images";
    // One file is plain text, the other begins with the PNG signature and ends there, so neither a
    // wrong start nor missing data may bring up a picture.
    if (damage == "fallback") {
        QVERIFY(TestSupport::writeFile(images + "/horizontal/nopreview.png", "not a picture"));
        QVERIFY(TestSupport::writeFile(images + "/horizontal/pleasewait.png", QByteArray("\x89PNG\r\n\x1a\n", 8)));
    }
    if (damage == "folders")
        QVERIFY(QDir(images).removeRecursively());
    // The image folders are removed as well, so that a fallback picture cannot be drawn in place
    // of the damaged one and hide the result.
    if (damage == "preset") {
        QVERIFY(QDir(images).removeRecursively());
        QVERIFY(TestSupport::writeFile(presetFolder(0) + "B.png", QByteArray(5000, '\x89')));
    }

    m_manager->loadPresetImage("B", 0);
    ConfigManager::loadImage(images + "/horizontal/pleasewait.png", false, false, true, "Loading ...",
                             QRect(0, 45, 480, 45));

    QVERIFY(buffers.untouched());
}

QUILLON_TEST(TestPresetPictures)
#include "tst_presetpictures.moc"
