/*
 * Checks how FastFont renders glyphs, caches them in a file and lays text out. Each test function
 * starts with an empty font folder, so the first FastFont of a size renders and writes the cache
 * and a second one reads it; the order of construction decides which path is tested. Layout tests
 * plant a hand-made cache for size 10 instead, whose known widths and single pixels let positions
 * be read back from the screen as exact numbers. Other tests damage, delete or block the cache and
 * expect the rendered font again.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "view/fastfont.h"
#include "viewtest.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMap>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace FastFontTest {

using namespace ViewTest;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

constexpr uint32_t Paper = 0xFF010101u;
constexpr uint32_t Ink = 0xFFFFEE00u;

void appendInt(QByteArray& bytes, int32_t value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

QList<int32_t> ints(const QByteArray& bytes)
{
    QList<int32_t> values;
    // Up to three bytes left over at the end are ignored; memcpy avoids reading an int from an
    // unaligned address.
    for (int i = 0; i + 4 <= bytes.size(); i += 4) {
        int32_t value = 0;
        memcpy(&value, bytes.constData() + i, 4);
        values << value;
    }
    return values;
}

// A font of size 10 with widths chosen for exact layout results: digits 10 pixels,
// braces 7, '.' 2 with its one pixel at (0, 1) to tell dots from letters, every
// other printable code 6; each of those has one pixel at its origin. The space has
// none, so that drawText's leading space leaves no trace.
QByteArray syntheticCache()
{
    // Each record is a width, a pixel count and that many offsets, all 32-bit; an offset is y *
    // 640 + x. The records of codes 0 to 31 take 8 bytes each and so does that of the space, so
    // the record of '!' starts at byte 264.
    QByteArray bytes;
    for (int code = 0; code < 256; ++code) {
        if (code < 32) {
            appendInt(bytes, 0);
            appendInt(bytes, 0);
            continue;
        }
        int width = 6;
        if (code >= '0' && code <= '9')
            width = 10;
        else if (code == '{' || code == '}')
            width = 7;
        else if (code == '.')
            width = 2;
        appendInt(bytes, width);
        if (code == ' ') {
            appendInt(bytes, 0);
            continue;
        }
        appendInt(bytes, 1);
        appendInt(bytes, code == '.' ? 640 : 0);
    }
    return bytes;
}

// Logical x of every ink pixel in row y, left to right (unrotated screen).
QList<int> inkInRow(int y)
{
    QList<int> xs;
    for (int x = 0; x < g_physical_screen_x_res; ++x) {
        if (stored(x, y) == Ink)
            xs << x;
    }
    return xs;
}

int countInk()
{
    return int(std::count(g_fb, g_fb + size_t(g_physical_screen_x_res) * g_physical_screen_y_res, Ink));
}

bool sameGlyphs(const FastFont& a, const FastFont& b)
{
    for (int code = 0; code < 256; ++code) {
        const FastChar* p = a.getChar(uchar(code));
        const FastChar* q = b.getChar(uchar(code));
        if (p->getWidth() != q->getWidth() || p->getCount() != q->getCount())
            return false;
        for (int i = 0; i < p->getCount(); ++i) {
            if (p->getXOffset(i) != q->getXOffset(i) || p->getYOffset(i) != q->getYOffset(i))
                return false;
        }
    }
    return true;
}

// The bytes above 0x7F bring in codes from the upper half of the table, which must be looked up as
// unsigned values.
const char* const Pangram = "Quick {fox} jumps over 0123456789 lazy dogs: gjpqy @ \xc4\xd6\xdc\xdf \xe9";

} // namespace

class TestFastFont : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rendersFromTheDejaVuFace();
    void faceShipsWithTheResourceTree();
    void glyphRecordBytes();
    void cacheFileFollowsRecordLayout();
    void cachedFontDrawsLikeRendered();
    void deletedCacheIsWrittenAgain();
    void damagedCacheIsRenderedAgain_data();
    void damagedCacheIsRenderedAgain();
    void unwritableFolderStillRenders_data();
    void unwritableFolderStillRenders();
    void textWidth_data();
    void textWidth();
    void lineInRect_data();
    void lineInRect();
    void twoLinesInRect_data();
    void twoLinesInRect();
    void drawingIsClampedAndClipped();
    void glyphsNearSurfaceEdgeStayInside();
    void controllerBitmaps();
    void stemsStayWhole_data();
    void stemsStayWhole();

private:
    // The working folder of a bundle: fonts go to "../fonts/fastfont" beside it.
    QString fontFolder() const { return m_root->path() + "/fonts/fastfont"; }
    QString cachePath(int size) const { return fontFolder() + QString("/fastfont%1.bin").arg(size); }
    std::unique_ptr<FastFont> syntheticFont();

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TestSupport::ScopedCurrentDir> m_cwd;
    std::unique_ptr<VirtualFb> m_fb;
};

void TestFastFont::initTestCase()
{
    // Comes first so that standard locations already point to Qt's test folders when the settings
    // are set up.
    QStandardPaths::setTestModeEnabled(true);
    initSettingsOnce();
}

// Builds a separate folder tree for each test function: "work" becomes the current folder and
// "../fonts/fastfont" lies beside it. A cache from one test can therefore not be found by another.
void TestFastFont::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir().mkpath(fontFolder()));
    m_cwd = std::make_unique<TestSupport::ScopedCurrentDir>(m_root->path() + "/work");
    m_fb = makeScreen(0);
    g_graphics_width = g_screen_x_res;
    g_graphics_height = g_screen_y_res;
    clearScreen(Paper);
}

// The current folder is left before the temporary folder is deleted, since some systems refuse to
// remove a folder that is in use.
void TestFastFont::cleanup()
{
    m_fb.reset();
    m_cwd.reset();
    m_root.reset();
}

// The file must be in place before the FastFont is constructed, as the constructor reads it. A
// rejected file only gives a warning here, because QVERIFY returns without a value and cannot be
// used in a function that returns one.
std::unique_ptr<FastFont> TestFastFont::syntheticFont()
{
    writeFile(cachePath(10), syntheticCache());
    auto font = std::make_unique<FastFont>(10);
    if (!font->isLoadedFromCache())
        qWarning("synthetic font was not loaded");
    return font;
}

void TestFastFont::rendersFromTheDejaVuFace()
{
    const QFont font = meterFont(14);
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(QFontInfo(font).family(), QString("DejaVu Sans"));
    QVERIFY(QFontInfo(font).exactMatch());
}

// The face is the file of the resource tree, not of the system's font folder: from
// "../fonts/" of the working folder, or else from the tree beside the code.
void TestFastFont::faceShipsWithTheResourceTree()
{
    const QString shipped = TestSupport::buildPath("Resources/vantrelfs/fonts/DejaVuSans.ttf");
    QVERIFY(QFile::exists(shipped));
    QCOMPARE(meterFontFilePath(), shipped);

    QVERIFY(QDir().mkpath(m_root->path() + "/fonts"));
    const QString besideWork = m_root->path() + "/fonts/DejaVuSans.ttf";
    QVERIFY(QFile::copy(shipped, besideWork));
    QCOMPARE(meterFontFilePath(), besideWork);
    QVERIFY(QFile::remove(besideWork));
}

// The offsets unpack as 642 = 1 * 640 + 2, 643 = 1 * 640 + 3 and 1282 = 2 * 640 + 2. The record
// puts width and count before them, and reading it back must give the same glyph.
void TestFastFont::glyphRecordBytes()
{
    const int offsets[] = {642, 643, 1282};
    FastChar glyph(3, offsets, 6, 10);
    QCOMPARE(glyph.getXOffset(0), 2);
    QCOMPARE(glyph.getYOffset(2), 2);
    const QString path = m_root->path() + "/glyph.bin";
    QByteArray record;
    glyph.appendRecord(&record);
    QVERIFY(writeFile(path, record));
    const QList<int32_t> expected = {6, 3, 642, 643, 1282};
    QCOMPARE(ints(readFile(path)), expected);

    FILE* file = fopen(QFile::encodeName(path).constData(), "rb");
    FastChar read(file, 10);
    fclose(file);
    QVERIFY(read.isValid());
    QCOMPARE(read.getWidth(), 6);
    QCOMPARE(read.getCount(), 3);
    QCOMPARE(read.getXOffset(1), 3);
    QCOMPARE(read.getYOffset(1), 1);
}

// Walks the file record by record and matches it with the font in memory. Because the count sets
// where the next record starts, one wrong count shifts all that follow; the walk must end exactly
// at the last word, with nothing missing or left over.
void TestFastFont::cacheFileFollowsRecordLayout()
{
    FastFont font(18);
    QVERIFY(!font.isLoadedFromCache());
    const QList<int32_t> words = ints(readFile(cachePath(18)));
    QVERIFY(!words.isEmpty());
    int at = 0;
    for (int code = 0; code < 256; ++code) {
        QVERIFY2(at + 2 <= words.size(), qPrintable(QString("record %1 cut off").arg(code)));
        const FastChar* glyph = font.getChar(uchar(code));
        QCOMPARE(words[at], glyph->getWidth());
        QCOMPARE(words[at + 1], glyph->getCount());
        if (code < 32) {
            QCOMPARE(words[at], 0);
            QCOMPARE(words[at + 1], 0);
        }
        int previous = -1;
        for (int i = 0; i < glyph->getCount(); ++i) {
            const int offset = words[at + 2 + i];
            QCOMPARE(offset, glyph->getYOffset(i) * 640 + glyph->getXOffset(i));
            QVERIFY(offset > previous); // rows top to bottom, each left to right
            // A glyph lies in a box of twice the font size, here 2 * 18 = 36, in both directions.
            QVERIFY(offset % 640 < 36 && offset / 640 < 36);
            previous = offset;
        }
        at += 2 + glyph->getCount();
    }
    QCOMPARE(at, int(words.size()));
    QVERIFY(font.getChar('A')->getCount() > 0);
    QVERIFY(font.getCharWidth('W') > font.getCharWidth('i'));
}

// The first constructor writes the cache file that the second one loads, so their order matters.
void TestFastFont::cachedFontDrawsLikeRendered()
{
    FastFont rendered(14);
    QVERIFY(!rendered.isLoadedFromCache());
    FastFont cached(14);
    QVERIFY(cached.isLoadedFromCache());
    QVERIFY(sameGlyphs(rendered, cached));

    rendered.drawText(5, 5, Ink, Pangram, g_fb, m_defaultPitch);
    const QImage first = storedDrawBuffer();
    clearScreen(Paper);
    cached.drawText(5, 5, Ink, Pangram, g_fb, m_defaultPitch);
    QVERIFY(countInk() > 100);
    QVERIFY(storedDrawBuffer() == first);
}

void TestFastFont::stemsStayWhole_data()
{
    QTest::addColumn<char>("character");
    QTest::newRow("d") << 'd';
    QTest::newRow("b") << 'b';
    QTest::newRow("h") << 'h';
    QTest::newRow("l") << 'l';
}

// A 10-pixel glyph with a stem from the ascender down to the baseline keeps it whole:
// one column holds at least 7 pixels. The 'd' of "dB" lost its stem when antialiasing
// split it between two columns of half-grey pixels.
void TestFastFont::stemsStayWhole()
{
    QFETCH(char, character);
    FastFont font(10);
    const FastChar* glyph = font.getChar(uchar(character));
    QMap<int, int> columns;
    for (int i = 0; i < glyph->getCount(); ++i)
        ++columns[glyph->getXOffset(i)];
    int tallest = 0;
    for (int pixels : std::as_const(columns))
        tallest = std::max(tallest, pixels);
    QVERIFY2(tallest >= 7, qPrintable(QString::number(tallest)));
}

// The rewritten file must match the deleted one byte for byte, so rendering has to be repeatable.
// No ".part" file may be left behind.
void TestFastFont::deletedCacheIsWrittenAgain()
{
    FastFont first(14);
    const QByteArray bytes = readFile(cachePath(14));
    QVERIFY(!bytes.isEmpty());
    QVERIFY(QFile::remove(cachePath(14)));
    FastFont second(14);
    QVERIFY(!second.isLoadedFromCache());
    QCOMPARE(readFile(cachePath(14)), bytes);
    QVERIFY(FastFont(14).isLoadedFromCache());
    QVERIFY(!QFile::exists(cachePath(14) + ".part"));
}

void TestFastFont::damagedCacheIsRenderedAgain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = syntheticCache();

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("half") << good.left(good.size() / 2);
    QTest::newRow("last offset cut") << good.left(good.size() - 2);
    QTest::newRow("trailing bytes") << good + QByteArray(4, '\0');

    QByteArray negative = good;
    const int32_t minusOne = -1;
    // 32 records of 8 bytes, the 8 bytes of the space and the width of '!' come before this count:
    // 256 + 8 + 4 = 268.
    memcpy(negative.data() + 32 * 8 + 3 * 4, &minusOne, 4); // count of '!'
    QTest::newRow("negative count") << negative;

    QByteArray huge = good;
    const int32_t hugeCount = 0x7fffffff;
    memcpy(huge.data() + 4, &hugeCount, 4); // count of code 0
    QTest::newRow("huge count") << huge;

    QByteArray control = good;
    const int32_t one = 1;
    memcpy(control.data() + 4, &one, 4);
    // Supplies the offset that the new count announces, so the record lengths stay right and only
    // the rule that control codes are empty is broken.
    control.insert(8, QByteArray(4, '\0'));
    QTest::newRow("control code with pixels") << control;

    QByteArray outside = good;
    // Row 19 is still inside the box of 2 * 10 = 20, so x = 25 alone makes this offset invalid.
    const int32_t farAway = 19 * 640 + 25; // x beyond the 20-pixel box
    memcpy(outside.data() + 32 * 8 + 4 * 4, &farAway, 4); // pixel of '!'
    QTest::newRow("offset outside box") << outside;

    QByteArray negativeOffset = good;
    memcpy(negativeOffset.data() + 32 * 8 + 4 * 4, &minusOne, 4);
    QTest::newRow("negative offset") << negativeOffset;

    QByteArray wide = good;
    const int32_t hugeWidth = 0x40000000;
    memcpy(wide.data() + 32 * 8 + 2 * 4, &hugeWidth, 4); // width of '!'
    QTest::newRow("huge width") << wide;
}

void TestFastFont::damagedCacheIsRenderedAgain()
{
    QFETCH(QByteArray, bytes);
    // Must be built before the file is damaged: it renders the glyphs and writes the cache that
    // the repaired file is compared with.
    FastFont reference(10);
    const QByteArray renderedBytes = readFile(cachePath(10));

    QVERIFY(writeFile(cachePath(10), bytes));
    FastFont font(10);
    QVERIFY(!font.isLoadedFromCache());
    QVERIFY(sameGlyphs(font, reference));
    QCOMPARE(readFile(cachePath(10)), renderedBytes);
    font.drawText(0, 0, Ink, Pangram, g_fb, m_defaultPitch);
    QVERIFY(countInk() > 0);
}

void TestFastFont::unwritableFolderStillRenders_data()
{
    QTest::addColumn<bool>("fileInPlaceOfFolder");
    QTest::newRow("missing font folder") << false;
    QTest::newRow("file in place of folder") << true;
}

// With no place to store the cache, each start must render again, which the second pass of the
// loop confirms. A file standing in place of the folder must be left as a file.
void TestFastFont::unwritableFolderStillRenders()
{
    QFETCH(bool, fileInPlaceOfFolder);
    QVERIFY(QDir(m_root->path() + "/fonts").removeRecursively());
    if (fileInPlaceOfFolder) {
        QVERIFY(QDir().mkpath(m_root->path() + "/fonts"));
        QVERIFY(writeFile(fontFolder(), "not a folder"));
    }
    for (int start = 0; start < 2; ++start) {
        FastFont font(10);
        QVERIFY(!font.isLoadedFromCache());
        QVERIFY(font.getChar('A')->getCount() > 0);
        font.drawText(0, 0, Ink, "Abc", g_fb, m_defaultPitch);
        QVERIFY(countInk() > 0);
    }
    QCOMPARE(QFileInfo(fontFolder()).isFile(), fileInPlaceOfFolder);
    QVERIFY(!QFileInfo::exists(fontFolder() + "/fastfont10.bin"));
}

// With digits 10 wide and letters 6, "{12}" is 20 because braces add nothing, "ab\ncd" is 12
// because measuring stops at the newline, and control codes add 0.
void TestFastFont::textWidth_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("digits") << QByteArray("12") << 20;
    QTest::newRow("digits in braces") << QByteArray("{12}") << 20;
    QTest::newRow("stops at newline") << QByteArray("ab\ncd") << 12;
    QTest::newRow("empty") << QByteArray("") << 0;
    // The literal is split because 'b' is a hex digit and would otherwise join the \x1f escape.
    QTest::newRow("control codes") << QByteArray("a\x01\x1f" "b") << 12;
}

void TestFastFont::textWidth()
{
    QFETCH(QByteArray, text);
    QFETCH(int, width);
    auto font = syntheticFont();
    QVERIFY(font->isLoadedFromCache());
    QCOMPARE(font->getTextWidth(text.constData()), width);
    QCOMPARE(font->getTextWidth(nullptr), 0);
}

// Text that is too wide is cut to the longest prefix that leaves room for three dots of 2 pixels
// each. In 30 pixels, 30 - 6 = 24 holds four letters of 6, with dots at 24, 26 and 28. If not even
// the three dots fit, fewer are drawn, down to none.
void TestFastFont::lineInRect_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QList<int>>("letters"); // origins relative to the rectangle
    QTest::addColumn<QList<int>>("dots");

    QTest::newRow("fits left") << QByteArray("1234") << 100 << int(TextAlignmentLeft) << QList<int>{0, 10, 20, 30}
                               << QList<int>{};
    QTest::newRow("fits centre") << QByteArray("1234") << 100 << int(TextAlignmentCenter)
                                 << QList<int>{30, 40, 50, 60} << QList<int>{};
    QTest::newRow("fits right") << QByteArray("1234") << 100 << int(TextAlignmentRight)
                                << QList<int>{60, 70, 80, 90} << QList<int>{};
    // Measured without braces the text is 10 wide and counts as fitting, yet the braces still
    // advance the pen: 7 for the first, then 10 for the digit, so the last one starts at 17,
    // outside the rectangle.
    QTest::newRow("braces ignored for fit") << QByteArray("{1}") << 10 << int(TextAlignmentLeft)
                                            << QList<int>{0, 7, 17} << QList<int>{};
    QTest::newRow("prefix and three dots") << QByteArray("abcdefghij") << 30 << int(TextAlignmentLeft)
                                           << QList<int>{0, 6, 12, 18} << QList<int>{24, 26, 28};
    QTest::newRow("prefix centred") << QByteArray("abcdefghij") << 33 << int(TextAlignmentCenter)
                                    << QList<int>{1, 7, 13, 19} << QList<int>{25, 27, 29};
    QTest::newRow("prefix right") << QByteArray("abcdefghij") << 31 << int(TextAlignmentRight)
                                  << QList<int>{1, 7, 13, 19} << QList<int>{25, 27, 29};
    // Once the text is cut, braces do take room: of 29 - 6 = 23 pixels, 7 + 6 + 6 = 19 are used
    // and another letter would need 25.
    QTest::newRow("braces counted when cut") << QByteArray("{abcdefg}") << 29 << int(TextAlignmentLeft)
                                             << QList<int>{0, 7, 13} << QList<int>{19, 21, 23};
    QTest::newRow("two dots") << QByteArray("abc") << 4 << int(TextAlignmentLeft) << QList<int>{}
                              << QList<int>{0, 2};
    QTest::newRow("one dot") << QByteArray("abc") << 3 << int(TextAlignmentRight) << QList<int>{}
                             << QList<int>{1};
    QTest::newRow("no dots") << QByteArray("abc") << 1 << int(TextAlignmentLeft) << QList<int>{} << QList<int>{};
    // The first line is 12 wide and fits in 14, so the rest is dropped without dots.
    QTest::newRow("cut at newline") << QByteArray("ab\ncdefghijkl") << 14 << int(TextAlignmentLeft)
                                    << QList<int>{0, 6} << QList<int>{};
}

void TestFastFont::lineInRect()
{
    QFETCH(QByteArray, text);
    QFETCH(int, w);
    QFETCH(int, alignment);
    QFETCH(QList<int>, letters);
    QFETCH(QList<int>, dots);
    auto font = syntheticFont();
    const int x = 50;
    const int y = 20;
    font->drawTextLineInRect(x, y, w, 30, Ink, text.constData(), TextAlignment(alignment), g_fb, m_defaultPitch);
    // The line is centred vertically: 20 + (30 - 10) / 2 = 30. Letters have their pixel in that
    // row and dots in the one below, which tells them apart.
    const int top = y + (30 - 10) / 2;
    QList<int> seenLetters = inkInRow(top);
    QList<int> seenDots = inkInRow(top + 1);
    for (int& v : seenLetters)
        v -= x;
    for (int& v : seenDots)
        v -= x;
    QCOMPARE(seenLetters, letters);
    QCOMPARE(seenDots, dots);
    QCOMPARE(countInk(), int(letters.size() + dots.size()));
}

void TestFastFont::twoLinesInRect_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<QList<int>>("origins");
    QTest::newRow("centred") << false << QList<int>{90, 100};
    QTest::newRow("left") << true << QList<int>{50, 60};
}

// Two lines of 10 in a height of 40 start (40 - 20) / 2 = 10 rows down, at 110 and 120. Each line
// is 20 wide, so centring in 100 puts it at 50 + 40 = 90.
void TestFastFont::twoLinesInRect()
{
    QFETCH(bool, left);
    QFETCH(QList<int>, origins);
    auto font = syntheticFont();
    if (left)
        font->drawTextInRectLeft(50, 100, 100, 40, Ink, "12\n34", g_fb, m_defaultPitch);
    else
        font->drawTextInRect(50, 100, 100, 40, Ink, "12\n34", g_fb, m_defaultPitch);
    QCOMPARE(inkInRow(110), origins);
    QCOMPARE(inkInRow(120), origins);
    QCOMPARE(countInk(), 4);
}

// A text clamped to the screen's corner draws its pixels on the screen and asks the
// display layer for none beyond it.
void TestFastFont::drawingIsClampedAndClipped()
{
    TestSupport::StdoutCapture capture;
    auto font = syntheticFont();
    font->drawText(10000, -50, Ink, "12", g_fb, m_defaultPitch);
    // The position is clamped to (799, 0), so '1' has its pixel in the last column and '2' falls
    // off the screen.
    QCOMPARE(inkInRow(0), QList<int>{799});
    QCOMPARE(countInk(), 1);
    font->drawChar(-3, 10000, Ink, '7', g_fb, m_defaultPitch);
    QCOMPARE(stored(0, 479), Ink);
    QCOMPARE(countInk(), 2);
    QVERIFY(!capture.text().contains(QStringLiteral("out of range")));
}

void TestFastFont::glyphsNearSurfaceEdgeStayInside()
{
    TestSupport::StdoutCapture capture;
    FastFont font(18);
    constexpr int Side = 24;
    constexpr uint32_t Guard = 0xFFABCDEFu;
    // The surface takes the first 24 * 24 = 576 words; a write just below its last row would land
    // in the 64 guard words after them.
    uint32_t* pool = g_FrameBuffer.allocate(Side * Side + 64);
    QVERIFY(pool);
    std::fill_n(pool, Side * Side + 64, Guard);
    const tagPitch pitch(Side, Side);
    font.drawText(Side - 6, Side - 6, Ink, "Wg@", pool, pitch);
    font.drawTextInRect(10, 10, 100, 100, Ink, "MMMM\nMMMM", pool, pitch);
    QVERIFY(std::count(pool, pool + Side * Side, Ink) > 0);
    QVERIFY(std::all_of(pool + Side * Side, pool + Side * Side + 64, [](uint32_t p) { return p == Guard; }));
    QVERIFY(!capture.text().contains(QStringLiteral("out of range")));
}

// A pixel at x sets bit 0x80 >> (x % 8), so x = 9 is bit 0x40 of its row's second byte. The 16 x
// 16 bitmap has 2 bytes per row and drops x = 33. The 64 x 64 one is stored in blocks 32 pixels
// wide, with 32 rows of 4 bytes: x = 33 lies in the second block, which starts at byte 32 * 4 =
// 128, and row 2 adds 8.
void TestFastFont::controllerBitmaps()
{
    const int offsets[] = {0, 640 + 9, 2 * 640 + 33};
    FastChar glyph(3, offsets, 40, 32);

    // Filled with 0xEE to show that sm502Cache clears the bits it does not set.
    std::vector<unsigned char> small(16 * 16 / 8, 0xEE);
    glyph.sm502Cache(small.data(), 16);
    QCOMPARE(glyph.getControllerCache(), small.data());
    std::vector<unsigned char> expectedSmall(32, 0);
    expectedSmall[0] = 0x80;
    expectedSmall[1 + 1 * 2] = 0x40;
    QCOMPARE(small, expectedSmall);

    std::vector<unsigned char> large(64 * 64 / 8, 0xEE);
    glyph.sm502Cache(large.data(), 64);
    std::vector<unsigned char> expectedLarge(512, 0);
    expectedLarge[0] = 0x80;
    expectedLarge[1 + 1 * 4] = 0x40;
    expectedLarge[128 + 0 + 2 * 4] = 0x40;
    QCOMPARE(large, expectedLarge);
}

QUILLON_TEST(TestFastFont)

} // namespace FastFontTest

#include "tst_fastfont.moc"
