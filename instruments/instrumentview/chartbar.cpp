/*
 * Turns loudness values over time into a strip of coloured blocks that scrolls once it is full.
 * insert() counts each accepted value in a tolerance zone and advances m_scrollPosition when a
 * step is due; _drawUpdate() then paints the block in the colour chosen from the counts. During
 * loading this happens at once, otherwise the step waits in m_pendingUpdate for draw(), which also
 * copies the visible window to the screen. setTimerange() sets the scale from time to pixels, so
 * it has to come before the first insert().
 */
#include "instrumentview/chartbar.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/chartbarattribute.h"
#include "utility/saturatedint.h"
#include "view/antialiasedfontcache.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const uint32_t StripWhite = 0xFFFFFFFFu;
const int StripMarkerPattern = 0x33333333;
const double StripMinMsPerStep = 100.0;

// Cut to whole pixels: a row of 24 gives 19. The constructor and getBarOffset() share it so that
// the measured label matches the drawn one.
int stripBarHeight(int height)
{
    return int(0.8 * height);
}

// "TP:" for a short label, "I...:" for a longer one.
QByteArray stripLabelText(const QString& label)
{
    const QByteArray latin = label.toLatin1();
    char text[8] = {};
    if (label.size() < 4)
        std::snprintf(text, sizeof(text), "%.3s:", latin.constData());
    else
        std::snprintf(text, sizeof(text), "%.1s...:", latin.constData());
    return QByteArray(text);
}

AntialiasedFontCache* stripLabelFont(const QColor& colour, int size, const QByteArray& text)
{
    if (size <= 0)
        return nullptr;
    return AntialiasedFontCache::createFont(colour, getQColorSchemeColor(SchemeColor1), size, text.constData());
}

} // namespace

ChartBar::ChartBar(int x, int y, int width, int height, int labelWidth, bool usesTimecode, float frameRate,
                   float truePeakOver, int colorIndex, ChartBarAttribute* attribute, MicrosecondClock clock)
    : ChartRecorder(DrawModeRunning, {DrawModeRunning, false})
    , m_colorIndex(colorIndex)
    , m_x(x)
    , m_y(y)
    , m_width(width)
    , m_height(height)
    , m_truePeakOver(truePeakOver)
    , m_attribute(attribute)
{
    m_usesTimecode = usesTimecode;
    m_frameRate = frameRate;
    m_clock = clock;
    m_background = getSM502SchemeColor(SchemeColor1);
    m_frame = getSM502SchemeColor(SchemeColor32);
    m_line = getSM502SchemeColor(SchemeColor36);
    m_barHeight = stripBarHeight(height);
    if (m_attribute) {
        m_label = m_attribute->getLabel();
        m_type = m_attribute->getLoudnessType();
    }
    const QByteArray text = stripLabelText(m_label);
    std::snprintf(m_labelText, sizeof(m_labelText), "%s", text.constData());
    m_font = stripLabelFont(getQtInstrumentColor(colorIndex), m_barHeight, text);
    m_barWidth = width - labelWidth;
    // Twice the width inside the frame lines: a bar of 202 has 200 inside and a buffer of 400. The
    // spare half lets the window slide before blocks must be moved back.
    const int bufferWidth = 2 * m_barWidth - 4;
    const int bufferHeight = m_barHeight - 2;
    if (bufferWidth > 0 && bufferHeight > 0) {
        m_buffer = new VramSprite(bufferWidth, bufferHeight, m_background, nullptr);
        if (!m_buffer->getVram()) {
            delete m_buffer;
            m_buffer = nullptr;
        }
    }
    // m_scrollPosition is still -1 here, so reset() clears the buffer instead of returning early.
    reset();
}

ChartBar::~ChartBar()
{
    delete m_font;
    delete m_buffer;
}

int ChartBar::getBarOffset(int width, int height, const QString& label)
{
    Q_UNUSED(width);
    const QByteArray text = stripLabelText(label);
    AntialiasedFontCache* font = stripLabelFont(Qt::white, stripBarHeight(height), text);
    const int textWidth = font ? font->getTextWidth(text.constData()) : 0;
    delete font;
    return textWidth + 3;
}

// At 25 frames per second with start frame 100, frame 150 gives 50 / 25 * 1000 = 2000 ms plus the
// offset.
qint64 ChartBar::timeOfFrame(int frame) const
{
    return m_timeOffsetMs + saturatedTruncation<qint64>((double(frame) - double(m_startFrame)) / m_frameRate * 1000.0);
}

qint64 ChartBar::currentTime() const
{
    if (followsTimecode()) {
        AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup();
        return timecodeGroup ? timeOfFrame(timecodeGroup->getTimecodeFrames()) : 0;
    }
    // The offset holds the length of earlier runs, so pauses do not count: two seconds into a
    // second run after a first of 5000 ms, this gives 7000.
    return nowMs() + m_timeOffsetMs - m_startTimestampMs;
}

float ChartBar::_evalSample(const LoudnessSet& set) const
{
    switch (m_type) {
    case LoudnessDataTypeMomentary:
        return set.M400ms;
    case LoudnessDataTypeShort:
        return set.S;
    case LoudnessDataTypeIntegrated:
        return set.I;
    case LoudnessDataTypeLra:
        return set.LRA;
    case LoudnessDataTypeTruePeak:
        return set.TP;
    }
    return 0.0f;
}

void ChartBar::_updateSampleDelta()
{
    const double tr = m_timeRange * 1000.0;
    const int w = historyWidth();
    if (w <= 0 || tr <= 0.0) {
        m_msPerPixel = 0.0;
        m_pixelsPerMs = 0.0;
        return;
    }
    // 60 s on 200 pixels give 300 ms per pixel and 900 ms for a step of 3. With 6 s a step lasts
    // 90 ms, which prints the message but keeps the scale.
    m_msPerPixel = tr / w;
    m_pixelsPerMs = w / tr;
    if (m_msPerPixel * m_stepWidth < StripMinMsPerStep)
        std::printf("Error: Sample rate [w:%d - tr:%f mspp: %f] not sufficient for rendering frequency!\n", w, tr,
                    m_msPerPixel);
}

bool ChartBar::insert(float value, qint64 timestampMs, int frame)
{
    if (m_drawMode == DrawModeFrozen || !m_attribute)
        return false;
    const int w = historyWidth();
    if (w <= 0)
        return false;
    const float high = m_attribute->getToleranceRangeHigh();
    float low = m_attribute->getToleranceRangeLow();
    // For true peak the low bound is relative to the high one: -1 and -3 give -4.
    if (m_type == LoudnessDataTypeTruePeak)
        low += high;
    const qint64 t = followsTimecode() ? timeOfFrame(frame) : timestampMs + m_timeOffsetMs - m_startTimestampMs;
    // Counting comes before the check for a due step, so values inside a step still help to choose
    // its colour. Invalid is tested first, or a true-peak over could count as merely over.
    if (m_type == LoudnessDataTypeTruePeak && value > m_truePeakOver)
        ++m_counts[ZoneInvalid];
    else if (value > high)
        ++m_counts[ZoneOver];
    else if (value < low)
        ++m_counts[ZoneBelow];
    else
        ++m_counts[ZoneOperation];
    // Time in pixels keeps growing while the position is set back at a wrap, so whole strip widths
    // are taken out. With w 200, pixel 503 and position 300 leave 3, just enough for a step. A
    // time behind the position leaves 0 or less and draws nothing.
    const qint64 d = (saturatedTruncation<qint64>(m_pixelsPerMs * double(t)) - m_scrollPosition) % w;
    if (d < m_stepWidth)
        return false;
    // _drawUpdate() adds the new position, which puts the block in the columns just before it.
    m_drawX = -m_stepWidth;
    m_scrollPosition += m_stepWidth;
    if (m_loading)
        _drawUpdate();
    else
        m_pendingUpdate = true;
    if (m_loading && m_scrollPosition >= w)
        m_loading = false;
    return true;
}

// Reading the colour has side effects: it uses up the recalculation mark or, if none is set, the
// counts.
uint32_t ChartBar::_getColor()
{
    if (m_recalcMark || !m_attribute) {
        m_recalcMark = false;
        return m_attribute ? getSM502InstrumentColor(m_attribute->getInvalidColorIndex()) : m_line;
    }
    // Later tests outrank earlier ones, so a single value over the limit decides the colour of the
    // step. Only low values, or none, leave the normal colour.
    int index = m_attribute->getNormalColorIndex();
    if (m_counts[ZoneOperation] > 0)
        index = m_attribute->getOperationColorIndex();
    if (m_counts[ZoneOver] > 0)
        index = m_attribute->getOverColorIndex();
    if (m_counts[ZoneInvalid] > 0)
        index = m_attribute->getInvalidColorIndex();
    clearCounts();
    return getSM502InstrumentColor(index);
}

void ChartBar::clearCounts()
{
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
}

void ChartBar::fillColumns(int x, int width, uint32_t colour)
{
    if (!m_buffer)
        return;
    const int left = std::max(x, 0);
    const int right = std::min(x + width, m_buffer->getWidth());
    if (right > left)
        fillRectOffscreenCPU(m_buffer->getVram(), m_buffer->getPitch(), left, 0, right - left,
                             m_buffer->getHeight(), colour);
}

void ChartBar::_drawUpdate()
{
    m_pendingUpdate = false;
    if (!m_buffer)
        return;
    const int w = historyWidth();
    const int h = m_barHeight;
    // With w 200 and a step of 3, position 402 moves columns 200 to 396 down to 0 to 196, clears
    // 197 to 399 and sets the position to 200. The new block then lands at 197 to 199.
    if (m_scrollPosition > 2 * w) {
        copyOffscreen(m_buffer->getVram(), m_buffer->getPitch(), 0, 0, w - m_stepWidth, h - 2, m_buffer->getVram(),
                      m_buffer->getPitch(), w, 0);
        fillColumns(w - m_stepWidth, m_stepWidth + w, m_background);
        m_scrollPosition = w;
        m_smoothOffset = 0;
    }
    m_drawX += m_scrollPosition;
    fillColumns(m_drawX, m_stepWidth, _getColor());
}

void ChartBar::_drawIntegrated(int column, float integrated)
{
    if (!m_attribute)
        return;
    int index = m_attribute->getOperationColorIndex();
    if (integrated > m_attribute->getToleranceRangeHigh())
        index = m_attribute->getOverColorIndex();
    else if (integrated < m_attribute->getToleranceRangeLow())
        index = m_attribute->getNormalColorIndex();
    // Repaints two steps just before the position: column 60 fills 53 to 58.
    fillColumns(column - 2 * m_stepWidth - 1, 2 * m_stepWidth, getSM502InstrumentColor(index));
}

void ChartBar::_drawMarker(uint32_t colour)
{
    if (!m_buffer)
        return;
    // The last column drawn, or column 0 of an empty strip, kept inside the buffer.
    const int column = std::clamp(m_scrollPosition == 0 ? 0 : m_scrollPosition - 1, 0, m_buffer->getWidth() - 1);
    drawPatternVLineOffscreen(m_buffer->getVram(), m_buffer->getPitch(), column, 0,
                              std::max(0, m_barHeight - 3), int(colour), StripMarkerPattern);
}

bool ChartBar::draw()
{
    const bool pending = m_pendingUpdate;
    if (pending)
        _drawUpdate();
    const int ty = m_y + (m_height - m_barHeight) / 2;
    if (m_font)
        m_font->drawText(m_x, ty, m_labelText);
    const int bx = m_x + m_width - m_barWidth;
    if (m_barWidth > 0 && m_barHeight > 0)
        drawRect(bx, ty, m_barWidth, m_barHeight, m_frame);
    const int w = historyWidth();
    if (!m_buffer || w <= 0)
        return pending;
    // Up to a full strip the window stays at 0 and blocks grow to the right. Beyond that it ends
    // at the position: w 200 and position 260 give 60.
    int n = std::max(0, m_scrollPosition - m_barWidth + 2);
    if (n != 0 && m_running) {
        // While running, the window moves by at most one column per paint instead of jumping a
        // whole step.
        const qint64 target = saturatedTruncation<qint64>(m_pixelsPerMs * double(currentTime())) % w;
        if (m_smoothOffset < target)
            ++m_smoothOffset;
        n = std::max(m_smoothOffset, 0);
    }
    n = std::min(n, m_buffer->getWidth() - w);
    m_buffer->drawNonTransparent(bx + 1, ty + 1, w, m_barHeight - 2, n, 0);
    if (m_drawMode == DrawModeRecalc || m_drawMode == DrawModeRecalcHold)
        drawRect(bx + m_scrollPosition - 1, ty, m_stepWidth + 2, m_barHeight, StripWhite);
    if (m_selectionShown && m_selectionEnd > m_selectionStart)
        drawRect(bx + m_selectionStart, ty, m_selectionEnd - m_selectionStart, m_barHeight, StripWhite);
    return pending;
}

void ChartBar::_setOffset(int frame)
{
    const int ms = saturatedTruncation((double(frame) - double(m_startFrame)) / m_frameRate * 1000.0);
    m_scrollPosition = saturatedTruncation(m_pixelsPerMs * ms);
}

// Recalculated steps of the integrated row show in the invalid colour.
void ChartBar::recalcAt(int frame, bool restart)
{
    // Moves the position to that frame, so recalculated steps overwrite the blocks from there on.
    // Older counts must not colour them.
    if (restart) {
        clearCounts();
        _setOffset(frame);
    }
    if (m_type == LoudnessDataTypeIntegrated)
        m_recalcMark = true;
}

void ChartBar::start()
{
    m_running = true;
    if (!m_usesTimecode)
        m_startTimestampMs = nowMs();
}

void ChartBar::stop()
{
    // A second stop would add the time since the start once more.
    if (!m_running)
        return;
    if (m_usesTimecode) {
        _clearRecalc(DrawModeIdle);
    } else {
        m_timeOffsetMs += nowMs() - m_startTimestampMs;
        m_drawMode = DrawModeIdle;
    }
    m_running = false;
}

void ChartBar::reset()
{
    // Position 0 counts as already reset; counts, frames and clock then stay as they are.
    if (m_scrollPosition == 0)
        return;
    if (m_buffer)
        fillRectOffscreenCPU(m_buffer->getVram(), m_buffer->getPitch(), 0, 0, m_buffer->getWidth(),
                             m_buffer->getHeight(), m_background);
    m_smoothOffset = 0;
    m_scrollPosition = 0;
    clearCounts();
    m_startFrame = 0;
    m_endFrame = 0;
    m_recalcFrame = 0;
    m_timeOffsetMs = 0;
    m_startTimestampMs = m_usesTimecode ? 0 : nowMs();
}

void ChartBar::setTimerange(LoggingGroup* group, const LoudnessSet& last, int rangeSeconds, int windowEnd, int from,
                            int to)
{
    bool wasReset = false;
    if (rangeSeconds != m_timeRange || windowEnd != m_windowEnd) {
        m_timeRange = rangeSeconds;
        m_windowEnd = windowEnd;
        _updateSampleDelta();
        reset();
        wasReset = true;
    }
    // With nothing to replay, an unchanged window keeps its blocks and a changed one stays empty.
    if (!group || from == -1 || to == -1)
        return;
    _clearRecalc(DrawModeIdle);
    if (!wasReset)
        reset();
    _updateBarCached(group, last, from, to);
}

void ChartBar::_updateBarCached(LoggingGroup* group, const LoudnessSet& last, int from, int to)
{
    if (replayCache(group, from, to).recalculated && m_type == LoudnessDataTypeIntegrated)
        _drawIntegrated(m_scrollPosition, last.I);
}

void ChartBar::replayEntry(const LoudnessSet& entry)
{
    // Set before insert(), which during loading draws a due step at once and takes its colour from
    // the mark.
    if (m_type == LoudnessDataTypeIntegrated && (entry.flags & LoudnessSet::FlagRecalculated))
        m_recalcMark = true;
    insert(_evalSample(entry), qint64(entry.timestamp), entry.frame);
}

void ChartBar::replayStop()
{
    // Values left over from the replay must not colour the first live step. The invalid count
    // stays, so a true-peak over not yet drawn still shows.
    m_counts[ZoneOver] = m_counts[ZoneOperation] = m_counts[ZoneBelow] = 0;
}
