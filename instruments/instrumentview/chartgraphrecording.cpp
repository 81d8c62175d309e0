/*
 * Turns incoming loudness sets into columns of the scroll buffer and paints the visible part of
 * it. insert collects values until the time reaches the next step, then either draws the step at
 * once while loading or leaves it pending for draw. Both ways lead through _drawUpdate, which
 * wraps the buffer when it is full and draws one step per trace. Positions depend on the time
 * range, so nothing is recorded until setTimerange has set a positive one. Replayed cache entries
 * take the same path through insert as live ones.
 */
#include "instrumentview/chartgraph.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "view/sm502.h"
#include "view/vramsprite.h"
#include "view/widget.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const uint32_t OverRed = 0xFFFF0000u;
// Besides being a drawing colour, this is the mark that drawLinearFill searches for in the work
// picture, so it must differ from the black used to clear it.
const uint32_t White = 0xFFFFFFFFu;
const uint32_t OpaqueBlack = 0xFF000000u;
const int MarkerPattern = 0x33333333;
const int TruePeakPattern = 0x3F3F3F3F;

QRect areaOf(const VramSprite* picture)
{
    return QRect(0, 0, picture->getWidth(), picture->getHeight());
}

// The drawing helpers below keep every write inside the picture.
void fillClipped(VramSprite* picture, int x, int y, int w, int h, uint32_t colour)
{
    // A null picture or an empty size is accepted, which is why callers can pass negative heights
    // or a missing scroll buffer without testing.
    if (!picture || w <= 0 || h <= 0)
        return;
    const QRect part = QRect(x, y, w, h).intersected(areaOf(picture));
    if (!part.isEmpty())
        fillRectOffscreen(picture->getVram(), picture->getPitch(), part.x(), part.y(), part.width(), part.height(),
                          colour);
}

void verticalLine(VramSprite* picture, int x, int y0, int y1, uint32_t colour)
{
    // Both end rows are included and may come in either order, so equal ends still give one pixel.
    fillClipped(picture, x, std::min(y0, y1), 1, std::abs(y1 - y0) + 1, colour);
}

void horizontalLine(VramSprite* picture, int x0, int x1, int y, uint32_t colour)
{
    fillClipped(picture, std::min(x0, x1), y, std::abs(x1 - x0) + 1, 1, colour);
}

void slantedLine(VramSprite* picture, int x0, int y0, int x1, int y1, uint32_t colour)
{
    if (!picture)
        return;
    const int right = picture->getWidth() - 1;
    const int bottom = picture->getHeight() - 1;
    // The end points are clamped, not clipped, so a line that starts outside the picture changes
    // its slope slightly.
    drawLineOffscreen(picture->getVram(), picture->getPitch(), std::clamp(x0, 0, right), std::clamp(y0, 0, bottom),
                      std::clamp(x1, 0, right), std::clamp(y1, 0, bottom), int(colour));
}

// Copies the block (sx, sy, w, h) of one picture to (dx, dy) of another, both clipped.
void copyClipped(VramSprite* to, int dx, int dy, int w, int h, VramSprite* from, int sx, int sy)
{
    if (!to || !from || w <= 0 || h <= 0)
        return;
    // The block is clipped to the source, moved to the target and clipped there, and what remains
    // is mapped back. Copying 5 columns from 10 to -2 leaves target columns 0 to 2, and these are
    // read from 12 to 14.
    QRect source = QRect(sx, sy, w, h).intersected(areaOf(from));
    QRect target = source.translated(dx - sx, dy - sy).intersected(areaOf(to));
    source = target.translated(sx - dx, sy - dy);
    if (target.isEmpty())
        return;
    copyOffscreen(to->getVram(), to->getPitch(), target.x(), target.y(), target.width(), target.height(),
                  from->getVram(), from->getPitch(), source.x(), source.y());
}

// A column from a double; 0 for what no int holds.
int toColumn(double value)
{
    // Casting a double outside the range of int is undefined, so such a value must not reach the
    // cast.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<int>::max()))
        return 0;
    return int(value);
}

// Milliseconds from a double, held to what a column computation can take.
qint64 toMilliseconds(double value)
{
    // The limit keeps the cast within qint64 and leaves room for the offsets added later. It also
    // catches the infinity that a frame rate of 0 produces.
    const double limit = 1.0e15;
    if (std::isnan(value))
        return 0;
    return qint64(std::clamp(value, -limit, limit));
}

} // namespace

void ChartGraph::_createChart()
{
    if (m_chartWidth > 0 && m_chartHeight > 0)
        m_scrollBuffer = new VramSprite(2 * m_chartWidth, m_chartHeight + 2, m_colours.background, nullptr);
    if (m_scrollBuffer && !m_scrollBuffer->getVram()) {
        delete m_scrollBuffer;
        m_scrollBuffer = nullptr;
    }
    _resetChart();
    _resetChartPosition(0, true);
}

// The buffer is cleared whatever the tolerance style: a band that is not drawn would
// leave the old traces behind.
void ChartGraph::_resetChart()
{
    if (m_scrollBuffer)
        fillClipped(m_scrollBuffer, 0, 0, m_scrollBuffer->getWidth(), m_scrollBuffer->getHeight(),
                    m_colours.background);
    // The order matters: the band overwrites the background and the grid lines have to lie on top
    // of both. The traces are drawn over this later.
    _drawTolerance(0, 2 * m_chartWidth);
    _drawChartScales(0, 2 * m_chartWidth, true);
    m_scrollPosition = 0;
    m_smoothOffset = 0;
}

void ChartGraph::_resetChartPosition(int x, bool fromBottom)
{
    for (Chart& trace : m_traces) {
        // Read before trace.reset, which sets the position to 0, 0. With fromBottom false and a
        // column above 0 the next step connects at the old height; otherwise it starts from the
        // chart's bottom.
        const int lastY = trace.lastY;
        trace.reset();
        trace.setPos(x, fromBottom || x <= 0 ? m_chartHeight - 1 : lastY);
    }
}

void ChartGraph::_drawTolerance(int column, int width)
{
    if (m_traces.empty() || !m_scrollBuffer)
        return;
    // The band belongs to the first trace. Limits that fall on one row mean there is no band, and
    // the background stays as it was.
    const Chart& first = m_traces.front();
    const int highRow = _getChartY(first.toleranceHigh, first.type, 0);
    const int lowRow = _getChartY(first.toleranceLow, first.type, 0);
    if (highRow == lowRow)
        return;
    // The rows outside the limits get the tolerance colour and those between them the background.
    // With limits at rows 50 and 80 in a chart of 196 rows, rows 0 to 49 and 80 to 196 are
    // coloured and 50 to 79 stay plain.
    fillClipped(m_scrollBuffer, column, 0, width, highRow, m_toleranceColor);
    fillClipped(m_scrollBuffer, column, highRow, width, lowRow - highRow, m_colours.background);
    fillClipped(m_scrollBuffer, column, lowRow, width, m_chartHeight - lowRow + 1, m_toleranceColor);
}

void ChartGraph::_drawChartScales(int column, int width, bool intoBuffer)
{
    // Starts at 1, so the first tick gets no grid line. In the buffer chart row 0 is row 1, hence
    // the + 1 there; on the screen the chart's own top is added instead.
    for (size_t i = 1; i < m_tickRows.size(); ++i) {
        const int row = m_tickRows[i];
        if (intoBuffer)
            fillClipped(m_scrollBuffer, column, row + 1, width, 1, m_colours.scale);
        else if (width > 0)
            Widget::fillOnScreen(column, m_y + m_chartTop + row, m_chartWidth, 1, m_colours.scale);
    }
}

void ChartGraph::_updateSampleDelta()
{
    // Chart columns per millisecond. With 600 columns for 60 seconds this is 0.01, so a step of 3
    // columns falls due every 300 ms. The value 0 marks an unusable range and makes canRecord
    // refuse.
    m_sampleDelta = m_chartWidth > 0 && m_timeRange > 0 ? m_chartWidth / (m_timeRange * 1000.0) : 0.0;
}

bool ChartGraph::canRecord() const
{
    return m_chartWidth > 0 && m_chartHeight > 0 && m_sampleDelta > 0.0;
}

qint64 ChartGraph::timeOf(const LoudnessSet& set) const
{
    // Without timecode the time comes from the set's timestamp, counted from the last start and
    // added to the time of earlier runs. With timecode, 50 frames past the start frame at 25
    // frames per second give 2000 ms.
    if (!followsTimecode())
        return m_timeOffsetMs + qint64(set.timestamp - quint64(m_startTimestampMs));
    const float seconds = float(qint64(set.frame) - m_startFrame) / m_frameRate;
    return m_timeOffsetMs + toMilliseconds(double(seconds) * 1000.0);
}

qint64 ChartGraph::currentTime() const
{
    if (!followsTimecode())
        return m_timeOffsetMs + (nowMs() - m_startTimestampMs);
    // Under timecode the live position comes from the timecode group. If there is none, the newest
    // recorded set serves as the current time, so the window does not run ahead of the data.
    if (AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup()) {
        LoudnessSet now;
        now.frame = timecodeGroup->getTimecodeFrames();
        return timeOf(now);
    }
    return m_lastTimeMs;
}

void ChartGraph::appendValues(const LoudnessSet& set)
{
    const float offset = float(m_targetOffset);
    for (Chart& trace : m_traces) {
        switch (trace.type) {
        case LoudnessDataTypeMomentary:
            trace.values.push_back(set.M400ms + offset);
            break;
        case LoudnessDataTypeShort:
            trace.values.push_back(set.S + offset);
            break;
        case LoudnessDataTypeIntegrated:
            trace.values.push_back(set.I + offset);
            // The mark applies to the whole step and is removed by clear after drawing, so one
            // recalculated value is enough to colour its step.
            if ((set.flags & LoudnessSet::FlagRecalculated) || m_drawMode == DrawModeRecalc)
                trace.setRecalc();
            break;
        case LoudnessDataTypeLra:
            trace.values.push_back(set.LRA);
            break;
        case LoudnessDataTypeTruePeak:
            trace.values.push_back(set.TP);
            break;
        }
    }
}

bool ChartGraph::insert(const LoudnessSet& set, float relativeGate)
{
    // The gate level and the last set are updated before the mode is tested, so the gate line and
    // the sum bar keep following the input while the trace is frozen.
    m_relativeGateLevel = float(m_targetOffset) + relativeGate;
    m_lastSet = set;
    if (m_drawMode == DrawModeFrozen || !canRecord())
        return false;
    const qint64 t = timeOf(set);
    m_lastTimeMs = t;
    appendValues(set);
    const qint64 column = qint64(toColumn(m_sampleDelta * double(t)));
    // With 600 columns and a scroll position of 120, column 122 is 2 ahead and does nothing, while
    // column 123 makes a step due. A column behind the position gives a negative remainder and no
    // step. canRecord has already ruled out a division by zero.
    const qint64 stepsAhead = (column - m_scrollPosition) % m_chartWidth;
    if (stepsAhead < m_stepWidth)
        return false;
    // Relative to the scroll position until _drawUpdate adds it, so each insert that returns true
    // should be followed by one draw. A single call advances one step at most; a larger lag is
    // made up by the following calls.
    m_drawX = -m_stepWidth;
    m_scrollPosition += m_stepWidth;
    // While loading, steps go straight into the buffer without waiting for a paint. Loading ends
    // once one chart width is filled.
    if (m_loading) {
        _drawUpdate();
        if (m_scrollPosition >= m_chartWidth)
            m_loading = false;
    } else {
        m_pendingUpdate = 1;
    }
    return true;
}

// Moves the newest history to the buffer's left half by exactly the columns the
// positions advanced, so that the trace runs on without a gap.
void ChartGraph::wrapScrollBuffer()
{
    // With 300 columns and a step of 3, the wrap comes at position 603 and the shift is 303.
    // Columns 303 to 599 move to 0 to 296, and the new step is drawn at 297. Because the shift is
    // larger than the chart width, source and target do not overlap.
    const int shift = m_scrollPosition - m_chartWidth;
    // Scroll positions lose these columns while time goes on counting, so the total is needed to
    // turn a time into a buffer column again.
    m_wrapShift += shift;
    m_scrollPosition = m_chartWidth;
    m_smoothOffset = 0;
    copyClipped(m_scrollBuffer, 0, 1, m_chartWidth - m_stepWidth, m_chartHeight, m_scrollBuffer, shift, 1);
    // m_drawX is still -m_stepWidth here, so the cleared area begins at the column of the new step
    // and reaches the end of the buffer. The wrap therefore has to come before _drawUpdate adds
    // the scroll position.
    const int freed = m_scrollPosition + m_drawX;
    const int freedWidth = m_chartWidth - m_drawX;
    fillClipped(m_scrollBuffer, freed, 0, freedWidth, m_chartHeight + 2, m_colours.background);
    _drawTolerance(freed, freedWidth);
    _drawChartScales(freed, freedWidth, true);
    // The end points of the last step move along with the picture; otherwise the next connector
    // would start a whole shift too far right.
    for (Chart& trace : m_traces)
        trace.setOffset(shift);
}

void ChartGraph::_drawUpdate()
{
    if (m_scrollPosition > 2 * m_chartWidth)
        wrapScrollBuffer();
    m_drawX += m_scrollPosition;
    // Recalculated steps land on columns that still hold the old trace, so these are cleared
    // first.
    if (m_drawMode == DrawModeRecalc)
        fillClipped(m_scrollBuffer, m_drawX, 1, m_stepWidth, m_chartHeight, m_colours.background);
    for (Chart& trace : m_traces) {
        const int y = _getChartY(trace.getMax(), trace.type, 1);
        const int lastX = _drawSample(m_drawX, y, m_stepWidth, trace);
        // The values are dropped only after the step is drawn, as getColor and getMax depend on
        // them. The new end point is kept for the connector of the next step.
        trace.clear();
        trace.setPos(lastX, y);
    }
}

int ChartGraph::_drawSample(int x, int y, int w, Chart& trace)
{
    const uint32_t colour = trace.getColor();
    uint32_t overColour = OverRed;
    int lastY = trace.lastY;
    if (trace.recalculated) {
        overColour = colour;
        // recalcAt has put the last point at the chart's bottom. Taking the step's own row instead
        // avoids a vertical line up from there, and the flag is used up by the first recalculated
        // trace.
        if (m_recalcStart) {
            lastY = y;
            m_recalcStart = false;
        }
    }
    switch (trace.style) {
    case ChartGraphStyleBarOutline:
        drawRectangular(x, y, w, trace, lastY, colour, colour);
        break;
    case ChartGraphStyleBarOutlineOver:
        drawRectangular(x, y, w, trace, lastY, colour, overColour);
        break;
    case ChartGraphStyleLine:
        slantedLine(m_scrollBuffer, trace.lastX, lastY, x + w / 2, y, colour);
        break;
    case ChartGraphStyleDots:
        drawDots(x, y, w, colour);
        break;
    case ChartGraphStyleFillRect:
        // The bar picture counts rows from 0 and the buffer from 1, so buffer row y takes its
        // colour from bar row y - 1. The copy runs from the value down to the last chart row.
        copyClipped(m_scrollBuffer, x, y, w, m_chartHeight - y + 1, m_fillBar, 0, y - 1);
        break;
    case ChartGraphStyleFillLinear:
        drawLinearFill(x, y, w, trace, lastY, colour);
        break;
    case ChartGraphStyleOff:
        break;
    }
    // The middle of the step is its end point: a step at 120 that is 3 wide ends at 121.
    return x + w / 2;
}

// A first step after a reset starts its connector at column 0.
void ChartGraph::drawRectangular(int x, int y, int w, const Chart& trace, int lastY, uint32_t colour,
                                 uint32_t overColour)
{
    int lastX = trace.lastX;
    // Moves from the middle of the last step to its right edge. For a step covering 120 to 122,
    // the stored 121 becomes 122, next to the new step at 123.
    if (lastX != 0)
        lastX += w / 2;
    if (y != lastY)
        drawOverSplitLine(lastX, lastY, y, trace.overRow, colour, overColour);
    // Rows grow downwards, so a row at or above the limit has the smaller or equal number.
    horizontalLine(m_scrollBuffer, x, x + w - 1, y, y <= trace.overRow ? overColour : colour);
}

void ChartGraph::drawOverSplitLine(int column, int from, int to, int overRow, uint32_t colour, uint32_t overColour)
{
    const int top = std::min(from, to);
    const int bottom = std::max(from, to);
    // From row 40 to row 90 with the limit at 60, rows 40 to 60 get the over colour and 61 to 90
    // the normal one. A line wholly on one side of the limit has a single colour.
    if (bottom <= overRow) {
        verticalLine(m_scrollBuffer, column, top, bottom, overColour);
    } else if (top > overRow) {
        verticalLine(m_scrollBuffer, column, top, bottom, colour);
    } else {
        if (top != overRow)
            verticalLine(m_scrollBuffer, column, top, overRow, overColour);
        verticalLine(m_scrollBuffer, column, overRow + 1, bottom, colour);
    }
}

void ChartGraph::drawDots(int x, int y, int w, uint32_t colour)
{
    const int half = w / 2;
    fillClipped(m_scrollBuffer, x, y, w, 1, colour);
    int top = y - half;
    int height = w;
    // The upright of the cross is normally centred on the value, so y = 50 with a width of 3
    // covers rows 49 to 51. Near the top or bottom it is shortened to stay inside the chart.
    if (half > y) {
        top = 0;
        height = half;
    } else if (y > m_chartHeight - half) {
        top = m_chartHeight - half;
        height = half;
    }
    fillClipped(m_scrollBuffer, x + half, top, 1, height, colour);
}

// Fills between the slanted line from the last point and the lower of the two points,
// each row in its gradient colour.
void ChartGraph::drawLinearFill(int x, int y, int w, const Chart& trace, int ly, uint32_t colour)
{
    // The block below the lower of the two points is filled first, since it is full whatever the
    // slope. The wedge between the points follows row by row.
    const int top = std::max(y, ly);
    const int height = m_chartHeight - top + 1;
    if (trace.recalculated)
        fillClipped(m_scrollBuffer, x, top, w, height, colour);
    else
        copyClipped(m_scrollBuffer, x, top, w, height, m_fillBar, 0, top - 1);
    // Without the work picture the step keeps just the block below the lower point.
    if (!m_workPicture || !m_scrollBuffer)
        return;
    const int workWidth = m_workPicture->getWidth();
    const int end = x + w / 2;
    // The line starts at most one work picture back and never ahead of its end.
    const int lx = std::clamp(trace.lastX, end - (workWidth - 1), end);
    fillClipped(m_workPicture, 0, 0, workWidth, m_workPicture->getHeight(), OpaqueBlack);
    // The line is drawn into the work picture as a mask, with column 0 standing for buffer column
    // lx. For a step at 120 after one ending at 118, it runs from 0 to 3.
    slantedLine(m_workPicture, 0, ly, end - lx, y, White);
    const bool rose = ly > y;
    const int step = rose ? -1 : 1;
    const int first = rose ? ly : y;
    const int last = rose ? y : ly;
    // Goes from the lower point up when the level rose and from the lower point up or down
    // accordingly to the other end, so that a row without a line pixel can end the loop.
    for (int row = first; rose ? row >= last : row <= last; row += step) {
        if (!trace.recalculated && m_fillBar)
            colour = m_fillBar->getPixel(0, row - 1);
        int i = 0;
        // Finds where the line crosses this row. When the level rose, the area right of the
        // crossing lies under the line and is filled to the step's right edge; when it fell, the
        // area left of it is.
        while (i < workWidth && m_workPicture->getPixel(i, row) != White)
            ++i;
        if (i == workWidth)
            break;
        if (rose)
            horizontalLine(m_scrollBuffer, lx + i, lx + workWidth - 1, row, colour);
        else
            horizontalLine(m_scrollBuffer, lx, lx + i, row, colour);
    }
}

void ChartGraph::_drawMarker(uint32_t colour)
{
    if (!m_scrollBuffer)
        return;
    // The last column of the newest step: position 123 marks column 122. The pattern function
    // draws straight into video memory, so column and rows are limited here; the column would be
    // -1 before the first step.
    const int column = std::clamp(m_scrollPosition - 1, 0, m_scrollBuffer->getWidth() - 1);
    const int bottom = std::min(m_chartHeight - 1, m_scrollBuffer->getHeight() - 1);
    drawPatternVLineOffscreen(m_scrollBuffer->getVram(), m_scrollBuffer->getPitch(), column, 0, bottom, int(colour),
                              MarkerPattern);
}

bool ChartGraph::drawBackground()
{
    if (m_scalePicture)
        m_scalePicture->draw(m_x, m_y);
    if (m_tpScalePicture)
        m_tpScalePicture->draw(m_x + m_width - m_tpScalePicture->getWidth(), m_y);
    return true;
}

bool ChartGraph::draw()
{
    const bool pending = m_pendingUpdate != 0;
    // Taken back before canRecord is tested, so a step that cannot be drawn now does not stay
    // pending.
    m_pendingUpdate = 0;
    if (!canRecord())
        return false;
    if (pending)
        _drawUpdate();
    if (m_integratedSumBar)
        drawSumBar();
    // Copies the buffer over the whole chart area, so the gate, true-peak line, legend and cursor
    // have to come after it and be repainted each time.
    _drawChart();
    // The linear fill covers the grid lines in the buffer, so they are drawn again on the screen.
    if (!m_traces.empty() && m_traces.front().style == ChartGraphStyleFillLinear)
        _drawChartScales(m_x + m_scaleWidth, m_chartWidth, false);
    if (m_relativeGate)
        _drawIrelativeGate();
    if (m_tpScale)
        drawTruePeakLine();
    drawLegend();
    if (m_drawMode == DrawModeRecalc || m_drawMode == DrawModeRecalcHold)
        drawRecalcCursor();
    return pending;
}

void ChartGraph::drawSumBar()
{
    const int barX = m_x + 5;
    const int barY = m_y + m_chartTop;
    const int row = _getChartY(m_lastSet.I + float(m_targetOffset), LoudnessDataTypeIntegrated, 0);
    // Clears the part above the level, where a higher earlier value may have left colour. The rest
    // comes from the same rows of the gradient picture, so a colour keeps its place on the scale
    // while the level moves.
    Widget::fillOnScreen(barX, barY, 2 * m_stepWidth, row, m_colours.background);
    if (m_integratedBar && m_chartHeight - row - 1 > 0)
        m_integratedBar->drawRegionNonTransparent(barX, barY + row, 2 * m_stepWidth, m_chartHeight - row - 1, 0,
                                                  row);
}

int ChartGraph::windowStart() const
{
    // Until one chart width is filled the window stays at the left. After that the clamp keeps it
    // within the two widths of the buffer.
    return m_scrollPosition <= m_chartWidth ? 0 : std::clamp(m_smoothOffset, 0, m_chartWidth);
}

void ChartGraph::_drawChart()
{
    // The window follows by one column per paint, which makes the scrolling smooth between steps
    // of several columns. At position 900 with 600 columns the target is at most 300, so an offset
    // of 298 needs two more paints. It does not move back, and it rests while the graph is
    // stopped.
    if (m_scrollPosition > m_chartWidth && m_running) {
        // The window that ends at the current time, but never past the newest step.
        const qint64 now = qint64(toColumn(m_sampleDelta * double(currentTime()))) - m_wrapShift - m_chartWidth;
        const qint64 target = std::min<qint64>(now, m_scrollPosition - m_chartWidth);
        if (m_smoothOffset < target)
            ++m_smoothOffset;
    }
    if (m_scrollBuffer)
        m_scrollBuffer->drawRegionNonTransparent(m_x + m_scaleWidth + 1, m_y + m_chartTop, m_chartWidth,
                                                 m_chartHeight, windowStart(), 1);
}

void ChartGraph::_drawIrelativeGate()
{
    const int row = m_y + m_chartTop + _getChartY(m_relativeGateLevel, LoudnessDataTypeIntegrated, 0);
    const int left = m_x + m_scaleWidth + 1;
    // The two lines enclose the gate's row and leave it uncovered, so a trace running at that
    // level remains visible.
    Widget::fillOnScreen(left, row - 1, m_chartWidth, 1, m_relativeGateColor);
    Widget::fillOnScreen(left, row + 1, m_chartWidth, 1, m_relativeGateColor);
}

void ChartGraph::drawTruePeakLine()
{
    const int row = m_y + m_chartTop + _getChartY(m_tpOverLevel, LoudnessDataTypeTruePeak, 0);
    const int left = m_x + m_scaleWidth + 1;
    drawPatternHLine(left, row, left + m_chartWidth - 1, int(m_tpToleranceColor), TruePeakPattern);
}

void ChartGraph::drawLegend()
{
    if (m_legend)
        m_legend->drawNonTransparent(m_x + m_scaleWidth + (m_chartWidth - m_legend->getWidth()) / 2, m_y + 10);
    if (m_unitLabel)
        m_unitLabel->drawNonTransparent(m_x + m_scaleWidth, m_y + 10);
}

// The cursor stands at the step being recalculated, in the shown window.
void ChartGraph::drawRecalcCursor()
{
    // The chart area starts one column further right on the screen, so the rectangle, two columns
    // wider than a step, surrounds the step. A step outside the window gets no cursor.
    const int column = m_scrollPosition - windowStart();
    if (column < 0 || column >= m_chartWidth)
        return;
    drawRect(m_x + m_scaleWidth + column, m_y + m_chartTop - 1, m_stepWidth + 2, m_chartHeight + 2, White);
}

void ChartGraph::drawSelection()
{
    if (m_selectionShown)
        drawRect(m_x + m_scaleWidth + m_selectionStart, m_y + m_chartTop, m_selectionEnd - m_selectionStart,
                 m_chartHeight, White);
}

void ChartGraph::recalcAt(int frame, bool restart)
{
    if (!restart)
        return;
    // The scroll position has to be moved first, since the traces are then restarted at that
    // column.
    _setOffset(frame);
    _resetChartPosition(m_scrollPosition, true);
    m_recalcStart = true;
}

// The column of the frame, taken back by what the wraps moved and kept inside the
// history the buffer holds, so that the recalculated steps stay in the buffer.
void ChartGraph::_setOffset(int frame)
{
    LoudnessSet at;
    at.frame = frame;
    const qint64 column = qint64(toColumn(m_sampleDelta * double(timeOf(at)))) - m_wrapShift;
    // With 600 columns and a position of 900 the result lies between 300 and 900: column 150
    // becomes 300 and column 1000 becomes 900. The position can therefore only go back or stay.
    const int oldest = std::max(0, m_scrollPosition - m_chartWidth);
    m_scrollPosition = int(std::clamp<qint64>(column, oldest, m_scrollPosition));
}

void ChartGraph::start()
{
    m_running = true;
    // Only the start of this run is taken; m_timeOffsetMs still holds the time of earlier runs.
    // After 10 seconds, a stop and a pause, recording goes on at 10 seconds and the pause takes up
    // no columns.
    if (!followsTimecode())
        m_startTimestampMs = nowMs();
    m_drawMode = DrawModeRunning;
}

void ChartGraph::stop()
{
    // A second stop must not add the running time again or draw another marker.
    if (!m_running)
        return;
    if (followsTimecode()) {
        _clearRecalc(DrawModeIdle);
    } else {
        m_timeOffsetMs += nowMs() - m_startTimestampMs;
        m_drawMode = DrawModeIdle;
        _drawMarker(White);
    }
    m_running = false;
}

void ChartGraph::reset(bool clearLevels)
{
    // At position 0 no step has been placed, so the call returns without changing times or levels,
    // even with clearLevels set.
    if (m_scrollPosition == 0)
        return;
    _resetChart();
    _resetChartPosition(0, true);
    // Must go back to 0 together with the scroll position and the time, or _setOffset would
    // subtract columns of the old recording.
    m_wrapShift = 0;
    m_timeOffsetMs = 0;
    m_startTimestampMs = followsTimecode() ? 0 : nowMs();
    m_startFrame = 0;
    m_endFrame = 0;
    m_recalcFrame = 0;
    if (clearLevels) {
        m_lastSet.I = -300.0f;
        m_relativeGateLevel = -300.0f;
    }
}

void ChartGraph::setTimerange(LoggingGroup* group, const LoudnessSet& last, int rangeSeconds, int windowEnd,
                              int from, int to)
{
    bool wasReset = false;
    if (rangeSeconds != m_timeRange || windowEnd != m_windowEnd) {
        m_timeRange = rangeSeconds;
        m_windowEnd = windowEnd;
        // Comes before the reset and the replay, because the replayed entries are placed with the
        // new scale of columns per millisecond.
        _updateSampleDelta();
        // Levels are cleared only when there is no group to replay from.
        reset(group == nullptr);
        wasReset = true;
    }
    if (!group || from == -1 || to == -1)
        return;
    _clearRecalc(DrawModeIdle);
    // An unchanged range still needs an empty buffer before the replay, or the cached entries
    // would be added behind the old trace.
    if (!wasReset)
        reset(false);
    _updateChartCached(group, last, from, to);
}

void ChartGraph::_updateChartCached(LoggingGroup* group, const LoudnessSet& last, int from, int to)
{
    // insert stores each replayed entry as the last set, so the caller's newest set is put back
    // afterwards. If nothing was replayed the previous one stays.
    if (replayCache(group, from, to).replayed)
        m_lastSet = last;
}

// The relative-gate level stays as it was.
void ChartGraph::replayEntry(const LoudnessSet& entry)
{
    // insert adds the target offset to the gate, so it is taken off here. With an offset of 23 and
    // a level of -10, the call passes -33 and insert arrives at -10 again.
    insert(entry, m_relativeGateLevel - float(m_targetOffset));
}

void ChartGraph::replayStop()
{
    // Drops the values collected so far and lets the trace go on from the scroll position at its
    // old height.
    _resetChartPosition(m_scrollPosition, false);
}
