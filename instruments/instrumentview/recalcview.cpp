/*
 * Draws three timecodes in a frame of brackets and separators, or a note when there is no timecode
 * group. The constructor first settles layout and font size, then builds the fonts and measures
 * cells with them, and last prints "-----" into the text buffers. The static pass draws the frame
 * and the cells; the dynamic pass fetches fresh values, reprints only the texts whose value
 * changed, then repaints the cells. The held values decide what is reprinted, so value, text and,
 * for the current timecode, the font have to change together, which the setters ensure.
 */
#include "instrumentview/recalcview.h"

#include "application/debug.h"
#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/iloudnesslogstore.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/recalcinstrument.h"
#include "instrumentview/timecodereaderview.h"
#include "utility/saturatedint.h"
#include "view/antialiasedfontcache.h"
#include "view/fastfont.h"
#include "view/sm502.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Width per font pixel of the wide line and of the tall block.
constexpr float WideWidthPerSize = 158.0f / 7.0f;
constexpr float TallWidthPerSize = 53.0f / 7.0f;
constexpr int FirstFontSize = 14;
// Added to the text height before a size counts as fitting: at size 14 the wide line needs 26
// pixels, the tall block 4 * 14 + 12 = 68.
constexpr int HeightMargin = 12;
constexpr int TallLines = 4;
constexpr int TimecodeShift = 38;
const char* const NoneText = "-----";
// Gives the width of a cell; the texts are centred in that width.
const char* const WidestTimecode = "00:00:00.00";
// Must hold the characters of the three tags and of "-----" besides the digits, as the frame font
// draws them all.
const char* const FrameGlyphs = "0123456789:.- []<";
// Has no '-', so the absent timecode has to be drawn with the frame font; setCurrent makes that
// switch.
const char* const StatusGlyphs = "0123456789:. ";

// Hours that no timecode reaches: a frame rate this small counts no real frame.
constexpr float MaxHours = 1000000.0f;
// Frame counts beyond an int are no frame counts.
constexpr float MaxFrames = 2147483648.0f;

// Used both to choose the note's glyphs and to draw it, so that the font holds the characters of
// the translated text.
QString noTimecodeText()
{
    return QCoreApplication::translate("Recalculation", "No timecode");
}

// The buffer must have room for TextBufferSize characters; a longer text is cut and still
// terminated.
void copyText(char* buffer, const char* text)
{
    std::snprintf(buffer, RecalcView::TextBufferSize, "%s", text);
}

// At size 14 the line needs about 14 * 158 / 7 = 316 pixels of width.
bool fitsWide(int width, int height, int size)
{
    return float(height) >= float(size + HeightMargin) && float(width) >= float(size) * WideWidthPerSize;
}

// At size 14 the block needs about 14 * 53 / 7 = 106 pixels of width.
bool fitsTall(int width, int height, int size)
{
    return float(height) >= float(size * TallLines + HeightMargin) && float(width) >= float(size) * TallWidthPerSize;
}

// The current timecode's colour by the store's status; red only while there is one.
SchemeColor statusColour(int status, bool hasCurrent)
{
    switch (status) {
    case RecalcStatusInside:
        return SchemeColor39;
    case RecalcStatusAfterEnd:
        return SchemeColor40;
    case RecalcStatusElsewhere:
        return hasCurrent ? SchemeColor23 : SchemeColor21;
    default:
        return SchemeColor21;
    }
}

} // namespace

// Only this bracket is measured; m_bracketWidth stands for the closing one too, so the two should
// stay equally wide.
const char* const RecalcView::s_tagStart = "[ ";
const char* const RecalcView::s_tagSep = " < ";
const char* const RecalcView::s_tagEnd = " ]";

RecalcView::RecalcView(int x, int y, int width, int height, RecalcInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , m_instrument(instrument)
{
    TRACE_FUNCTION();
    layOut(width, height);
    if (!m_tooSmall)
        createFonts();
    // The setters run although the members already hold -1: they fill the text buffers, which
    // updateTimecodes leaves alone while a value stays the same. They follow createFonts because
    // setCurrent picks one of its fonts.
    setFirst(-1);
    setCurrent(-1);
    setLast(-1);
}

RecalcView::~RecalcView()
{
    TRACE_FUNCTION();
    // m_currentFont points to one of these two and must not be deleted as well.
    delete m_statusFont;
    delete m_frameFont;
}

void RecalcView::layOut(int width, int height)
{
    // The layout is chosen at the smallest size and then kept while the font grows. A view of 400
    // by 60 becomes wide; one of 300 by 100 is below 316 pixels and becomes tall.
    m_wide = float(width) > float(FirstFontSize) * WideWidthPerSize && width > height;
    m_tooSmall = !(m_wide ? fitsWide(width, height, FirstFontSize) : fitsTall(width, height, FirstFontSize));
    if (m_tooSmall)
        return;
    AudioGroup* group = audioGroup();
    // A group with another loudness type gives null here, and the view then shows the current
    // timecode only.
    auto* standard = group ? dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType()) : nullptr;
    m_recalcMode = standard && standard->getTestTimeControlStart() == TestTimeControlStartTimecodeRecalc;
    // The glyph cache renders no larger font.
    while (m_fontSize <= FastFont::MaxSize
           && (m_wide ? fitsWide(width, height, m_fontSize) : fitsTall(width, height, m_fontSize)))
        ++m_fontSize;
    // The loop ends one past the last size that fits. In a wide view of 400 by 60, 17 needs about
    // 384 pixels and 18 about 406, so it stops at 18 and this returns to 17.
    if (m_fontSize > FirstFontSize)
        --m_fontSize;
}

// Without a timecode group there is nothing to show but the note, whatever the start
// mode says.
void RecalcView::createFonts()
{
    const QColor text = getQColorSchemeColor(SchemeColor21);
    const QColor background = getQColorSchemeColor(SchemeColor1);
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    if (!timecodeGroup) {
        // This font holds the note's characters only. Leaving m_statusFont null is what makes
        // showsTimecodes answer false.
        m_frameFont = AntialiasedFontCache::createFont(text, background, m_fontSize,
                                                       noTimecodeText().toLatin1().constData());
        m_currentFont = m_frameFont;
        return;
    }
    m_frameRate = timecodeGroup->getTimecodeFramerate();
    m_frameFont = AntialiasedFontCache::createFont(text, background, m_fontSize, FrameGlyphs);
    m_statusFont = AntialiasedFontCache::createFont(text, background, m_fontSize, StatusGlyphs);
    m_currentFont = m_statusFont;
    m_timecodeWidth = m_frameFont->getTextWidth(WidestTimecode);
    m_bracketWidth = m_frameFont->getTextWidth(s_tagStart);
    m_separatorWidth = m_frameFont->getTextWidth(s_tagSep);
    // With cells of 100, brackets of 10 and separators of 16 pixels the line is 300 + 20 + 32 =
    // 352 wide, and a view of 400 gets an offset of 24.
    const int blockWidth = m_wide ? 3 * m_timecodeWidth + 2 * m_bracketWidth + 2 * m_separatorWidth
                                  : m_timecodeWidth + 2 * m_bracketWidth;
    // The rows start 1.5 sizes apart: at size 16 they lie at 0, 24 and 48, and the last ends at
    // 64, four sizes down.
    const int blockHeight = m_wide ? m_fontSize : TallLines * m_fontSize;
    m_xOffset = (width - blockWidth) / 2;
    m_yOffset = (height - blockHeight) / 2;
}

bool RecalcView::isTooSmall()
{
    return m_tooSmall;
}

void RecalcView::paintStaticBackground()
{
    TRACE_FUNCTION();
    if (m_tooSmall || !m_frameFont)
        return;
    if (!showsTimecodes()) {
        // The note is painted in this pass only, since paintDynamic returns early without
        // timecodes.
        paintNoTimecode();
        return;
    }
    paintFrame();
    _paintTimecodes();
}

void RecalcView::paintNoTimecode()
{
    // The text is measured here because m_timecodeWidth stays 0 without a timecode group.
    const QByteArray text = noTimecodeText().toLatin1();
    m_frameFont->drawText(x + (width - m_frameFont->getTextWidth(text.constData())) / 2, y + m_yOffset,
                          text.constData());
}

void RecalcView::paintFrame()
{
    const int x0 = x + m_xOffset;
    const int y0 = y + m_yOffset;
    if (!m_wide) {
        m_frameFont->drawText(x0, y0, s_tagStart);
        // Three sizes down is the row of the last cell: at size 16, 48 pixels, or two row steps of
        // 24.
        m_frameFont->drawText(x0 + m_bracketWidth + m_timecodeWidth, y0 + 3 * m_fontSize, s_tagEnd);
        return;
    }
    // These steps must agree with getCellX, or the cells would be filled over the tags.
    int left = x0;
    m_frameFont->drawText(left, y0, s_tagStart);
    left += m_bracketWidth + m_timecodeWidth;
    m_frameFont->drawText(left, y0, s_tagSep);
    left += m_separatorWidth + m_timecodeWidth;
    m_frameFont->drawText(left, y0, s_tagSep);
    left += m_separatorWidth + m_timecodeWidth;
    m_frameFont->drawText(left, y0, s_tagEnd);
}

int RecalcView::getCellX(int index) const
{
    const int left = x + m_xOffset + m_bracketWidth;
    return m_wide ? left + index * (m_timecodeWidth + m_separatorWidth) : left;
}

int RecalcView::getCellY(int index) const
{
    const int rowStep = m_frameFont ? m_frameFont->getSize() * 3 / 2 : 0;
    return m_wide ? y + m_yOffset : y + m_yOffset + index * rowStep;
}

void RecalcView::_paintTimecodes()
{
    paintCell(0, m_firstText, m_frameFont);
    paintCell(1, m_currentText, m_currentFont);
    paintCell(2, m_lastText, m_frameFont);
}

void RecalcView::paintCell(int index, const char* text, const AntialiasedFontCache* font)
{
    const int left = getCellX(index);
    const int top = getCellY(index);
    // Clears the whole cell first, since a narrower text would leave parts of the wider one before
    // it.
    fillOnScreen(left, top, m_timecodeWidth, m_fontSize, getSM502SchemeColor(SchemeColor1));
    font->drawText(left + (m_timecodeWidth - font->getTextWidth(text)) / 2, top, text);
}

void RecalcView::paintDynamic()
{
    TRACE_FUNCTION();
    // With timecodes shown, both fonts exist, which the cell painting relies on.
    if (m_tooSmall || !showsTimecodes())
        return;
    updateTimecodes();
    _paintTimecodes();
}

void RecalcView::updateTimecodes()
{
    TRACE_FUNCTION();
    AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
    AudioGroup* group = audioGroup();
    // A value that no branch sets stays -1, so it turns to "-----" when its source goes away.
    int first = -1;
    int current = -1;
    int last = -1;
    if (m_recalcMode && timecodeGroup && group)
        readRecalculation(*group, *timecodeGroup, first, current, last);
    else if (timecodeGroup)
        current = packedTimecodeOf(*timecodeGroup);
    if (first != m_first)
        setFirst(first);
    if (current != m_current)
        setCurrent(current);
    if (last != m_last)
        setLast(last);
}

// The store answers 0 for a group it does not know, as a store without timecode does.
void RecalcView::readRecalculation(AudioGroup& group, AudioGroup& timecodeGroup, int& first, int& current,
                                   int& last)
{
    const QString name = group.getObjectName();
    ILoudnessLogStore* store = g_loudnessThread;
    first = store ? store->getTimecodeStart(name) : 0;
    const int frames = timecodeGroup.getTimecodeFrames();
    // While the measurement runs the store tells its own status.
    m_status = store ? store->getRecalculationStatus(name, group.isRunning() ? 0 : frames) : 0;
    // A first of -1 leaves last at -1 too. Once the status is past the end, the last cell follows
    // the running timecode instead of the stored end.
    if (first != -1)
        last = m_status == RecalcStatusAfterEnd ? frames : (store ? store->getTimecodeEnd(name) : 0);
    current = frames == -1 ? -1 : packedTimecodeOf(timecodeGroup);
    const QColor wanted = getQColorSchemeColor(statusColour(m_status, frames != -1));
    // The glyphs are renewed only when the colour differs, not in each dynamic pass.
    if (m_statusFont && m_statusFont->getColor() != wanted)
        m_statusFont->updateFont(wanted, getQColorSchemeColor(SchemeColor1));
}

int RecalcView::packedTimecodeOf(const AudioGroup& timecodeGroup)
{
    return int(timecodeGroup.getTimecode() >> TimecodeShift);
}

void RecalcView::setFirst(int value)
{
    // The float keeps a count exact up to 16777216, well above the 5184000 frames of a day at 60
    // per second.
    m_first = value;
    s_printTimecodeFrames(m_firstText, float(value), m_frameRate);
}

// "-----" has no glyphs in the status font.
void RecalcView::setCurrent(int value)
{
    m_current = value;
    s_printTimecode(m_currentText, value);
    m_currentFont = value == -1 || !m_statusFont ? m_frameFont : m_statusFont;
}

void RecalcView::setLast(int value)
{
    m_last = value;
    s_printTimecodeFrames(m_lastText, float(value), m_frameRate);
}

AudioGroup* RecalcView::audioGroup() const
{
    return m_instrument ? m_instrument->getAudioGroup() : nullptr;
}

void RecalcView::s_printTimecodeFrames(char* buffer, float frames, float fps)
{
    // The comparison is negated so that NaN, for which it is false, also ends as "-----".
    if (frames == -1.0f || !(std::fabs(frames) < MaxFrames) || !std::isfinite(fps) || fps <= 0.0f) {
        copyText(buffer, NoneText);
        return;
    }
    float rest = frames;
    // Each unit is taken off the rest in turn. At 25 frames per second 93784 gives 1 hour with
    // 3784 left, 2 minutes with 784 left, 31 seconds and 9 frames: "01:02:31.09".
    const float hours = std::trunc(rest / (fps * 3600.0f));
    // A tiny rate passes the first test but not this one: 1000000 frames at 0.0001 would be some
    // 2.8 million hours.
    if (!(std::fabs(hours) < MaxHours)) {
        copyText(buffer, NoneText);
        return;
    }
    rest -= hours * 3600.0f * fps;
    const float minutes = std::trunc(rest / (fps * 60.0f));
    rest -= minutes * 60.0f * fps;
    const float seconds = std::trunc(rest / fps);
    rest -= seconds * fps;
    const float frameNumber = std::trunc(rest);
    std::snprintf(buffer, TextBufferSize, "%02d:%02d:%02d.%02d", saturatedTruncation(hours),
                  saturatedTruncation(minutes), saturatedTruncation(seconds), saturatedTruncation(frameNumber));
}

void RecalcView::s_printTimecode(char* buffer, int packed)
{
    // Tested before the cast below, which would turn -1 into 0xFFFFFFFF and have it printed as
    // digits.
    if (packed == -1) {
        copyText(buffer, NoneText);
        return;
    }
    copyText(buffer, TimecodeReaderView::timecodeText(unsigned(packed)).constData());
}
