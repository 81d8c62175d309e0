/*
 * Builds what stays fixed for the life of the graph: the layout, the scale strips with their ticks
 * and labels, the traces, the legend and the gradient bars. The constructor's order matters,
 * because the scales settle the final chart width and the tick rows, and the scroll buffer, grid
 * lines and legend are derived from those. Pictures live in video memory and may be null, so users
 * of a picture test it first. _getChartY is the shared mapping from a level to a row, used for
 * scales, tolerance limits, bars and traces alike, which keeps them aligned.
 */
#include "instrumentview/chartgraph.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/schemecolor.h"
#include "hardware/hardware.h"
#include "instrument/chartbarattribute.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "utility/scale.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int textWidth(const QByteArray& text)
{
    // Without a font the text measures 0, so layout still works and shrinks to the fixed margins.
    return g_font10 ? g_font10->getTextWidth(text.constData()) : 0;
}

int fontSize()
{
    return g_font10 ? g_font10->getSize() : 0;
}

int widthOf00()
{
    return textWidth(QByteArrayLiteral("00"));
}

bool unitsShown()
{
    return g_globalConfig && g_globalConfig->isUnitsEnabled();
}

QByteArray labelOf(const Scale::_scale& entry)
{
    // The length is bounded by the array size, so a label that fills its array without a
    // terminating zero is still read correctly; QByteArray then adds the terminator that drawText
    // needs.
    return QByteArray(entry.label, int(strnlen(entry.label, Scale::LabelSize)));
}

// Indices of the entries that carry a label, in the scale's order.
std::vector<int> labelledTicks(const Scale* scale)
{
    std::vector<int> indices;
    if (!scale)
        return indices;
    for (int i = 0; i < scale->getScalesCount(); ++i) {
        if (!labelOf(scale->getScalesList()[i]).isEmpty())
            indices.push_back(i);
    }
    return indices;
}

// The right-hand scale's label column: as wide as its widest label, at least "00".
int rightLabelWidth(const Scale* scale)
{
    // Starting from the width of "00" keeps the column usable when the scale is null or has no
    // labelled entry.
    int width = widthOf00();
    for (int index : labelledTicks(scale))
        width = std::max(width, textWidth(labelOf(scale->getScalesList()[index])));
    return width;
}

// A picture of the pool; null for an empty size or when the pool is exhausted.
VramSprite* makePicture(int width, int height, uint32_t key)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* picture = new VramSprite(width, height, key, nullptr);
    // The object can exist without video memory behind it. It is deleted here so that callers need
    // a single null test; a non-null result belongs to the caller.
    if (!picture->getVram()) {
        delete picture;
        return nullptr;
    }
    return picture;
}

} // namespace

float ChartGraph::Chart::getMax() const
{
    // Starting at the scale minimum means a step without values lands on the scale's lowest level.
    // NaN values drop out too, since a comparison with NaN is false.
    float result = scaleMin;
    for (float value : values) {
        if (value > result)
            result = value;
    }
    return result;
}

void ChartGraph::Chart::reset()
{
    // The position goes back to the origin, so a caller that wants to keep the last height must
    // read it before the call, as _resetChartPosition does.
    setPos(0, 0);
    clear();
}

void ChartGraph::Chart::clear()
{
    // Runs after each drawn step and leaves lastX and lastY alone. The recalculated mark lasts for
    // one step and has to be set again by the values of the next.
    recalculated = false;
    values.clear();
}

// Allows 7 rows per tick interval, less 2. With labelled ticks at 9, 6 and finally -18, the step
// is -3 and the span -27, so 9 intervals give 9 * 7 - 2 = 61. The signs cancel, so ascending and
// descending scales both work. The first two ticks set the interval for the whole scale. A result
// of 0 means that no height could be derived.
int ChartGraph::getMinHeight(Scale* scale)
{
    const std::vector<int> ticks = labelledTicks(scale);
    if (ticks.size() < 2)
        return 0;
    const Scale::_scale* entries = scale->getScalesList();
    const float firstDb = entries[ticks.front()].level;
    const float secondDb = entries[ticks[1]].level;
    const float lastDb = entries[ticks.back()].level;
    const float limit = 1.0e6f;
    // Converting a float that is not finite or too large to int is undefined, so such levels are
    // rejected before the casts below.
    for (float db : {firstDb, secondDb, lastDb}) {
        if (!std::isfinite(db) || std::fabs(db) > limit)
            return 0;
    }
    const int first = int(firstDb);
    const int step = int(secondDb) - first;
    // Levels are cut to whole numbers, so ticks at 0.2 and 0.8 both become 0 and would cause a
    // division by zero.
    if (step == 0)
        return 0;
    return ((int(lastDb) - first) / step) * 7 - 2;
}

int ChartGraph::_getScaleWidth(Scale* scale)
{
    // The 9 columns match _createScale: 7 for the bar with its tick and 2 between label and bar. A
    // strip of exactly this width has its label column starting at 0.
    const int width = widthOf00() + 9;
    if (!scale || !unitsShown())
        return width;
    return std::max(width, textWidth(scale->getUnit().toLatin1()));
}

// From the left: the tick's five columns before the bar, the bar, a two-column gap and
// the labels, so that every label is drawn whole.
int ChartGraph::getExtraScaleWidth(Scale* scale, Scale* tpScale)
{
    if (!scale || !tpScale)
        return 0;
    // The 10 columns are the tick from 0 to 7, which crosses the bar at 5 to 7, and the gap at 8
    // and 9. Labels then start at column 10.
    return std::max(_getScaleWidth(tpScale), 10 + rightLabelWidth(tpScale));
}

int ChartGraph::getMinChartOffset(Scale* scale, Scale* tpScale, bool integratedSumBar)
{
    const int strip = widthOf00() + 11 + (integratedSumBar ? 14 : 0);
    // The sum bar adds 14 columns to the strip. The unit text can still be the wider of the two
    // and then decides.
    return std::max(strip, _getScaleWidth(scale ? scale : tpScale));
}

int ChartGraph::getUnitLabelWidth(Scale* scale)
{
    return scale && unitsShown() ? textWidth(scale->getUnit().toLatin1()) + 4 : 0;
}

ChartGraph::ChartGraph(int x, int y, int width, int height, int scaleWidth, ChartInstrument* chart, Scale* scale,
                       int targetOffset, Scale* tpScale, bool integratedSumBar, bool relativeGate)
    : ChartRecorder(DrawModeIdle, {DrawModeIdle, true})
    , m_x(x)
    , m_y(y)
    , m_width(width)
    , m_height(height)
    , m_integratedSumBar(integratedSumBar)
    , m_relativeGate(relativeGate)
    , m_scaleWidth(scaleWidth)
    , m_scale(scale)
    , m_tpScale(tpScale)
    , m_targetOffset(targetOffset)
{
    // Colours follow the scheme of the screen the graph is built for.
    m_colours.background = getSM502SchemeColor(SchemeColor1);
    m_colours.scale = getSM502SchemeColor(SchemeColor35);
    m_colours.text = getSM502SchemeColor(SchemeColor21);
    m_colours.line = getSM502SchemeColor(SchemeColor36);
    m_colours.headroom = getSM502SchemeColor(SchemeColor37);
    // Must come before the scales and traces are built, since both read the bar attributes and the
    // traces also read the graph rows and style copied here.
    takeSettings(chart);
    m_lastSet.I = -300.0f;
    // The width is provisional: _createScales takes the true-peak strip off it when both scales
    // exist. The height gives up 4 rows at the top, so a graph 200 rows high has a chart of 196
    // rows starting at row 4.
    m_chartWidth = width - scaleWidth - 2;
    m_scaleHeight = height;
    m_chartHeight = m_scaleHeight - 4;
    m_chartTop = height - m_chartHeight;

    // Runs before buildTraces and _createChart because it fills m_tickRows, from which the grid
    // lines are drawn, and fixes the chart width that sizes the scroll buffer. The legend comes
    // later still, as it needs the trace labels and the unit label's width.
    _createScales();
    buildTraces();
    if (m_traces.size() > 1)
        m_toleranceStyle = ChartGraphToleranceStyleOff;
    _createChart();
    _createLegend();
    // The fill bar is one step wide and serves as the source of the fill colours. The linear style
    // also needs a small work picture, two columns wider than a step, in which drawLinearFill
    // traces the slanted edge.
    if (m_hasFillTrace) {
        m_fillBar = _createChartBar(barAttributeOf(m_fillType), 1);
        if (m_fillStyle == ChartGraphStyleFillLinear)
            m_workPicture = makePicture(m_stepWidth + 2, m_chartHeight + 2, m_colours.background);
    }
    // Factor 2 gives a picture of two step widths, the width that drawSumBar copies.
    if (m_integratedSumBar)
        m_integratedBar = _createChartBar(m_barAttributeI, 2);
}

ChartGraph::~ChartGraph()
{
    delete m_legend;
    delete m_unitLabel;
    delete m_scalePicture;
    delete m_tpScalePicture;
    delete m_scrollBuffer;
    delete m_fillBar;
    delete m_workPicture;
    delete m_integratedBar;
}

void ChartGraph::takeSettings(ChartInstrument* chart)
{
    // Without a chart the defaults stay in place and the attribute lists are empty, so no trace is
    // built.
    if (!chart)
        return;
    m_usesTimecode = chart->usesTimecode();
    m_frameRate = chart->getTimecodeFramerate();
    m_toleranceStyle = chart->getGraphToleranceStyle();
    m_toleranceColor = getSM502InstrumentColor(chart->getGraphToleranceColor());
    m_relativeGateColor = getSM502InstrumentColor(chart->getGraphRelativeGateIColor());
    m_barAttributes = chart->getBarAttributes();
    m_graphAttributes = chart->getChartGraphAttributes();
    m_barAttributeI = chart->getBarAttributeI();
    m_graphStyle = chart->getChartGraphStyleAttribute()->getValue();
    m_tpToleranceColor = getSM502InstrumentColor(chart->getTPToleranceColorIndex());
    m_clock = chart->getClock();
    if (AudioGroup* group = chart->getAudioGroup())
        m_tpOverLevel = group->getTruepeakOverSensitivitydB();
}

// The first bar of the type, else the last one examined.
ChartBarAttribute* ChartGraph::barAttributeOf(LoudnessDataType type) const
{
    ChartBarAttribute* found = nullptr;
    for (ChartBarAttribute* bar : m_barAttributes) {
        found = bar;
        if (bar && bar->getLoudnessType() == type)
            break;
    }
    return found;
}

void ChartGraph::buildTraces()
{
    // Null and disabled rows are skipped, so an index into m_traces need not match one into
    // m_graphAttributes.
    for (ChartGraphAttribute* graph : m_graphAttributes) {
        if (!graph || !graph->isEnabled())
            continue;
        Chart trace;
        trace.label = graph->getLabel();
        trace.style = m_graphStyle;
        trace.type = graph->getType();
        trace.toleranceHigh = graph->getToleranceRangeHigh();
        trace.toleranceLow = graph->getToleranceRangeLow();
        int colourIndex = graph->getColor();
        // The style is common to all traces, so either all of them are filled or none is. They
        // share one fill bar, whose type is that of the last enabled row.
        if (trace.style == ChartGraphStyleFillRect || trace.style == ChartGraphStyleFillLinear) {
            colourIndex = 9;
            m_hasFillTrace = true;
            m_fillType = trace.type;
            m_fillStyle = trace.style;
        }
        Scale* scale = m_scale;
        // A true-peak low limit is stored relative to the high one: a high of -1 with a low of -2
        // gives a lower limit of -3. It gets no target offset, just as appendValues leaves the
        // true-peak values unshifted.
        if (trace.type == LoudnessDataTypeTruePeak) {
            scale = m_tpScale;
            trace.toleranceLow += trace.toleranceHigh;
        } else {
            // Momentary, short and integrated values are shifted by the same offset in
            // appendValues, so limits and values stay comparable. With an offset of 5, limits of 1
            // and -1 become 6 and 4.
            trace.toleranceHigh += float(m_targetOffset);
            trace.toleranceLow += float(m_targetOffset);
        }
        // Row offset 1 matches the scroll buffer, where chart row 0 is buffer row 1. The drawing
        // code compares these rows directly with the row of a step.
        trace.overRow = _getChartY(trace.toleranceHigh, trace.type, 1);
        trace.lowRow = _getChartY(trace.toleranceLow, trace.type, 1);
        if (scale) {
            trace.scaleMin = scale->getMinDb();
            trace.scaleMax = scale->getMaxDb();
        }
        trace.color = getSM502InstrumentColor(colourIndex);
        ChartBarAttribute* bar = barAttributeOf(trace.type);
        // Without any bar attribute a recalculated step keeps the normal trace colour.
        trace.recalcColor = bar ? getSM502InstrumentColor(bar->getInvalidColorIndex()) : trace.color;
        m_traces.push_back(trace);
    }
}

// The result lies between rowOffset and rowOffset + m_chartHeight - 1, with higher levels on
// smaller rows. For a chart of 196 rows, offset 0 gives 0 to 195, for pictures and the screen, and
// offset 1 gives 1 to 196, for the scroll buffer. NaN, a missing scale or an empty chart gives the
// last row.
int ChartGraph::_getChartY(float value, LoudnessDataType type, int rowOffset) const
{
    Scale* scale = type == LoudnessDataTypeTruePeak ? m_tpScale : m_scale;
    // When the scale that belongs to the type is missing, the other one stands in, so a graph with
    // a single scale can still place its values.
    if (!scale)
        scale = m_scale ? m_scale : m_tpScale;
    const int lastRow = rowOffset + std::max(m_chartHeight, 1) - 1;
    if (!scale || m_chartHeight <= 0 || std::isnan(value))
        return lastRow;
    // Far outside every scale; keeps the interpolation finite.
    const float bound = 1.0e6f;
    const int row = scale->getValueByDb(std::clamp(value, -bound, bound), m_chartHeight - 1) + rowOffset;
    return std::clamp(row, rowOffset, lastRow);
}

void ChartGraph::_createScales()
{
    int headroomRow = 0;
    if (m_tpScale) {
        ChartBarAttribute* truePeakBar = nullptr;
        for (ChartBarAttribute* bar : m_barAttributes) {
            if (bar && bar->getLoudnessType() == LoudnessDataTypeTruePeak) {
                truePeakBar = bar;
                break;
            }
        }
        // Without a true-peak bar the row stays 0 and the headroom colour covers just the margin
        // above the chart.
        if (truePeakBar)
            headroomRow = _getChartY(truePeakBar->getToleranceRangeHigh(), LoudnessDataTypeTruePeak, 0);
    }
    Scale* mainScale = m_scale ? m_scale : m_tpScale;
    // The right strip is drawn first and its tick rows are then dropped, so that m_tickRows ends
    // up describing the main scale. The same order leaves the main scale's unit label in place,
    // because drawUnitLabel replaces the previous one.
    if (m_scale && m_tpScale) {
        const int tpWidth = getExtraScaleWidth(m_scale, m_tpScale);
        m_tpScalePicture = makePicture(tpWidth, m_height, m_colours.background);
        _createScale(m_tpScalePicture, m_tpScale, headroomRow, false);
        m_tickRows.clear();
        m_chartWidth -= tpWidth;
    }
    m_scalePicture = makePicture(m_scaleWidth, m_height, m_colours.background);
    _createScale(m_scalePicture, mainScale, headroomRow, true);
    if (m_integratedSumBar)
        drawSumBarFrame(m_scalePicture);
}

void ChartGraph::drawSumBarFrame(VramSprite* picture)
{
    if (!picture)
        return;
    uint32_t* vram = picture->getVram();
    const tagPitch& pitch = picture->getPitch();
    // With a step width of 3 the frame is 8 columns wide, from 4 to 11. That leaves columns 5 to
    // 10 for the bar, which drawSumBar places at x + 5.
    const int frameWidth = (m_stepWidth + 1) * 2;
    const QRect inside(0, 0, picture->getWidth(), picture->getHeight());
    const QRect frame = QRect(4, m_chartTop - 1, frameWidth, m_chartHeight + 1);
    if (inside.contains(frame))
        drawRectOffscreen(vram, pitch, frame.x(), frame.y(), frame.width(), frame.height(), m_colours.scale);
    const int tickX = 4 + 2 * (m_stepWidth + 1);
    // Writing i + 1 < size leaves out the last tick and also copes with an empty list, where size
    // - 1 would wrap around.
    for (size_t i = 0; i + 1 < m_tickRows.size(); ++i) {
        const int row = m_tickRows[i];
        const int screenRow = row + m_chartTop - 1;
        if (row >= m_scaleHeight - 1 || !inside.contains(tickX, screenRow) || !inside.contains(tickX + 2, screenRow))
            continue;
        drawHLineOffscreen(vram, pitch, tickX, screenRow, tickX + 2, int(m_colours.scale));
    }
}

void ChartGraph::drawUnitLabel(Scale* scale)
{
    const QByteArray unit = scale->getUnit().toLatin1();
    // The width is 0 while units are off and makePicture then returns null. The old label is
    // deleted in either case, so a stale unit never remains. The scale must not be null here.
    VramSprite* label = makePicture(getUnitLabelWidth(scale), fontSize() + 4, m_colours.background);
    delete m_unitLabel;
    m_unitLabel = label;
    if (!label)
        return;
    const tagPitch& pitch = label->getPitch();
    fillRectOffscreen(label->getVram(), pitch, 0, 0, label->getWidth(), label->getHeight(), m_colours.background);
    drawRectOffscreen(label->getVram(), pitch, 0, 0, label->getWidth(), label->getHeight(), m_colours.scale);
    if (g_font10)
        g_font10->drawText(2, 2, m_colours.text, unit.constData(), label->getVram(), pitch);
}

void ChartGraph::_createScale(VramSprite* picture, Scale* scale, int headroomRow, bool isLeft)
{
    if (!scale)
        return;
    // The type only steers _getChartY to the right scale, so integrated stands for any scale that
    // is not true peak.
    const LoudnessDataType type = scale->isTruePeak() ? LoudnessDataTypeTruePeak : LoudnessDataTypeIntegrated;
    const std::vector<int> ticks = labelledTicks(scale);
    // Done before the picture is tested: the unit label is a picture of its own and can exist even
    // if the strip could not be made.
    if (unitsShown())
        drawUnitLabel(scale);
    if (!picture)
        return;
    uint32_t* vram = picture->getVram();
    const tagPitch& pitch = picture->getPitch();
    const int w = picture->getWidth();
    const int h = picture->getHeight();
    const QRect inside(0, 0, w, h);
    fillRectOffscreen(vram, pitch, 0, 0, w, h, m_colours.background);

    const int labelWidth = isLeft ? widthOf00() : rightLabelWidth(scale);
    // On the left, the bar takes the columns w - 7 to w - 5 and its ticks run on to the strip's
    // right edge. On the right, a strip of 10 + labelWidth columns puts the bar at 5 to 7, with
    // the ticks starting at 0.
    const int barX = isLeft ? w - 7 : w - labelWidth - 5;
    const QRect bar = QRect(barX, 0, 3, h).intersected(inside);
    if (!bar.isEmpty())
        fillRectOffscreen(vram, pitch, bar.x(), bar.y(), bar.width(), bar.height(), m_colours.line);
    if (scale->isTruePeak()) {
        // The 4 rows are the margin above the chart. A headroom row of 20 fills picture rows 0 to
        // 23 and ends just above picture row 24, where that level lies.
        const QRect headroom = QRect(barX, 0, 3, headroomRow + 4).intersected(inside);
        if (!headroom.isEmpty())
            fillRectOffscreen(vram, pitch, headroom.x(), headroom.y(), headroom.width(), headroom.height(),
                              m_colours.headroom);
    }
    int tickStart = barX;
    // The line runs along the side of the bar that faces the labels, which is its left column on
    // the left strip and its right column on the right one.
    const int lineX = isLeft ? barX : barX + 2;
    if (lineX >= 0 && lineX < w)
        drawVLineOffscreen(vram, pitch, lineX, 0, h - 1, int(m_colours.scale));
    if (!isLeft)
        tickStart = barX - 5;

    for (int index : ticks) {
        // The chart row is stored without the top margin, because the grid lines add their own
        // offset; m_chartTop is added just for drawing in this picture.
        const int row = _getChartY(scale->getScalesList()[index].level, type, 0);
        m_tickRows.push_back(row);
        const int screenRow = row + m_chartTop;
        const int from = std::max(tickStart, 0);
        const int to = std::min(tickStart + 7, w - 1);
        if (screenRow >= 0 && screenRow < h && from <= to)
            drawHLineOffscreen(vram, pitch, from, screenRow, to, int(m_colours.scale));
    }

    const int labelColumn = isLeft ? tickStart - (widthOf00() + 2) : w - labelWidth;
    // One flag per chart row, shared by all labels of this strip, so that a later label can detect
    // a collision with an earlier one.
    std::vector<bool> occupancy(size_t(std::max(m_chartHeight, 0)), false);
    const size_t count = ticks.size();
    // Rows are appended to m_tickRows, so this scale's own rows are the last count entries.
    const size_t firstRow = m_tickRows.size() - count;
    auto drawLabel = [&](size_t i) {
        _drawScaleText(picture, labelOf(scale->getScalesList()[ticks[i]]), m_tickRows[firstRow + i], labelColumn,
                       labelWidth, occupancy);
    };
    if (count == 0)
        return;
    drawLabel(0);
    // The first and the last label win over those in between.
    if (count > 1)
        drawLabel(count - 1);
    for (size_t i = 1; i + 1 < count; ++i)
        drawLabel(i);
}

void ChartGraph::_drawScaleText(VramSprite* picture, const QByteArray& label, int row, int column, int columnWidth,
                                std::vector<bool>& occupancy)
{
    const int h = fontSize();
    const int size = int(occupancy.size());
    if (!g_font10 || h <= 0)
        return;
    // The text is centred on its tick and pushed back inside at either end. With a text height of
    // 10 in 196 rows, a tick at row 100 gives rows 95 to 104, while one at row 195 would start at
    // 190 and is moved up to 186, or to 185 when the screen rotation is 1.
    int start = std::max(row - h / 2, 0);
    if (start + h >= size)
        start = size - h - (g_screen_rotate == 1 ? 1 : 0);
    // A label taller than the chart does not fit anywhere.
    if (start < 0 || start + h > size)
        return;
    // One occupied row is enough to drop the label completely. Nothing has been marked yet at this
    // point, so a dropped label does not block others.
    for (int r = start; r < start + h; ++r) {
        if (occupancy[size_t(r)])
            return;
    }
    for (int r = start; r < start + h; ++r)
        occupancy[size_t(r)] = true;
    const int x = column + (columnWidth - textWidth(label)) / 2;
    g_font10->drawText(x, start + m_chartTop, m_colours.text, label.constData(), picture->getVram(),
                       picture->getPitch());
}

void ChartGraph::_createLegend()
{
    QStringList labels;
    for (const Chart& trace : m_traces)
        labels.append(trace.label);
    const int width = textWidth(labels.join(QLatin1Char(' ')).toLatin1());
    // Centred, it must also clear the unit label at the chart's left edge on its row.
    const int unitWidth = m_unitLabel ? m_unitLabel->getWidth() : 0;
    // In a chart of 300 columns, text of 96 makes a legend of 100 with 100 columns free on each
    // side. A unit label of 40 fits there; one of 110 would be covered, so no legend is made and
    // m_legend stays null.
    if (m_traces.empty() || width + 4 > m_chartWidth || (m_chartWidth - width - 4) / 2 < unitWidth)
        return;
    m_legend = makePicture(width + 4, fontSize() + 4, m_colours.background);
    if (!m_legend || !g_font10)
        return;
    uint32_t* vram = m_legend->getVram();
    const tagPitch& pitch = m_legend->getPitch();
    fillRectOffscreen(vram, pitch, 0, 0, m_legend->getWidth(), m_legend->getHeight(), m_colours.background);
    drawRectOffscreen(vram, pitch, 0, 0, m_legend->getWidth(), m_legend->getHeight(), m_colours.scale);
    int x = 2;
    uint32_t colour = m_colours.text;
    for (size_t i = 0; i < m_traces.size(); ++i) {
        const Chart& trace = m_traces[i];
        // A fill trace keeps the colour of the text before it.
        if (trace.style != ChartGraphStyleFillRect)
            colour = trace.color;
        // Each label is drawn separately to get its own colour. The leading space belongs to the
        // following label, which reproduces the spacing of the joined text that was measured
        // above.
        const QByteArray text = ((i > 0 ? QStringLiteral(" ") : QString()) + trace.label).toLatin1();
        g_font10->drawText(x, 2, colour, text.constData(), vram, pitch);
        x += textWidth(text);
    }
}

VramSprite* ChartGraph::_createChartBar(ChartBarAttribute* bar, int factor)
{
    if (!bar || m_chartHeight <= 0)
        return nullptr;
    float high = bar->getToleranceRangeHigh();
    float low = bar->getToleranceRangeLow();
    const LoudnessDataType type = bar->getLoudnessType();
    // The limits follow the shifts of appendValues: true peak has a relative low limit and no
    // offset, LRA is taken as it is, and the others move by the target offset.
    if (type == LoudnessDataTypeTruePeak) {
        low += high;
    } else if (type != LoudnessDataTypeLra) {
        high += float(m_targetOffset);
        low += float(m_targetOffset);
    }
    VramSprite* picture = makePicture(m_stepWidth * factor, m_chartHeight, m_colours.background);
    if (!picture)
        return nullptr;
    QPainter* painter = picture->startPainting();
    if (!painter)
        return picture;
    // A double, so that the divisions below give fractions instead of whole numbers.
    const double height = m_chartHeight;
    const QColor over = getQtInstrumentColor(bar->getOverColorIndex());
    const QColor operation = getQtInstrumentColor(bar->getOperationColorIndex());
    const QColor normal = getQtInstrumentColor(bar->getNormalColorIndex());
    const int highRow = _getChartY(high, type, 0);
    int normalFrom = highRow;
    QLinearGradient gradient(0, 0, picture->getWidth(), m_chartHeight);
    gradient.setColorAt(0.0, over.darker(200));
    // Positions are clamped because QGradient accepts stops between 0 and 1 only, and lowRow can
    // become -1.
    gradient.setColorAt(std::clamp(highRow / height, 0.0, 1.0), over);
    // A middle band exists only if the low limit is really below the high one. Otherwise the
    // colour changes straight from over to normal at the high row.
    if (low < high) {
        const int lowRow = _getChartY(low, type, 0) - 1;
        // A stop just after the previous one gives a hard edge instead of a blend. With 200 rows
        // and the high row at 50, the over colour ends at 0.25 and the next colour starts at
        // 0.250005.
        gradient.setColorAt(std::clamp((highRow + 0.001) / height, 0.0, 1.0), operation);
        gradient.setColorAt(std::clamp(lowRow / height, 0.0, 1.0), operation);
        normalFrom = lowRow;
    }
    gradient.setColorAt(std::clamp((normalFrom + 0.001) / height, 0.0, 1.0), normal);
    gradient.setColorAt(1.0, normal.darker(200));
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(0, 0, picture->getWidth(), m_chartHeight, gradient);
    picture->finishPainting();
    return picture;
}
