/*
 * Turns a timecode word, or the demo clock, into a line of text and draws it centred. The
 * constructor builds the font once from the view's size, and the destructor deletes it. Each
 * paintDynamic clears the background, asks getText for the current string and places it by the
 * font's own measures, so nothing of the reading is stored between frames.
 */
#include "instrumentview/timecodereaderview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "config/schemecolor.h"
#include "hardware/systemfunctions.h"
#include "instrument/timecodereaderinstrument.h"
#include "view/antialiasedfontcache.h"
#include "view/polygonblit.h"

#include <QDateTime>
#include <QString>

namespace {

// The text is sized for this box; the font grows with the box fitted into the view.
constexpr int TimecodeBoxWidth = 200;
constexpr int TimecodeBoxHeight = 30;
constexpr int TimecodeFontSizeInBox = 29;
// Room below the text's line within the view's height.
constexpr int TimecodeTextBottomMargin = 10;
// The demo clock counts this many frames per second.
constexpr float DemoClockFrameRate = 25.0f;
const char* const TimecodeCharacters = "=!/.:-0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const char* const LtcNotValidText = "LTC not valid!";

int timecodeFontSizeFor(int width, int height)
{
    int fittedWidth = TimecodeBoxWidth;
    int fittedHeight = TimecodeBoxHeight;
    proportionalScaling(width, height, fittedWidth, fittedHeight);
    // Multiplies before dividing, as dividing first would lose the fraction: a fitted width of 400
    // gives size 400 * 29 / 200 = 58.
    return fittedWidth * TimecodeFontSizeInBox / TimecodeBoxWidth;
}

bool isDemoSetting()
{
    return g_globalConfig && g_globalConfig->isDemo();
}

QByteArray timecodeDigitsText(const TimecodeDigits& digits)
{
    return QString::asprintf("%d%d:%d%d:%d%d.%d%d", digits.hoursTens, digits.hoursUnits, digits.minutesTens,
                             digits.minutesUnits, digits.secondsTens, digits.secondsUnits, digits.framesTens,
                             digits.framesUnits)
        .toLatin1();
}

} // namespace

TimecodeReaderView::TimecodeReaderView(int x, int y, int width, int height, TimecodeReaderInstrument* model,
                                       MicrosecondClock clock)
    : InstrumentView(x, y, width, height, model)
    , m_model(model)
    , m_clock(clock ? clock : getMicroseconds)
{
    TRACE_FUNCTION();
    // Without a model the text takes instrument colour 0.
    const QColor text = getQtInstrumentColor(m_model ? m_model->getColorIndex() : 0);
    m_font = AntialiasedFontCache::createFont(text, getQColorSchemeColor(SchemeColor1),
                                              timecodeFontSizeFor(width, height), TimecodeCharacters);
}

TimecodeReaderView::~TimecodeReaderView()
{
    TRACE_FUNCTION();
    delete m_font;
}

void TimecodeReaderView::paintDynamic()
{
    TRACE_FUNCTION();
    clearBackground();
    const QByteArray text = getText();
    m_font->drawText(getTextLeft(text), getTextTop(), text.constData());
}

QByteArray TimecodeReaderView::getText() const
{
    TRACE_FUNCTION();
    // The demo setting is tested before the model, so the demo clock shows even without one. Its
    // microseconds are divided by 1000 for Qt's milliseconds.
    if (isDemoSetting()) {
        const QTime time = QDateTime::fromMSecsSinceEpoch(m_clock() / 1000, Qt::UTC).time();
        return timecodeDigitsText(TimecodeDigits::fromTime(time, DemoClockFrameRate));
    }
    if (!m_model)
        return QByteArray();
    const unsigned timecode = m_model->getTimecode();
    // A zero word means no reading for LTC alone; for other types it is formatted like any other.
    if (timecode == 0 && m_model->getTimecodeType() == TimecodeTypeLtc)
        return LtcNotValidText;
    return timecodeText(timecode);
}

QByteArray TimecodeReaderView::timecodeText(unsigned timecode)
{
    return timecodeDigitsText(TimecodeReaderInstrument::unpackTimecode(timecode));
}

int TimecodeReaderView::getTextTop() const
{
    // The margin lifts the line by half its 10 pixels: height 100 and font size 40 put the top 25
    // below the view's.
    return getScreenY0() + (height - m_font->getSize() - TimecodeTextBottomMargin) / 2;
}

int TimecodeReaderView::getTextLeft(const QByteArray& text) const
{
    return getScreenX0() + (width - m_font->getTextWidth(text.constData())) / 2;
}
