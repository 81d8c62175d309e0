/*
 * Turns one font face into 256 glyphs of a fixed pixel size and draws text with them. The
 * constructor tries the writable cache file, then the bundle's, and renders through Qt only when
 * neither loads; whichever way it goes, each slot of m_chars ends up with a glyph, so the text
 * methods index it by byte value without a null check. The rectangle methods split text into
 * lines, align them and shorten what is too wide, and the pixels are drawn by FastChar, which also
 * clips them to the surface.
 */
#include "fastfont.h"

#include "application/debug.h"
#include "hardware/hardware.h"
#include "utility/atomicfilewrite.h"
#include "utility/resourcefile.h"
#include "utility/writablepath.h"
#include "view/resourcefont.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

FastFont* g_font10 = nullptr;
FastFont* g_font14 = nullptr;
FastFont* g_font18 = nullptr;
FastFont* g_font48 = nullptr;

namespace {

// Shipped in the resource tree, so every machine renders the same glyphs.
const char* const MeterFontFile = "../fonts/DejaVuSans.ttf";
const char* const MeterFontFamily = "DejaVu Sans";
const char* const CacheFilePattern = "../fonts/fastfont/fastfont%1.bin";
constexpr int GlyphCount = 256;
constexpr int FirstPrintable = 32;
// Rendering is white on black, so one colour channel is enough to tell a set pixel from
// background.
constexpr int SetPixelGreen = 128;

} // namespace

QString meterFontFilePath()
{
    TRACE_FUNCTION();
    return resourceFilePath(QString::fromLatin1(MeterFontFile));
}

namespace {

void clampToDrawingArea(int& x, int& y)
{
    // The lower bound is applied last, so a drawing area of zero width gives 0 and not -1.
    x = std::max(std::min(x, g_graphics_width - 1), 0);
    y = std::max(std::min(y, g_graphics_height - 1), 0);
}

// Characters of the first line: up to the end or the first newline.
int lineLength(const char* text)
{
    int n = 0;
    while (text[n] && text[n] != '\n')
        ++n;
    return n;
}

// Resolved against the working folder alone, whereas cacheFileName goes through writablePath; the
// two may name the same file.
QString bundleCacheFileName(int size)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLatin1(CacheFilePattern).arg(size)));
}

} // namespace

QFont meterFont(int pixelSize)
{
    TRACE_FUNCTION();
    const QString family = resourceFontFamily(MeterFontFile, MeterFontFamily);
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(std::max(pixelSize, 1));
    font.setHintingPreference(QFont::PreferFullHinting);
    // Without font merging, a character the face lacks isn't borrowed from another font of the
    // system.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    // getTextWidth adds up single advances, which matches the drawn text only while no pair of
    // characters is kerned.
    font.setKerning(false);
    return font;
}

QFont meterFontFitting(int pixelSize, const QString& text, int room)
{
    TRACE_FUNCTION();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int smallest = std::max(pixelSize * 2 / 3, 1);
    // A pixelSize of 18 tries 18 down to 13 and then returns 12 without measuring it.
    for (int size = std::max(pixelSize, 1); size > smallest; --size) {
        const QFont font = meterFont(size);
        const QFontMetrics metrics(font);
        const bool fits = std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
            // No word wrap is asked for, so the rectangle only places the line and doesn't limit
            // the width that is measured.
            return metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignCenter, line).width() <= room;
        });
        if (fits)
            return font;
    }
    return meterFont(smallest);
}

FastFont::FastFont(int size)
    : m_size(size)
{
    TRACE_FUNCTION();
    // Larger sizes would need a box wider than the 640 pixels an offset can encode per row.
    if (size < 1 || size > MaxSize) {
        printf("font size %i not supported, glyphs left empty\n", size);
        for (FastChar*& glyph : m_chars)
            glyph = new FastChar(0, nullptr, 0, size);
        return;
    }
    const QString writable = cacheFileName(size);
    const QString bundle = bundleCacheFileName(size);
    // The bundle's file is tried only when it is a different one, so a damaged file isn't read
    // twice. A failed load leaves the slots null for the next attempt to fill.
    if (load(writable) || (bundle != writable && load(bundle))) {
        m_loadedFromCache = true;
        qDebug("font for size %i loaded from disk", size);
        return;
    }
    // Empty glyphs are not worth a cache file: it would load as valid once a display is there.
    if (!render())
        return;
    qDebug("font for size %i created", size);
    // Rendered glyphs go to the writable path, which is also the first one tried at the next
    // start.
    save(writable);
}

FastFont::~FastFont()
{
    deleteChars();
}

void FastFont::deleteChars()
{
    for (FastChar*& glyph : m_chars) {
        delete glyph;
        // Cleared because a failed load is followed by another load or by render, and the
        // destructor comes through here again.
        glyph = nullptr;
    }
}

QString FastFont::cacheFileName(int size)
{
    TRACE_FUNCTION();
    return writablePath(QString::fromLatin1(CacheFilePattern).arg(size));
}

// Checks the whole file before any glyph is used: a short, long or corrupt file
// counts as missing, so the font is rendered and the file written again.
bool FastFont::load(const QString& fileName)
{
    TRACE_FUNCTION();
    FILE* file = fopen(QFile::encodeName(fileName).constData(), "rb");
    if (!file)
        return false;
    const long long box = 2LL * m_size;
    // The least a file can hold is 256 empty records of two 32-bit words, 2048 bytes.
    const long long smallest = GlyphCount * 8LL;
    // The most is each pixel of each box set: size 10 has 400 pixels per box, so 1608 bytes per
    // glyph and 411648 in all. Checking this first rejects a wildly wrong file before a glyph is
    // allocated.
    const long long largest = GlyphCount * (8LL + 4LL * box * box);
    long long length = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        length = ftell(file);
    bool ok = length >= smallest && length <= largest && fseek(file, 0, SEEK_SET) == 0;
    for (int code = 0; ok && code < GlyphCount; ++code) {
        m_chars[code] = new FastChar(file, m_size);
        // Codes below 32 are written without pixels by render, so pixels there mean the file isn't
        // one of this font's.
        ok = m_chars[code]->isValid() && (code >= FirstPrintable || m_chars[code]->getCount() == 0);
    }
    // The last record must end exactly at the end of the file; bytes left over reject it as well.
    ok = ok && ftell(file) == length;
    fclose(file);
    if (!ok) {
        printf("font cache %s is damaged, rendering the font again\n", QFile::encodeName(fileName).constData());
        deleteChars();
    }
    return ok;
}

bool FastFont::render()
{
    TRACE_FUNCTION();
    const int box = 2 * m_size;
    // Qt can't render text without a QGuiApplication. The slots still get empty glyphs so that
    // drawing and measuring work, and the constructor skips the save on false.
    if (!qGuiApp) {
        printf("font for size %i: no Qt application to render with, glyphs left empty\n", m_size);
        for (FastChar*& glyph : m_chars)
            glyph = new FastChar(0, nullptr, 0, m_size);
        return false;
    }
    // Glyphs are one bit deep: rendered without antialiasing, every stem lands whole on a
    // pixel column instead of being split into two half-grey ones below the threshold
    // (at 10 pixels the 'd' of "dB" lost its stem).
    QFont font = meterFont(m_size);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    const QFontMetrics metrics(font);
    QImage image(box, box, QImage::Format_RGB32);
    // Room for each pixel of the box, so the scan below can't write past the end, whatever the
    // glyph looks like. It is reused for all glyphs, as FastChar copies what it needs.
    std::vector<int> offsets(size_t(box) * box);
    for (int code = 0; code < GlyphCount; ++code) {
        if (code < FirstPrintable) {
            m_chars[code] = new FastChar(0, nullptr, 0, m_size);
            continue;
        }
        // Latin-1 maps each byte to the code point of the same number, so text passed to the draw
        // methods is read as Latin-1, not UTF-8.
        const QString character(QChar::fromLatin1(char(code)));
        image.fill(Qt::black);
        {
            // The inner scope ends the painter before the image's scan lines are read.
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::white);
            // The y given is the baseline: at size 10 it lies at 9 in a box 20 high, which leaves
            // the lower half for descenders.
            painter.drawText(0, m_size - 1, character);
        }
        int count = 0;
        for (int y = 0; y < box; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < box; ++x) {
                if (qGreen(row[x]) > SetPixelGreen)
                    offsets[size_t(count++)] = y * FastChar::RowStride + x;
            }
        }
        // The loader accepts advances within the box; keep what is written loadable.
        const int width = std::max(0, std::min(metrics.horizontalAdvance(character), box));
        m_chars[code] = new FastChar(count, offsets.data(), width, m_size);
    }
    return true;
}

// Replaced whole or not at all, so a reader never sees half a cache.
void FastFont::save(const QString& fileName) const
{
    TRACE_FUNCTION();
    const QString folder = QFileInfo(fileName).absolutePath();
    // A missing folder is created only below the user's state folder; no folders are made
    // elsewhere.
    if (!QFileInfo::exists(folder) && fileName.startsWith(userStateFolder() + QLatin1Char('/')))
        QDir().mkpath(folder);
    QByteArray bytes;
    // Records carry no code of their own, so load depends on this order.
    for (int code = 0; code < GlyphCount; ++code)
        m_chars[code]->appendRecord(&bytes);
    if (!writeFileAtomically(fileName, bytes)) {
        printf("font for size %i not saved: %s cannot be written\n", m_size, QFile::encodeName(fileName).constData());
        return;
    }
    qDebug("font for size %i saved", m_size);
}

int FastFont::getCharWidth(char c) const
{
    // The cast matters where char is signed: byte 228 would otherwise index at -28.
    return m_chars[static_cast<unsigned char>(c)]->getWidth();
}

// Measures the first line only, so a pointer into the middle of a longer text works; null has
// width 0.
int FastFont::getTextWidth(const char* text) const
{
    if (!text)
        return 0;
    int width = 0;
    for (const char* p = text; *p && *p != '\n'; ++p) {
        if (*p != '{' && *p != '}')
            width += getCharWidth(*p);
    }
    return width;
}

void FastFont::drawChar(int x, int y, uint32_t colour, char c, uint32_t* surface, const tagPitch& pitch) const
{
    // Only the starting point is moved into the drawing area; pixels of the glyph that reach
    // beyond the surface are dropped in FastChar::draw.
    clampToDrawingArea(x, y);
    m_chars[static_cast<unsigned char>(c)]->draw(x, y, colour, 0, surface, pitch);
}

void FastFont::drawText(int x, int y, uint32_t colour, const char* text, uint32_t* surface,
                        const tagPitch& pitch) const
{
    if (!text)
        return;
    clampToDrawingArea(x, y);
    m_chars[' ']->draw(x, y, colour, 0, surface, pitch);
    for (const char* p = text; *p && *p != '\n'; ++p) {
        const FastChar* glyph = m_chars[static_cast<unsigned char>(*p)];
        glyph->draw(x, y, colour, 0, surface, pitch);
        x += glyph->getWidth();
    }
}

// Draws the text up to its first newline, centred vertically in h and aligned within w, and
// shortens it with dots when it is wider than w.
void FastFont::drawTextLineInRect(int x, int y, int w, int h, uint32_t colour, const char* text,
                                  TextAlignment alignment, uint32_t* surface, const tagPitch& pitch) const
{
    if (!text)
        return;
    x = std::max(std::min(std::max(x, 0), g_graphics_width - 1), 0);
    y = std::max(std::min(std::max(y, 0), g_graphics_height - 1), 0);
    w = std::max(w, 0);
    h = std::max(h, 0);
    // Size 14 in a height of 30 starts 8 pixels down.
    y += (h - m_size) / 2;

    const int textWidth = getTextWidth(text);
    if (textWidth <= w) {
        if (alignment == TextAlignmentCenter)
            x += (w - textWidth) / 2;
        else if (alignment == TextAlignmentRight)
            x += w - textWidth;
        drawText(x, y, colour, text, surface, pitch);
        return;
    }

    // Too wide: the longest prefix that fits with three dots, fewer dots when
    // not even those fit.
    const FastChar* dot = m_chars['.'];
    const int dotWidth = dot->getWidth();
    const int length = lineLength(text);
    // The three dots are reserved before any character is taken. With w 50, dots 3 wide and
    // characters 6 wide, six characters bring used to 45 and a seventh would make 51, so the
    // prefix is 36 wide.
    int used = 3 * dotWidth;
    int n = 0;
    int prefixWidth = 0;
    while (n < length && used + getCharWidth(text[n]) <= w) {
        used += getCharWidth(text[n]);
        prefixWidth += getCharWidth(text[n]);
        ++n;
    }
    int dots = 3;
    // Runs only when the dots alone are too wide, in which case no character was taken: w 7 with
    // dots 3 wide goes from 9 to 6 and keeps two dots.
    while (used > w && dots > 0) {
        used -= dotWidth;
        --dots;
    }
    // Aligns the prefix and its dots as one piece: in the example above centring adds (50 - 36 -
    // 9) / 2 = 2.
    if (alignment == TextAlignmentCenter)
        x += (w - prefixWidth - dots * dotWidth) / 2;
    else if (alignment == TextAlignmentRight)
        x += w - prefixWidth - dots * dotWidth;
    // Drawn glyph by glyph, since drawText would go on to the end of the line instead of stopping
    // after n characters.
    for (int i = 0; i < n; ++i) {
        const FastChar* glyph = m_chars[static_cast<unsigned char>(text[i])];
        glyph->draw(x, y, colour, 0, surface, pitch);
        x += glyph->getWidth();
    }
    for (int i = 0; i < dots; ++i) {
        dot->draw(x, y, colour, 0, surface, pitch);
        x += dotWidth;
    }
}

void FastFont::drawTextLineInRect(int x, int y, int w, int h, uint32_t colour, const char* text,
                                  uint32_t* surface, const tagPitch& pitch) const
{
    drawTextLineInRect(x, y, w, h, colour, text, TextAlignmentCenter, surface, pitch);
}

void FastFont::drawTextInRectImpl(int x, int y, int w, int h, uint32_t colour, const char* text,
                                  TextAlignment alignment, uint32_t* surface, const tagPitch& pitch) const
{
    if (!text)
        return;
    // A newline at the end counts as one more, empty line and so shifts the block up by half a
    // line.
    int lines = 1;
    for (const char* p = text; *p; ++p)
        lines += *p == '\n' ? 1 : 0;
    // Two lines of size 14 in a height of 60 start 16 pixels down.
    y += (h - lines * m_size) / 2;
    const char* line = text;
    while (line) {
        // The line isn't copied out, as the callee stops at the newline itself. Passing m_size as
        // the height makes its vertical centring add nothing.
        drawTextLineInRect(x, y, w, m_size, colour, line, alignment, surface, pitch);
        y += m_size;
        line = strchr(line, '\n');
        if (line)
            ++line;
    }
}

void FastFont::drawTextInRect(int x, int y, int w, int h, uint32_t colour, const char* text, uint32_t* surface,
                              const tagPitch& pitch) const
{
    drawTextInRectImpl(x, y, w, h, colour, text, TextAlignmentCenter, surface, pitch);
}

void FastFont::drawTextInRectLeft(int x, int y, int w, int h, uint32_t colour, const char* text,
                                  uint32_t* surface, const tagPitch& pitch) const
{
    drawTextInRectImpl(x, y, w, h, colour, text, TextAlignmentLeft, surface, pitch);
}

// Glyph bitmaps lie in the buffer by code: at size 16 each takes 32 bytes, so 'A', code 65, starts
// at byte 2080. The glyphs keep pointers into the buffer, which therefore has to outlive their
// use.
void FastFont::sm502Cache(unsigned char* buffer, int size)
{
    TRACE_FUNCTION();
    if (!buffer || size < 8)
        return;
    m_controllerCacheSize = size;
    const size_t glyphBytes = size_t(size) * size / 8;
    for (int code = 0; code < GlyphCount; ++code)
        m_chars[code]->sm502Cache(buffer + glyphBytes * size_t(code), size);
}
