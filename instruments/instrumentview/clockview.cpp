/*
 * Draws the date above the time, centring the pair vertically and each line horizontally. The
 * constructor builds one font sized to the view; each paintDynamic then clears the background,
 * fetches both texts anew through now() and the global configuration, and measures them with that
 * same font.
 */
#include "instrumentview/clockview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "instrument/clockinstrument.h"
#include "view/antialiasedfontcache.h"
#include "view/polygonblit.h"

#include <algorithm>

namespace {

constexpr int ClockDesignWidth = 95;
constexpr int ClockDesignHeight = 30;
constexpr int ClockFontPerDesignWidth = 15;
// A date or time format that yields other characters, such as letters, needs them added here, or
// they drop out of the line.
const char* const ClockCharacters = "/.:-0123456789 ";

// At least one pixel, so that the smallest views still get a font.
int clockFontSize(int width, int height)
{
    int fittedWidth = ClockDesignWidth;
    int fittedHeight = ClockDesignHeight;
    proportionalScaling(width, height, fittedWidth, fittedHeight);
    // Fifteen is half the design height, so the two lines together fill the box: a 190 x 60 view
    // gives 190 * 15 / 95 = 30 pixels.
    return std::max(1, fittedWidth * ClockFontPerDesignWidth / ClockDesignWidth);
}

} // namespace

ClockView::ClockView(int x, int y, int width, int height, ClockInstrument* instrument, UtcClock clock)
    : InstrumentView(x, y, width, height, instrument)
    , clock(clock)
{
    TRACE_FUNCTION();
    font = AntialiasedFontCache::createFont(getQColorSchemeColor(SchemeColor21), getQColorSchemeColor(SchemeColor1),
                                            clockFontSize(width, height), ClockCharacters);
}

ClockView::~ClockView()
{
    TRACE_FUNCTION();
    delete font;
}

void ClockView::paintDynamic()
{
    TRACE_FUNCTION();
    clearBackground();
    const int size = font->getSize();
    const int top = y + (height - 2 * size) / 2;
    drawCentred(top, getDateText());
    drawCentred(top + size, getTimeText());
}

QByteArray ClockView::getDateText() const
{
    return g_globalConfig ? g_globalConfig->getDate(now()).toLatin1() : QByteArray();
}

QByteArray ClockView::getTimeText() const
{
    return g_globalConfig ? g_globalConfig->getTime(now()).toLatin1() : QByteArray();
}

QDateTime ClockView::now() const
{
    return clock ? clock() : QDateTime::currentDateTimeUtc();
}

void ClockView::drawCentred(int top, const QByteArray& text) const
{
    const int left = x + (width - font->getTextWidth(text.constData())) / 2;
    font->drawText(left, top, text.constData());
}
