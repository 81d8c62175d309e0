/*
 * Lays out and drives a chart made of a graph, optional strips and a time scale drawn into its own
 * sprite. The chart's settings give the rows and the least size, and without a time scale the view
 * counts as too small and most calls do nothing. A range update redraws the time scale if the
 * range changed, locks the log, finds the cache entries that cover the window, hands them to the
 * strips and the graph, and releases the log. Painting puts the time scale over the lower edge of
 * the graph and the selection on top.
 */
#include "instrumentview/chartview.h"

#include "application/loudnessthread.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "instrument/fieldattribute.h"
#include "instrumentview/chartbar.h"
#include "instrumentview/chartgraph.h"
#include "utility/saturatedint.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const int ViewStepWidth = 3;
const int TimescaleBigSteps[] = {1, 2, 5, 10, 20, 30};
const int TimescaleHourSteps[] = {10, 20, 30};
const int TimescaleBigStepCount = int(sizeof(TimescaleBigSteps) / sizeof(TimescaleBigSteps[0]));
const int TimescaleHourStepCount = int(sizeof(TimescaleHourSteps) / sizeof(TimescaleHourSteps[0]));
// Where the search of seconds steps starts in the big-step table: at 10.
const int TimescaleFirstSecondsEntry = 3;
const float TimescaleMinSmallSpacing = 10.0f;

int timescaleFontSize()
{
    return g_font10 ? g_font10->getSize() : 0;
}

int timescaleTextWidth(const char* text)
{
    return g_font10 ? g_font10->getTextWidth(text) : 0;
}

LoudnessThread* viewLogStore()
{
    return dynamic_cast<LoudnessThread*>(g_loudnessThread);
}

bool isRunStart(const LoudnessSet& set)
{
    return (set.events & 1) != 0;
}

bool isRunStop(const LoudnessSet& set)
{
    return (set.events & 2) != 0;
}

qint64 entryMs(const LoudnessSet& set)
{
    return qint64(set.timestamp);
}

// Running time of the cache walked forward: the runs closed by stops and the open one.
struct CacheRunClock
{
    // Seeding t0 from the first entry lets a cache that begins in the middle of a run count from
    // zero.
    explicit CacheRunClock(const LoudnessSet& first)
        : t0(entryMs(first))
    {
    }
    // Entries must be passed once each and in order. A start at 1000 ms and a stop at 5000 leave
    // 4000 in total; a start at 9000 and an entry at 10000 then give 5000 elapsed, without the
    // pause.
    void pass(const LoudnessSet& set)
    {
        if (isRunStart(set))
            t0 = entryMs(set);
        current = entryMs(set) - t0;
        if (isRunStop(set)) {
            total += current;
            current = 0;
        }
    }
    qint64 elapsed() const { return total + current; }

    qint64 t0 = 0;
    qint64 current = 0;
    qint64 total = 0;
};

// The scale of the group's loudness standard.
Scale* loudnessScaleOf(ChartInstrument* chart)
{
    AudioGroup* group = chart->getAudioGroup();
    LoudnessType* standard = group ? group->getLoudnessType() : nullptr;
    // With no group or no standard the lookup is made with an empty name.
    return g_scaleManager.getScale(standard ? standard->getScaleName() : QString());
}

} // namespace

// The order matters: the row styles are set before build hands the chart to the graph, and
// updateChart needs the time scale that build creates. A null chart leaves the view without a time
// scale, which the other methods take as too small.
ChartView::ChartView(int x, int y, int width, int height, ChartInstrument* chart)
    : InstrumentView(x, y, width, height, chart)
    , m_chart(chart)
{
    m_colours.background = getSM502SchemeColor(SchemeColor1);
    m_colours.label = getSM502SchemeColor(SchemeColor21);
    m_colours.frame = getSM502SchemeColor(SchemeColor35);
    m_colours.line = getSM502SchemeColor(SchemeColor36);
    if (!m_chart)
        return;
    m_frameRate = m_chart->getTimecodeFramerate();
    applySmartRows();
    build();
    updateChart(0, 0, false, false);
}

// The view owns the strips, the graph and the time scale. The chart is not owned, only told to
// drop its reference to this view.
ChartView::~ChartView()
{
    for (ChartBar* bar : m_bars)
        delete bar;
    m_bars.clear();
    delete m_graph;
    delete m_timescale;
    if (m_chart)
        m_chart->forgetView(this);
}

// On every device but a larger model without the smart setting the smart switches
// choose the rows shown.
bool ChartView::smartRowsApply()
{
    return (g_globalConfig && g_globalConfig->isSmartDevice()) || !isOv68();
}

void ChartView::applySmartRows()
{
    if (!smartRowsApply())
        return;
    const std::vector<FieldAttribute*> smart = m_chart->getGraphSmartAttributes();
    const std::vector<ChartGraphAttribute*> graphs = m_chart->getChartGraphAttributes();
    // Switches and rows are paired by index, and rows beyond the last switch keep their own style.
    // The style is written to the chart's attribute itself, so it outlasts this view.
    for (size_t k = 0; k < smart.size() && k < graphs.size(); ++k)
        graphs[k]->setStyle(smart[k]->isEnabled() ? ChartGraphStyleFillLinear : ChartGraphStyleOff);
}

// The rows as a view built now shows them, with the smart switches taken as the view
// takes them, so that the least size is known before there is a view.
ChartView::RowCount ChartView::countRows(ChartInstrument* chart)
{
    RowCount rows;
    const std::vector<FieldAttribute*> smart = chart->getGraphSmartAttributes();
    const std::vector<ChartGraphAttribute*> graphs = chart->getChartGraphAttributes();
    for (size_t k = 0; k < graphs.size(); ++k) {
        // Reads the switch without writing the style, so asking for the least size leaves the
        // chart unchanged.
        const bool chosen = smartRowsApply() && k < smart.size();
        if (!(chosen ? smart[k]->isEnabled() : graphs[k]->isEnabled()))
            continue;
        ++rows.enabled;
        const LoudnessDataType type = graphs[k]->getType();
        rows.truePeak = rows.truePeak || type == LoudnessDataTypeTruePeak;
        // Any row other than loudness range and true peak needs the loudness scale.
        rows.loudness = rows.loudness || (type != LoudnessDataTypeLra && type != LoudnessDataTypeTruePeak);
    }
    return rows;
}

ChartView::Layout ChartView::layoutOf(ChartInstrument* chart)
{
    Layout layout;
    layout.rows = countRows(chart);
    // Room for a row of labels below the middle line and for ticks of about the same height above
    // it. The result is odd for every font size, on which the fit of the graph in build depends.
    layout.timescaleHeight = 2 * timescaleFontSize() + 5;
    layout.relativeGate = layout.rows.loudness && chart->getGraphRelativeGateI();
    layout.sumBar = layout.rows.loudness && chart->getGraphIntegratedSumBar();
    layout.tpScale = layout.rows.truePeak ? g_scaleManager.getScale(chart->getGraphTPScaleName()) : nullptr;
    layout.scale = (layout.rows.loudness || layout.sumBar) ? loudnessScaleOf(chart) : nullptr;
    layout.chartOffset = ChartGraph::getMinChartOffset(layout.scale, layout.tpScale, layout.sumBar);
    layout.extraScaleWidth = ChartGraph::getExtraScaleWidth(layout.scale, layout.tpScale);
    return layout;
}

// The graph's scale fits above the time scale. The chart area holds two steps, the
// unit label, and the time scale's first label and the widest last one a space apart,
// for any range the chart may be given later.
QSize ChartView::leastSizeOf(ChartInstrument* chart, const Layout& layout)
{
    const int labels = timescaleTextWidth("0m") + timescaleTextWidth(" ") + timescaleTextWidth("0h00m");
    const int chartWidth = std::max({2 * ViewStepWidth, labels,
                                     ChartGraph::getUnitLabelWidth(layout.scale ? layout.scale : layout.tpScale)});
    // The 2 matches the two columns that the time mapping leaves out when it uses m_timescaleWidth
    // - 2.
    const int width = layout.chartOffset + layout.extraScaleWidth + 2 + chartWidth;
    // With no rows there is no graph to fit, so only the width is demanded.
    if (layout.rows.enabled == 0)
        return QSize(width, 0);
    // The height takes the standard's scale even if no loudness row is shown, so switching rows
    // does not change it as long as one stays enabled.
    return QSize(width, layout.timescaleHeight + ChartGraph::getMinHeight(loudnessScaleOf(chart)));
}

QSize ChartView::leastSize(ChartInstrument* chart)
{
    return leastSizeOf(chart, layoutOf(chart));
}

// Too small, with neither graph nor time scale, below the least size.
void ChartView::build()
{
    const Layout layout = layoutOf(m_chart);
    m_timescaleHeight = layout.timescaleHeight;
    const QSize least = leastSizeOf(m_chart, layout);
    if (getWidth() < least.width() || getHeight() < least.height())
        return;
    m_chartOffset = layout.chartOffset;
    // The size check above leaves this at least two more than the least chart width, so
    // m_timescaleWidth - 2 is positive. The step search in _updateTimescaleSprite needs that to
    // come to an end.
    m_timescaleWidth = getWidth() - m_chartOffset - layout.extraScaleWidth;
    m_timescale = new VramSprite(m_timescaleWidth, m_timescaleHeight, m_colours.background, nullptr);
    // A sprite without video memory is dropped, so that isTooSmall reports the view as unusable
    // instead of later calls drawing into a null surface.
    if (!m_timescale->getVram()) {
        delete m_timescale;
        m_timescale = nullptr;
        return;
    }
    if (layout.rows.enabled == 0)
        return;
    // The graph ends where the time scale's middle line begins, and the ticks lie over its lowest
    // rows. With a font size of 10 the time scale is 25 high: the graph stops 15 rows above the
    // bottom, and the line starts at sprite row 10, which is the same place.
    m_graph = new ChartGraph(getX0(), getY0(), getWidth(), getHeight() - m_timescaleHeight / 2 - 3, m_chartOffset,
                             m_chart, layout.scale, targetOffset(layout.scale), layout.tpScale, layout.sumBar,
                             layout.relativeGate);
}

int ChartView::targetOffset(Scale* scale) const
{
    AudioGroup* group = m_chart->getAudioGroup();
    auto* standard = group ? dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType()) : nullptr;
    // Only an absolute scale is shifted by the target level; without a scale or a loudness
    // standard the offset is 0 as well.
    if (!scale || !standard || !scale->isScaleAbsolute())
        return 0;
    return standard->getTargetLevel();
}

Scale* ChartView::_getSplScale() const
{
    return loudnessScaleOf(m_chart);
}

bool ChartView::isTooSmall()
{
    return m_timescale == nullptr;
}

int ChartView::mappedRange() const
{
    // At least one minute, so that neither the pixels per second nor the pixels per minute divide
    // by zero.
    return std::max(m_timeRange, 60);
}

float ChartView::_getPpm() const
{
    // Whole minutes only: the integer division drops a remainder, so 90 seconds are spaced as one
    // minute.
    return float(m_timescaleWidth - 2) / float(mappedRange() / 60);
}

void ChartView::_updateTimescaleSprite()
{
    if (!m_timescale)
        return;
    uint32_t* surface = m_timescale->getVram();
    const tagPitch& pitch = m_timescale->getPitch();
    const int w = m_timescaleWidth;
    const int h = m_timescaleHeight;
    const int mid = h / 2;
    fillRectOffscreenCPU(surface, pitch, 0, 0, w, h, m_colours.background);
    fillRectOffscreenCPU(surface, pitch, 0, mid - 2, w - 1, 2, m_colours.line);
    drawHLineOffscreen(surface, pitch, 0, mid, w - 1, int(m_colours.frame));

    const int range = mappedRange();
    const int hours = range / 3600;

    const float ppm = _getPpm();
    const float pps = float(w - 2) / float(range);
    m_bigStepSpacing = ppm;
    m_smallStepSpacing = ppm;

    // A label may take up at most half the distance between two big ticks.
    float minLabelSpacing = 2.0f * float(timescaleTextWidth("00x"));
    if (hours > 0)
        minLabelSpacing = std::max(2.0f * float(timescaleTextWidth("0x00x")), 10.0f * ppm);
    m_bigStep = 1;
    // Below an hour the step grows minute by minute. From an hour on it comes from the table, and
    // the bound of 10 * ppm rules out steps under ten minutes. With 600 usable columns and four
    // hours, a minute is 2.5 pixels; if labels need 60, the steps 10 and 20 give 25 and 50, and 30
    // gives 75.
    for (int next = 0; m_bigStepSpacing < minLabelSpacing;) {
        if (hours == 0) {
            m_bigStepSpacing += ppm;
            m_bigStep += 1;
        } else if (next < TimescaleHourStepCount) {
            m_bigStep = TimescaleHourSteps[next++];
            m_bigStepSpacing = float(m_bigStep) * ppm;
        } else {
            // The table is used up, so the widest step stays even if its labels are closer than
            // wanted.
            break;
        }
    }

    // Big ticks one minute apart leave room for small ticks in seconds; otherwise both steps are
    // in minutes.
    const bool inSeconds = m_bigStep == 1;
    int next = 0;
    m_smallStep = 1;
    if (inSeconds) {
        m_smallStep = 10;
        m_smallStepSpacing = 10.0f * pps;
        next = TimescaleFirstSecondsEntry;
    }
    // Takes the first step at least ten pixels wide. At 2.5 pixels a minute, 1 and 2 give 2.5 and
    // 5, and 5 gives 12.5, so a big step of 30 holds 6 small ones. If the table runs out first, no
    // small ticks are drawn.
    while (m_smallStepSpacing < TimescaleMinSmallSpacing && next < TimescaleBigStepCount) {
        m_smallStep = TimescaleBigSteps[next++];
        m_smallStepSpacing = float(m_smallStep) * (inSeconds ? pps : ppm);
    }
    const int ticksPerBigStep = inSeconds ? 60 / m_smallStep : m_bigStep / m_smallStep;
    if (m_smallStepSpacing >= TimescaleMinSmallSpacing)
        drawSmallTicks(m_smallStepSpacing, ticksPerBigStep);
    // Drawn after the small ticks, so that the big tick at column 0 covers the small one already
    // there.
    drawBigTicksAndLabels(m_bigStepSpacing);
}

// A big tick stands at every ticksPerBigStep-th position; the middle one is longer.
void ChartView::drawSmallTicks(float smallSpacing, int ticksPerBigStep)
{
    uint32_t* surface = m_timescale->getVram();
    const tagPitch& pitch = m_timescale->getPitch();
    const int h = m_timescaleHeight;
    const int mid = h / 2;
    // An odd count has no middle tick, and 0 turns the longer one off.
    const int half = ticksPerBigStep % 2 == 0 ? ticksPerBigStep / 2 : 0;
    int k = 0;
    // Stopping short of the right edge keeps small ticks away from the last big tick.
    for (float p = 0.0f; p < float(m_timescaleWidth - 4); p += smallSpacing, ++k) {
        const int column = saturatedTruncation(std::floor(p + 0.5f));
        if (ticksPerBigStep != 0 && k == ticksPerBigStep) {
            // The loop's increment still runs after continue, so the next position counts as 1.
            // With 6 ticks to a big step, positions 6 and 12 are left to the big ticks.
            k = 0;
            continue;
        }
        const int top = half != 0 && k == half ? mid - h / 3 : mid - h / 4;
        drawVLineOffscreen(surface, pitch, column, top, mid - 1, int(m_colours.line));
    }
}

void ChartView::drawBigTicksAndLabels(float bigSpacing)
{
    uint32_t* surface = m_timescale->getVram();
    const tagPitch& pitch = m_timescale->getPitch();
    const int h = m_timescaleHeight;
    const int mid = h / 2;
    const int minutes = mappedRange() / 60;
    float p = 0.0f;
    for (int m = 0; m <= minutes; m += m_bigStep, p += bigSpacing) {
        // True for the last tick that fits, even before the end: with 45 minutes and a step of 10
        // it is the tick at 40.
        const bool last = m + m_bigStep > minutes;
        // The end of the range is pinned to the last column, so summed rounding errors cannot move
        // it.
        const int column = m == minutes ? m_timescaleWidth - 1 : saturatedTruncation(std::floor(p + 0.5f));
        drawVLineOffscreen(surface, pitch, column, mid - h / 2, mid - 1, int(m_colours.frame));
        drawLabel(column, m, m == 0, last);
    }
}

void ChartView::drawLabel(int column, int minutes, bool first, bool last)
{
    if (!g_font10)
        return;
    char text[32];
    // Gives 45 as "45m", 120 as "2h" and 90 as "1h30m".
    if (minutes < 60)
        std::snprintf(text, sizeof(text), "%dm", minutes);
    else if (minutes % 60 == 0)
        std::snprintf(text, sizeof(text), "%dh", minutes / 60);
    else
        std::snprintf(text, sizeof(text), "%dh%dm", minutes / 60, minutes % 60);
    const int width = timescaleTextWidth(text);
    int x = column - width / 2;
    // The outer labels are set inward from their ticks instead of centred, so that they are not
    // cut off at the edges.
    if (first)
        x = column;
    else if (last)
        x = column + 1 - width;
    // The inner maximum keeps the upper bound from falling below 0 when a label is wider than the
    // sprite, since std::clamp requires ordered bounds.
    x = std::clamp(x, 0, std::max(0, m_timescaleWidth - width));
    g_font10->drawText(x, m_timescaleHeight / 2 + 2, m_colours.label, text, m_timescale->getVram(),
                       m_timescale->getPitch());
}

bool ChartView::countsFrames(const LoggingGroup* group) const
{
    // The group's own mode decides between frames and milliseconds; without a usable frame rate,
    // seconds cannot be turned into frames and the timestamps are used.
    return group->timecodeMode && std::isfinite(m_frameRate) && m_frameRate > 0.0f;
}

// Walking back from the newest entry; the pauses between a stop and the next start
// do not count.
void ChartView::_getCacheRange(LoggingGroup* group, int rangeSeconds, int& from, int& to) const
{
    // The caller's from and to stay as they are, so callers set both to 0 beforehand.
    if (!group)
        return;
    const QList<LoudnessSet>& cache = group->cache;
    const int n = int(cache.size());
    if (n <= 1) {
        from = to = 0;
        return;
    }
    from = 0;
    to = n;
    if (countsFrames(group)) {
        // At 25 frames a second, 60 seconds span 1500 frames: with a last frame of 10000, an entry
        // at 8500 is kept and one at 8499 ends the search.
        const qint64 span = saturatedTruncation<qint64>(m_frameRate * float(rangeSeconds));
        const qint64 lastFrame = cache.at(n - 1).frame;
        for (int i = n - 2; i >= 0; --i) {
            if (lastFrame - cache.at(i).frame > span) {
                from = i + 1;
                return;
            }
        }
        return;
    }
    const qint64 limitMs = qint64(rangeSeconds) * 1000;
    qint64 e = entryMs(cache.at(n - 1));
    qint64 total = 0;
    for (int i = n - 2; i >= 0; --i) {
        const LoudnessSet& set = cache.at(i);
        // Closes a run while walking back: its length goes into total, and e waits at the start
        // until an earlier stop moves it past the pause. With a run from 0 to 40000 ms and one
        // from 100000 to 130000, a 60 second range takes 30000 from the later run and reaches back
        // to 10000 in the earlier.
        if (isRunStart(set)) {
            total += e - entryMs(set);
            e = entryMs(set);
        }
        if (isRunStop(set))
            e = entryMs(set);
        if (e - entryMs(set) + total > limitMs) {
            from = i + 1;
            return;
        }
    }
}

void ChartView::_getCacheRange(LoggingGroup* group, int startSeconds, int endSeconds, int& from, int& to) const
{
    if (!group || group->cache.size() <= 1)
        return;
    const QList<LoudnessSet>& cache = group->cache;
    const int n = int(cache.size());
    // Both stay -1 when the window begins after everything recorded, which differs from the 0 and
    // 0 left for a cache of at most one entry.
    from = to = -1;
    if (countsFrames(group)) {
        const int f0 = cache.at(0).frame;
        // Whole frames in 64 bits: a log's frames may reach the end of the int range,
        // where a float no longer holds every frame.
        const qint64 startFrame = qint64(f0) + saturatedTruncation(m_frameRate * float(startSeconds));
        // Both bounds count from the first cached frame. With a first frame of 1000 at 25 frames a
        // second, seconds 10 to 20 are frames 1250 to 1500, and to becomes the first entry beyond
        // 1500.
        const qint64 endFrame = qint64(f0) + saturatedTruncation(m_frameRate * float(endSeconds));
        for (int i = 0; i < n && from == -1; ++i) {
            if (cache.at(i).frame >= startFrame)
                from = i;
        }
        if (from == -1)
            return;
        to = n;
        for (int i = from + 1; i < n; ++i) {
            if (cache.at(i).frame > endFrame) {
                to = i;
                return;
            }
        }
        return;
    }
    // runTime is extended by the run still open, measured from its start entry to the newest one,
    // so a window inside the current run is not rejected.
    qint64 recordedMs = group->runTime;
    if (group->runStartIndex >= 0 && group->runStartIndex < n - 1)
        recordedMs += entryMs(cache.at(n - 1)) - entryMs(cache.at(group->runStartIndex));
    const qint64 startMs = qint64(startSeconds) * 1000;
    const qint64 endMs = qint64(endSeconds) * 1000;
    if (startMs > recordedMs)
        return;
    CacheRunClock clock(cache.at(0));
    int i = 0;
    for (; i < n; ++i) {
        // The clock has to pass the entries before the window too, since their runs make up the
        // elapsed time.
        clock.pass(cache.at(i));
        if (clock.elapsed() >= startMs)
            break;
    }
    if (i == n)
        return;
    from = i;
    to = n;
    // Goes on after the entry found, because passing a stop twice would add its run to the total
    // twice.
    for (++i; i < n; ++i) {
        clock.pass(cache.at(i));
        if (clock.elapsed() > endMs) {
            to = i;
            return;
        }
    }
}

// A null result means that no cache is to be read, and the range search then leaves the range
// empty.
LoggingGroup* ChartView::lockLog(bool useCache) const
{
    LoudnessThread* store = viewLogStore();
    AudioGroup* group = m_chart->getAudioGroup();
    if (!useCache || !store || !group)
        return nullptr;
    return store->lockGroup(group->getObjectName());
}

void ChartView::releaseLog(LoggingGroup* group) const
{
    if (LoudnessThread* store = viewLogStore())
        store->releaseGroup(group);
}

void ChartView::setTimerange(LoggingGroup* group, int rangeSeconds, int windowEnd, int from, int to)
{
    // The newest set goes along with the cache range, so the strips and the graph receive it even
    // when no log is locked. Without an audio group it is a default set.
    AudioGroup* audioGroup = m_chart->getAudioGroup();
    const LoudnessSet last = audioGroup ? audioGroup->getLastLoudness() : LoudnessSet();
    for (ChartBar* bar : m_bars)
        bar->setTimerange(group, last, rangeSeconds, windowEnd, from, to);
    if (m_graph)
        m_graph->setTimerange(group, last, rangeSeconds, windowEnd, from, to);
}

void ChartView::updateChartLatest(int rangeSeconds, bool useCache, bool repaint)
{
    if (isTooSmall() || !m_chart)
        return;
    if (rangeSeconds != m_timeRange) {
        m_timeRange = rangeSeconds;
        // The steps and labels depend only on the range and the sprite's size, so the sprite is
        // redrawn only for a new range.
        _updateTimescaleSprite();
    }
    int from = 0;
    int to = 0;
    LoggingGroup* group = lockLog(useCache);
    _getCacheRange(group, rangeSeconds, from, to);
    // The log stays locked until this returns, because from and to are positions in the cache and
    // would no longer fit if it changed.
    setTimerange(group, rangeSeconds, rangeSeconds, from, to);
    if (useCache)
        releaseLog(group);
    if (repaint)
        this->repaint();
}

void ChartView::updateChart(int startSeconds, int endSeconds, bool useCache, bool repaint)
{
    if (isTooSmall() || !m_chart)
        return;
    // An end of 0 asks for the range set in the chart: 1 hour and 30 minutes become 5400 seconds.
    if (endSeconds == 0)
        endSeconds = m_chart->getTimerangeHour() * 3600 + m_chart->getTimerangeMinute() * 60;
    const int range = endSeconds - startSeconds;
    if (range != m_timeRange) {
        if (range % 60 != 0)
            std::printf("Incompatible timerange! %d \n", range);
        m_timeRange = range;
        _updateTimescaleSprite();
        // A new range changes the column of every recorded entry, so the history is taken from the
        // cache even if the caller did not ask for it.
        useCache = true;
    }
    int from = 0;
    int to = 0;
    LoggingGroup* group = lockLog(useCache);
    _getCacheRange(group, startSeconds, endSeconds, from, to);
    setTimerange(group, range, endSeconds, from, to);
    if (useCache)
        releaseLog(group);
    if (repaint)
        this->repaint();
}

void ChartView::setTimeSelection(int windowStart, int windowEnd, int selectionStart, int selectionLength)
{
    Q_UNUSED(windowEnd);
    if (isTooSmall())
        return;
    // Seconds become columns relative to the window's start. With 600 usable columns for 3600
    // seconds, a selection at 600 seconds lasting 300 runs from column 100 to 150, and 152 is
    // passed as its end.
    const double pps = double(m_timescaleWidth - 2) / double(mappedRange());
    const int startColumn = saturatedTruncation(std::floor(0.5 + double(selectionStart - windowStart) * pps));
    const int endColumn =
        saturatedTruncation(std::floor(0.5 + double(selectionStart + selectionLength - windowStart) * pps));
    for (ChartBar* bar : m_bars)
        bar->setTimeSelection(startColumn, endColumn + 2);
    if (m_graph)
        m_graph->setTimeSelection(startColumn, endColumn + 2);
    repaint();
}

void ChartView::hideSelection()
{
    for (ChartBar* bar : m_bars)
        bar->clearSelection();
    if (m_graph)
        m_graph->clearSelection();
    repaint();
}

void ChartView::setChartMode(ChartMode mode)
{
    // Other modes leave the strips and the graph as they are.
    if (mode != ChartModeLive && mode != ChartModeFrozen)
        return;
    for (ChartBar* bar : m_bars)
        mode == ChartModeLive ? bar->unfreeze() : bar->freeze();
    if (m_graph)
        mode == ChartModeLive ? m_graph->unfreeze() : m_graph->freeze();
}

void ChartView::start()
{
    for (ChartBar* bar : m_bars)
        bar->start();
    if (m_graph)
        m_graph->start();
}

void ChartView::stop()
{
    for (ChartBar* bar : m_bars)
        bar->stop();
    if (m_graph)
        m_graph->stop();
    repaint();
}

void ChartView::reset()
{
    // The clearing is separate from the repaint, so that clearView can be used without drawing.
    clearView();
    repaint();
}

void ChartView::clearView()
{
    for (ChartBar* bar : m_bars)
        bar->reset();
    if (m_graph)
        m_graph->reset(true);
}

void ChartView::startRecalc()
{
    for (ChartBar* bar : m_bars)
        bar->startRecalc();
    if (m_graph)
        m_graph->startRecalc();
}

void ChartView::paintUpdate()
{
    InstrumentView::paintUpdate();
    if (m_graph)
        m_graph->drawBackground();
}

// The labels' rows are cleared first: the picture is drawn keyed over the graph.
void ChartView::paintDynamic()
{
    // A view without enabled rows has a time scale but no graph, and draws nothing here.
    if (!m_graph || !m_timescale)
        return;
    m_graph->draw();
    const int tx = getX0() + m_chartOffset;
    const int h = m_timescale->getHeight();
    const int ty = getY0() + getHeight() - h;
    // Clears from the row where drawLabel puts its text. The rows above are left alone, because
    // the graph just drawn shows between the ticks there.
    fillOnScreen(tx, ty + h / 2 + 2, m_timescaleWidth, h - h / 2 - 2, m_colours.background);
    m_timescale->draw(tx, ty);
    // Comes last so that neither the graph nor the time scale covers the selection.
    m_graph->drawSelection();
}
