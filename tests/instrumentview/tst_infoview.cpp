/*
 * Creates the info element's view from an InfoInstrument and reads sprite and screen pixels back
 * to check layout and drawing. The drawing cases set up a screen first, then prepare the logo's
 * entry in the shared g_menuImages cache, and only then create the view, because the logo is
 * already looked up and drawn during creation. The view is declared last in these cases, so it is
 * destroyed before the model, the logo entry and the screen it depends on.
 */
#include "instrumentviewtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/schemecolor.h"
#include "instrument/infoinstrument.h"
#include "instrumentview/infoview.h"
#include "menubase/image.h"
#include "view/vramsprite.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;

namespace {

// The key must match the path the view asks for character by character, or the inserted picture
// would not be the one drawn.
const QString MakersLogo = QStringLiteral("../icons/qor-logo.png");
constexpr uint32_t RedPixel = 0xffff0000u;

// The maker's logo as the image cache hands it out while the object lives; a null
// picture stands for a missing file, which the cache then looks for afresh.
class CachedLogo
{
public:
    explicit CachedLogo(const QImage& picture)
    {
        if (picture.isNull())
            g_menuImages.remove(MakersLogo);
        else
            g_menuImages.insert(MakersLogo, picture);
    }
    // Nothing is restored here: the entry is dropped whatever stood under the key before, so no
    // test picture reaches the next case.
    ~CachedLogo() { g_menuImages.remove(MakersLogo); }
    // A copy's destructor would remove the entry while the other object still relies on it.
    CachedLogo(const CachedLogo&) = delete;
    CachedLogo& operator=(const CachedLogo&) = delete;
};

QImage solidPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    // QImage leaves the pixels of a new picture uninitialised, so the fill has to come before any
    // use.
    picture.fill(QColor(Qt::red));
    return picture;
}

// The sprite's pixels of the colour inside the rectangle.
int spriteCount(const VramSprite& sprite, const QRect& rect, uint32_t colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside, hence the inclusive loops:
    // QRect(0, 5, 50, 25) covers rows 5 to 29 and columns 0 to 49.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += sprite.getPixel(x, y) == colour;
    return count;
}

} // namespace

// The info element's view: the logo box by the view's size, the logo fitted into it, and
// the preset-name strip below.
class TestInfoView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_productFolder.reset(); }
    void logoBoxFollowsTheViewSize_data();
    void logoBoxFollowsTheViewSize();
    void logoIsFittedAndCentred();
    void missingLogoLeavesTheBackground();
    void withoutVideoMemoryNothingIsDrawn();
    void emptyPresetNameLeavesTheStripEmpty();
    void presetNameInTheBitmapFontsCharacters();

private:
    // The shipped logo is found by the product's relative path.
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_productFolder;
};

void TestInfoView::initTestCase()
{
    InstrumentViewTest::prepareOnce();
    m_productFolder = std::make_unique<TestSupport::ScopedCurrentDir>(TestSupport::productWorkingFolder());
}

void TestInfoView::logoBoxFollowsTheViewSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QSize>("box");
    // The box is the view's width less two margins and its height less the 15-pixel strip: 100 - 2
    // * 25 = 50 and 50 - 15 = 35. One pixel less in width gives the smaller margin: 99 - 2 * 12 =
    // 75.
    QTest::newRow("100 x 50") << QSize(100, 50) << 25 << QSize(50, 35);
    QTest::newRow("99 x 50: half the margin") << QSize(99, 50) << 12 << QSize(75, 35);
    // The same sums go below zero here, 1 - 24 = -23 and 1 - 15 = -14, and the sprite is expected
    // to report them unclamped.
    QTest::newRow("1 x 1: no box") << QSize(1, 1) << 12 << QSize(-23, -14);
}

void TestInfoView::logoBoxFollowsTheViewSize()
{
    QFETCH(QSize, size);
    QFETCH(int, margin);
    QFETCH(QSize, box);
    Screen screen(0);
    const CachedLogo logo(solidPicture(200, 100));
    InfoInstrument model;
    // The cast is unchecked and holds only as long as InfoInstrument creates an InfoView.
    ViewPtr<InfoView> view(static_cast<InfoView*>(model.createView(40, 30, size.width(), size.height())));
    QCOMPARE(view->getLogoMargin(), margin);
    QCOMPARE(view->getLogoHeight(), box.height());
    QCOMPARE(QSize(view->getLogoSprite()->getWidth(), view->getLogoSprite()->getHeight()), box);
    QVERIFY(!view->isFocusable());
    QVERIFY(!view->isTooSmall());
    // Nothing is compared afterwards; painting just has to get through, with the negative box too.
    InstrumentViewTest::paintAll(*view);
}

// A 200 x 100 picture in a 50 x 35 box: 50 x 25, five rows down; the rows above and below
// keep the background.
void TestInfoView::logoIsFittedAndCentred()
{
    Screen screen(0);
    const CachedLogo logo(solidPicture(200, 100));
    InfoInstrument model;
    ViewPtr<InfoView> view(static_cast<InfoView*>(model.createView(40, 30, 100, 50)));
    const VramSprite& sprite = *view->getLogoSprite();
    const uint32_t background = getSM502SchemeColor(SchemeColor1);
    // No paint call has run yet, so the logo must be in the sprite once createView returns. The
    // width limits the scale: 50 / 200 is less than 35 / 100.
    QCOMPARE(spriteCount(sprite, QRect(0, 5, 50, 25), RedPixel), 50 * 25);
    QCOMPARE(spriteCount(sprite, QRect(0, 0, 50, 5), background), 50 * 5);
    QCOMPARE(spriteCount(sprite, QRect(0, 30, 50, 5), background), 50 * 5);

    view->paintUpdate();
    QCOMPARE(InstrumentViewTest::countScreen(QRect(40 + 25, 30 + 5, 50, 25), RedPixel), 50 * 25);
    QCOMPARE(InstrumentViewTest::countScreen(QRect(40, 30, 25, 35), RedPixel), 0);
}

void TestInfoView::missingLogoLeavesTheBackground()
{
    Screen screen(1);
    QTemporaryDir withoutLogo;
    // From this folder ../icons leads into the empty temporary folder, so the lookup fails even
    // where the real logo exists.
    const TestSupport::ScopedCurrentDir away(withoutLogo.filePath(QStringLiteral("instruments")));
    // Braces are needed: with parentheses the line would declare a function instead of an object.
    const CachedLogo logo{QImage()};
    InfoInstrument model;
    // The capture has to start before the view is created, because the message is printed during
    // creation.
    TestSupport::StdoutCapture output;
    ViewPtr<InfoView> view(static_cast<InfoView*>(model.createView(40, 30, 100, 50)));
    QVERIFY(output.text().contains(QStringLiteral("---- file not found: ../icons/qor-logo.png\n")));
    QCOMPARE(spriteCount(*view->getLogoSprite(), QRect(0, 0, 50, 35), getSM502SchemeColor(SchemeColor1)), 50 * 35);
    InstrumentViewTest::paintAll(*view);
}

void TestInfoView::withoutVideoMemoryNothingIsDrawn()
{
    Screen screen(0);
    const CachedLogo logo(solidPicture(200, 100));
    InfoInstrument model;
    // The pool is exhausted before the view asks for its sprite. The sprite object still exists
    // then, but without memory behind it.
    const InstrumentViewTest::ExhaustedPool exhausted;
    ViewPtr<InfoView> view(static_cast<InfoView*>(model.createView(40, 30, 100, 50)));
    QCOMPARE(view->getLogoSprite()->getVram(), nullptr);
    view->paintUpdate();
    QCOMPARE(InstrumentViewTest::countScreen(QRect(40, 30, 100, 50), RedPixel), 0);
}

void TestInfoView::emptyPresetNameLeavesTheStripEmpty()
{
    QVERIFY(g_configManager.getPresetLoadName().isEmpty());
    Screen screen(0);
    const CachedLogo logo(solidPicture(200, 100));
    InfoInstrument model;
    ViewPtr<InfoView> view(static_cast<InfoView*>(model.createView(40, 30, 100, 50)));
    InstrumentViewTest::paintAll(*view);
    // The strip takes the 15 rows left under the 35-row logo box and spans the view's full width,
    // not just the box.
    const QRect strip(40, 30 + 35, 100, 15);
    QCOMPARE(InstrumentViewTest::countScreen(strip, getSM502SchemeColor(SchemeColor1)), 100 * 15);
}

// The 10-pixel font has a glyph for every Latin-1 character and no other.
void TestInfoView::presetNameInTheBitmapFontsCharacters()
{
    QCOMPARE(InfoView::bitmapFontText(QStringLiteral("LIVE 1")), QByteArray("LIVE 1"));
    // The u-umlaut becomes the single byte 0xfc. The euro sign lies outside Latin-1 and is dropped
    // without a substitute, which leaves the spaces from both its sides next to each other.
    QCOMPARE(InfoView::bitmapFontText(QString::fromUtf8("Z\xc3\xbcrich \xe2\x82\xac 2")), QByteArray("Z\xfcrich  2"));
    QCOMPARE(InfoView::bitmapFontText(QString()), QByteArray());
}

QUILLON_TEST(TestInfoView)
#include "tst_infoview.moc"
