/*
 * Turns the state of the SDI input hardware into readable text and draws it in columns. The
 * constructor picks a font size from the view's size and derives the unit from it; getTextLines
 * then builds the list of placed texts from the current hardware state, and paintDynamic draws
 * that list. Between frames the view keeps just the font and the unit, so lock, format and groups
 * are read again on every dynamic pass. Without the g_cyclone object the input counts as unlocked.
 */
#include "instrumentview/sdiinterfaceview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "hardware/cyclone.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "view/antialiasedfontcache.h"
#include "view/polygonblit.h"

#include <iterator>

namespace {

// The layout is drawn for this box; the font grows with the box fitted into the view.
constexpr int LayoutBoxWidth = 230;
constexpr int LayoutBoxHeight = 240;
constexpr int MinimumFontSize = 10;
// Handed to the font cache as its character set. It covers all characters of the texts built
// below; a new text with another character needs it extended here.
const char* const FontCharacters = "+-/.,:%0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";

constexpr unsigned FormatCodeMask = 0x3F;

// Standard by format code: each row covers the codes up to its last one.
struct SdiStandardRow
{
    unsigned lastCode;
    const char* text;
};
// Searched from the top for the first row whose last code reaches the format code, so the rows
// must stay in ascending order: 0 and 1 give SD, 2 to 24 HD, 25 to 51 3G, and 52 to 63 match no
// row.
const SdiStandardRow SdiStandardRows[] = {
    {1, "SD"},
    {24, "HD"},
    {51, "3G"},
};

// Video format by format code, from code 0.
const char* const VideoFormats[] = {
    "525i/59,49",
    "625i/50",
    "720p/23,98",
    "720p/24",
    "720p/25",
    "720p/29,97",
    "720p/30",
    "720p/50",
    "720p/59,94",
    "720p/60Hz",
    "1035i/59,94",
    "1035i/60",
    "1080i/50",
    "1080i/59,94",
    "1080i/60",
    "1080sF/23,98",
    "1080sF/24",
    "1080sF/25",
    "1080sF/29,97",
    "1080sF/30",
    "1080p/23,98",
    "1080p/24",
    "1080p/25",
    "1080p/29,97",
    "1080p/30",
    "1080p/50",
    "1080p/59,94",
    "1080p/60",
    "1080p/50",
    "1080p/59,94",
    "1080p/60",
    "720p/23,98",
    "720p/24",
    "720p/25",
    "720p/29,97",
    "720p/30",
    "720p/50",
    "720p/59,94",
    "720p/60",
    "1080i/50",
    "1080i/59,94",
    "1080i/60",
    "1080sF/23,98",
    "1080sF/24",
    "1080sF/25",
    "1080sF/29,97",
    "1080sF/30",
    "1080p/23,98",
    "1080p/24",
    "1080p/25",
    "1080p/29,97",
    "1080p/30",
};

constexpr int EmbeddedGroupsOf3G = 8;
constexpr int EmbeddedGroups = 4;

bool isSdiLocked()
{
    return g_cyclone && g_cyclone->isSdiLocked();
}

// Zero without the hardware object. Zero is also a valid format code (SD, 525i), so the format
// getters test the lock before they decode.
unsigned sdiStatusWord()
{
    return g_cyclone ? unsigned(g_cyclone->getSdiStatus()) : 0;
}

// A status word of 0x59 gives code 0x19, which is 25: 3G and 1080p/50.
unsigned formatCode()
{
    return sdiStatusWord() & FormatCodeMask;
}

bool isSdiGroupAvailable(int group)
{
    return g_cyclone && g_cyclone->isSdiGroupAvailable(group);
}

bool isDebug()
{
    return g_globalConfig && g_globalConfig->isDebug();
}

// A fitted box width of 460 gives size 20; a width of 200 would give 8 and is raised to 10.
int fontSizeFor(int width, int height)
{
    int fittedWidth = LayoutBoxWidth;
    int fittedHeight = LayoutBoxHeight;
    proportionalScaling(width, height, fittedWidth, fittedHeight);
    const int size = fittedWidth * 10 / LayoutBoxWidth;
    return size < MinimumFontSize ? MinimumFontSize : size;
}

} // namespace

const char* getSdiFormat()
{
    TRACE_FUNCTION();
    if (!isSdiLocked())
        return "";
    const unsigned code = formatCode();
    for (const SdiStandardRow& row : SdiStandardRows) {
        if (code <= row.lastCode)
            return row.text;
    }
    return "";
}

const char* getVideoFormat()
{
    TRACE_FUNCTION();
    if (!isSdiLocked())
        return "";
    const unsigned code = formatCode();
    return code < std::size(VideoFormats) ? VideoFormats[code] : "";
}

SdiInterfaceView::SdiInterfaceView(int x, int y, int width, int height, SdiInterfaceInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
{
    TRACE_FUNCTION();
    const int size = fontSizeFor(width, height);
    font = AntialiasedFontCache::createFont(getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor1),
                                            size, FontCharacters);
    // Size 10 gives unit 100, so a row is 10 pixels high and the columns start 110 and 170 pixels
    // from the left edge.
    unit = font->getSize() * 100 / 10;
}

SdiInterfaceView::~SdiInterfaceView()
{
    TRACE_FUNCTION();
    delete font;
}

void SdiInterfaceView::paintStaticBackground()
{
    TRACE_FUNCTION();
    clearBackground();
    InstrumentView::paintStaticBackground();
}

void SdiInterfaceView::paintDynamic()
{
    TRACE_FUNCTION();
    for (const TextLine& line : getTextLines())
        font->drawText(line.x, line.y, line.text.constData());
}

std::vector<SdiInterfaceView::TextLine> SdiInterfaceView::getTextLines() const
{
    TRACE_FUNCTION();
    const int column1 = x + unit * 110 / 100;
    const int column2 = x + unit * 170 / 100;
    const int row = unit * 10 / 100;
    std::vector<TextLine> lines;
    int top = y + unit * 20 / 100;
    lines.push_back({x, top, "SDI Interface"});
    top += unit * 20 / 100;
    if (isDebug()) {
        lines.push_back({x, top, QString::asprintf("SDI-Status Word: 0x%08x", sdiStatusWord()).toLatin1()});
        top += row;
    }
    const bool locked = isSdiLocked();
    lines.push_back({x, top, "Input:"});
    lines.push_back({column1, top, locked ? "locked" : "unlocked"});
    top += row;
    if (!locked)
        return lines;
    // Held as a QByteArray so that the test for "3G" below compares characters, not pointers. It
    // is empty for a code without a row, which leaves the second column blank and the group count
    // at four.
    const QByteArray standard = getSdiFormat();
    lines.push_back({x, top, "SDI format:"});
    lines.push_back({column1, top, standard});
    top += row;
    lines.push_back({x, top, "Video format:"});
    lines.push_back({column1, top, getVideoFormat()});
    top += row;
    const int groups = standard == "3G" ? EmbeddedGroupsOf3G : EmbeddedGroups;
    for (int group = 0; group < groups; ++group) {
        const bool available = isSdiGroupAvailable(group);
        lines.push_back({x, top, QString::asprintf("Audio Signal Grp%i:", group + 1).toLatin1()});
        lines.push_back({column1, top, available ? "Ch 1/2" : "  -"});
        lines.push_back({column2, top, available ? "Ch 3/4" : "  -"});
        top += row;
    }
    return lines;
}
