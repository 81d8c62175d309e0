/*
 * Shows in text lines where loudness logging stands, with a bar for the cached time. Validity is
 * settled once in the constructor and splits the painting: an invalid view draws its note in the
 * static pass, a valid one clears and redraws its lines in the dynamic pass. getContent() builds
 * the lines without drawing them, taking the first from stateLine(), and paintDynamic() puts them
 * on the screen. The bar exists only in a valid view whose instrument asks for it, and without the
 * bar there is no cache line either.
 */
#include "instrumentview/loggingview.h"

#include "application/debug.h"
#include "application/loudnessthread.h"
#include "instrument/logginginstrument.h"
#include "instrumentview/gradientbar.h"
#include "utility/saturatedint.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace {

// Used for measuring alone: the bar starts where this text would end, so changing digits do not
// shift it. Keep its form in step with cacheText().
const char* const CacheTextTemplate = "Cache: 0.0/3h ";
const char* const NotValidNote = QT_TRANSLATE_NOOP("LoggingInstrument",
                                                   "Logging is not possible because\nRecalculation is enabled.");
constexpr int FirstLineOffset = 12;

struct StateText
{
    int state;
    const char* text;
    SchemeColor colour;
    bool readsFreeSpace;
};

// The USB line's ending by the store's state; the flushing state adds its progress.
const StateText StateTexts[] = {
    {LoggingStateUsbNoStick, QT_TRANSLATE_NOOP("LoggingInstrument", "no stick"), SchemeColor21, false},
    {LoggingStateUsbReady, QT_TRANSLATE_NOOP("LoggingInstrument", "ready"), SchemeColor39, true},
    {LoggingStateUsbLogging, QT_TRANSLATE_NOOP("LoggingInstrument", "running"), SchemeColor40, true},
    {LoggingStateUsbFlushing, QT_TRANSLATE_NOOP("LoggingInstrument", "busy"), SchemeColor23, true},
    {LoggingStateUsbFailed, QT_TRANSLATE_NOOP("LoggingInstrument", "write error!"), SchemeColor23, false},
};

const char* const LoggingOffText = QT_TRANSLATE_NOOP("LoggingInstrument", "Logging Off");
const char* const UsbLoggingText = QT_TRANSLATE_NOOP("LoggingInstrument", "USB Logging - ");
const char* const NoRoomText = QT_TRANSLATE_NOOP("LoggingInstrument", "insufficient disk space!");
const char* const RoomText = QT_TRANSLATE_NOOP("LoggingInstrument", "available disk space: ");

// Looks the text up at each call. The context must equal the one in the QT_TRANSLATE_NOOP marks,
// or no translation is found.
QString translated(const char* text)
{
    return QCoreApplication::translate("LoggingInstrument", text);
}

int fontSize()
{
    return g_font14 ? g_font14->getSize() : 0;
}

// Whole lines of 1.5 font sizes.
int lineHeight()
{
    return saturatedTruncation(1.5f * float(fontSize()));
}

// Hours and the tenths of an hour begun in steps of six minutes.
QByteArray cacheText(int seconds)
{
    // 5400 seconds give 1 hour and 1800 / 60 / 6 = 5 tenths, so "1.5". The divisions round down,
    // and 3599 seconds still read "0.9".
    return QStringLiteral("Cache: %1.%2/3h ").arg(seconds / 3600).arg(seconds % 3600 / 60 / 6).toLatin1();
}

} // namespace

LoggingView::LoggingView(int x, int y, int width, int height, LoggingInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , m_instrument(instrument)
    , m_valid(instrument && instrument->isValid())
{
    TRACE_FUNCTION();
    // m_valid comes first because it implies that the instrument is not null.
    if (!m_valid || !m_instrument->isLoggingCacheBarVisible())
        return;
    m_cacheTextWidth = g_font14 ? g_font14->getTextWidth(CacheTextTemplate) : 0;
    // The bar takes the width the text leaves; for a font of size 14 it is 12 pixels high, 12.6
    // truncated.
    m_cacheBar = new GradientBar(x, y, width - m_cacheTextWidth, saturatedTruncation(0.9f * float(fontSize())));
    m_cacheBar->setLevelMaximum(CacheSeconds);
}

LoggingView::~LoggingView()
{
    TRACE_FUNCTION();
    delete m_cacheBar;
}

void LoggingView::paintStaticBackground()
{
    TRACE_FUNCTION();
    if (m_valid || !g_font14)
        return;
    const QByteArray note = translated(NotValidNote).toLatin1();
    g_font14->drawTextInRectLeft(x, y + FirstLineOffset, width, saturatedTruncation(2.2f * float(fontSize())),
                                 getSM502SchemeColor(SchemeColor21), note.constData(), g_fb, m_defaultPitch);
}

void LoggingView::paintUpdate()
{
    TRACE_FUNCTION();
    InstrumentView::paintUpdate();
}

void LoggingView::paintDynamic()
{
    TRACE_FUNCTION();
    // The note comes from the static pass, and clearing here would wipe it out.
    if (!m_valid)
        return;
    clearBackground();
    const Content content = getContent();
    if (g_font14) {
        for (const TextLine& line : content.lines)
            g_font14->drawText(x, line.y, getSM502SchemeColor(line.colour), line.text.constData(), g_fb,
                               m_defaultPitch);
    }
    // A negative count means that there is no cache line to put the bar beside.
    if (m_cacheBar && content.cacheSeconds >= 0) {
        m_cacheBar->setLevel(content.cacheSeconds);
        // Set on each pass, because the cache line moves down when the disk line appears above it.
        m_cacheBar->setPosition(x + m_cacheTextWidth, content.cacheBarY);
        m_cacheBar->draw();
    }
}

LoggingView::Content LoggingView::getContent() const
{
    Content content;
    if (!m_valid)
        return content;
    const int mode = m_instrument->getLoggingMode();
    int lineY = y + FirstLineOffset;
    // Stays negative unless the state reads the free space, which suppresses the disk line.
    float freeSpaceMb = -1.0f;
    content.lines.push_back(stateLine(lineY, mode, m_instrument->getLoggingState(), freeSpaceMb));
    lineY += lineHeight();
    // Not more than 0 MB, or no number at all, shows no disk line.
    if (freeSpaceMb > 0.0f) {
        if (freeSpaceMb < LoudnessThread::MinFreeMb)
            content.lines.push_back({lineY, translated(NoRoomText).toLatin1(), SchemeColor23});
        else
            content.lines.push_back(
                {lineY, (translated(RoomText) + QString::number(double(freeSpaceMb), 'f', 2)
                         + QStringLiteral("MB")).toLatin1(), SchemeColor21});
        lineY += lineHeight();
    }
    LoudnessThread* store = LoggingInstrument::logStore();
    if (!m_cacheBar || mode == LoggingModeOff)
        return content;
    // A missing store or a negative answer counts as an empty cache, since negative values are
    // reserved for "no cache line".
    content.cacheSeconds = std::max(0, store ? store->getTimerange(m_instrument->getAudioGroupName()) : 0);
    content.cacheBarY = lineY + saturatedTruncation(0.1f * float(fontSize()));
    content.lines.push_back({lineY, cacheText(content.cacheSeconds), SchemeColor21});
    return content;
}

LoggingView::TextLine LoggingView::stateLine(int y, int mode, int state, float& freeSpaceMb) const
{
    if (mode == LoggingModeOff)
        return {y, translated(LoggingOffText).toLatin1(), SchemeColor21};
    // Another mode leaves the first row blank but present, so the cache line stays on the second.
    if (mode != LoggingModeUsb)
        return {y, QByteArray(), SchemeColor21};
    QString text = translated(UsbLoggingText);
    SchemeColor colour = SchemeColor21;
    LoudnessThread* store = LoggingInstrument::logStore();
    // A state without a row in the table leaves the bare prefix in the neutral colour.
    for (const StateText& row : StateTexts) {
        if (row.state != state)
            continue;
        text += translated(row.text);
        colour = row.colour;
        // Without a store this becomes 0.0, for which getContent() shows no disk line.
        if (row.readsFreeSpace)
            freeSpaceMb = store ? store->getFreeDiskSpace() : 0.0f;
        // At 40 percent the untranslated line ends in "busy - 40%".
        if (state == LoggingStateUsbFlushing && store)
            text += QStringLiteral(" - %1%").arg(store->getFlushPercentage(m_instrument->getAudioGroupName()));
    }
    return {y, text.toLatin1(), colour};
}
