/*
 * Decides which stretch of time the chart shows and which part of it is selected, in seconds. The
 * window runs from m_viewStart to m_viewEnd, the selection from m_selectionStart over
 * m_selectionLength. The hour and minute settings, the quick ranges and the automatic stretch
 * build a window that starts at 0, while _setTimeSelect() moves or resizes the selection and takes
 * the window along. The time pages freeze the chart on entry, and onMainMenu() uses
 * m_controlbarPage to find out what to undo.
 */
#include "instrument/chartinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/loudnessthread.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrumentview/chartview.h"

#include <algorithm>

namespace {

const int RangeSecondsPerHour = 3600;
const int RangeSecondsPerMinute = 60;

enum ChartControlbarPage { ChartPageMain = 0, ChartPageTimeRange = 1, ChartPageTimeSelect = 2, ChartPageLoudness = 3 };

LoudnessThread* timerangeLogStore()
{
    return dynamic_cast<LoudnessThread*>(g_loudnessThread);
}

} // namespace

int ChartInstrument::getTimerangeMinimum() const
{
    return (m_timerangeHours.getMinValue() * 60 + m_timerangeMinutes.getMinValue()) * RangeSecondsPerMinute;
}

int ChartInstrument::getTimerangeMaximum() const
{
    return (m_timerangeHours.getMaxValue() * 60 + m_timerangeMinutes.getMaxValue()) * RangeSecondsPerMinute;
}

int ChartInstrument::windowOfSettings() const
{
    return getTimerangeHour() * RangeSecondsPerHour + getTimerangeMinute() * RangeSecondsPerMinute;
}

// A whole number of minutes stays as it is, even above the maximum.
int ChartInstrument::_justifyTimerange(int seconds) const
{
    if (seconds != 0 && seconds % RangeSecondsPerMinute == 0)
        return seconds;
    // Rounds up to the next full minute: 61 becomes 120. Zero skips the shortcut above and becomes
    // 60 before the limits apply, so an empty log still gets a window.
    int result = seconds + RangeSecondsPerMinute - seconds % RangeSecondsPerMinute;
    result = std::min(result, getTimerangeMaximum());
    return std::max(result, getTimerangeMinimum());
}

void ChartInstrument::updateControlbar()
{
    if (g_instruments)
        g_instruments->updateControlbar();
}

void ChartInstrument::_setTimerangeAuto(bool useCache)
{
    if (!m_view)
        return;
    LoudnessThread* store = timerangeLogStore();
    AudioGroup* group = getAudioGroup();
    const int logged = store && group ? store->getTimerange(group->getObjectName()) : 0;
    const int range = _justifyTimerange(logged);
    m_viewStart = 0;
    m_viewEnd = range;
    // The selection is reset to the whole window, so the next shift moves both together.
    m_selectionLength = m_viewEnd - m_viewStart;
    m_selectionStart = m_viewStart;
    m_view->updateChartLatest(range, useCache, true);
    // A range of 5400 s is stored as 1 h and 30 min, which keeps the settings in step with the
    // window.
    setTimerangeHour(range / RangeSecondsPerHour);
    setTimerangeMinute((range % RangeSecondsPerHour) / RangeSecondsPerMinute);
}

// 1 min, 5 min, 1 h, then 1 min again.
void ChartInstrument::onToggleTimeRange()
{
    TRACE_FUNCTION();
    static const int QuickRanges[][2] = {{0, 1}, {0, 5}, {1, 0}};
    // Wraps from 2 to 0; the number is both the ChartTimeRange value and the row of QuickRanges,
    // so the two orders must match.
    const int next = (int(m_quickTimeRange.getValue()) + 1) % 3;
    m_quickTimeRange.setValue(ChartTimeRange(next));
    setTimerangeHour(QuickRanges[next][0]);
    setTimerangeMinute(QuickRanges[next][1]);
    m_viewEnd = windowOfSettings();
    m_viewStart = 0;
    if (m_view)
        m_view->updateChartLatest(m_viewEnd, true, true);
}

// Minutes carry into the hours and borrow from them; hours stop at their limits.
void ChartInstrument::_setTimeValue(int step)
{
    const bool byHour = getTimeResolution() == ChartTimeResHour;
    NumericAttribute<int>& setting = byHour ? m_timerangeHours : m_timerangeMinutes;
    const int maxHours = m_timerangeHours.getMaxValue();
    const int maxMinutes = m_timerangeMinutes.getMaxValue();
    int hours = getTimerangeHour();
    int minutes = getTimerangeMinute();
    // At the top hour no step up is taken, in either resolution. A maximum of 0 hours is exempt,
    // so that the minutes can still be raised.
    if (step > 0 && maxHours != 0 && hours == maxHours)
        return;
    int v = (byHour ? hours : minutes) + step;
    if (v > setting.getMaxValue()) {
        v = setting.getMaxValue();
        if (byHour) {
            minutes = 0;
        } else if (hours < maxHours) {
            // With a top minute of 59, 0:55 plus 10 gives 65 - 60 = 5, thus 1:05. On reaching the
            // top hour the minutes become 0 instead, so the window ends at that full hour.
            ++hours;
            v = hours == maxHours ? 0 : (minutes + step) - (maxMinutes + 1);
        }
    }
    if (byHour && v == setting.getMaxValue())
        minutes = 0;
    if (v < setting.getMinValue()) {
        if (byHour)
            v = setting.getMinValue();
        else if (hours > 0 && v < 0) {
            // Borrows an hour: 1:05 minus 10 gives 5 - 10 + 59 + 1 = 55, thus 0:55. Minute 0 with
            // hours left, as in 2:00, passes unchanged; only at hour 0 does the minimum minute
            // apply.
            --hours;
            v = minutes + step + maxMinutes + 1;
        } else if (hours == 0)
            v = setting.getMinValue();
    }
    bool changed = false;
    if (byHour) {
        // Written first because the check below reads it back: the lowest hour with 0 min is
        // lifted to the lowest minute.
        setTimerangeMinute(minutes);
        if (v != getTimerangeHour()) {
            setTimerangeHour(v);
            if (v == m_timerangeHours.getMinValue() && getTimerangeMinute() == 0)
                setTimerangeMinute(m_timerangeMinutes.getMinValue());
            changed = true;
        }
    } else {
        setTimerangeHour(hours);
        if (v != getTimerangeMinute()) {
            setTimerangeMinute(v);
            changed = true;
        }
    }
    // A step that ends on the old value, such as one down at the minimum, leaves the window and
    // chart alone.
    if (!changed)
        return;
    m_viewEnd = windowOfSettings();
    m_viewStart = 0;
    if (m_view)
        m_view->updateChart(0, m_viewEnd, true, true);
}

void ChartInstrument::onTimeDec1()
{
    _setTimeValue(-1);
}

void ChartInstrument::onTimeInc1()
{
    _setTimeValue(1);
}

void ChartInstrument::onTimeDec10()
{
    _setTimeValue(-10);
}

void ChartInstrument::onTimeInc10()
{
    _setTimeValue(10);
}

void ChartInstrument::onTimerange()
{
    setTimeResolution(getTimeResolution() == ChartTimeResHour ? ChartTimeResMin : ChartTimeResHour);
    updateControlbar();
}

void ChartInstrument::onStretch()
{
    _setTimerangeAuto(true);
}

// A selection as wide as the window moves the window; a narrower one moves alone by one
// big scale step and drags the window along at its edges.
void ChartInstrument::shiftSelection(int shift, int range, int step, int maximum)
{
    if (m_selectionLength == range) {
        // Moves by a full window and is pushed back at the limits without losing width: 0 to 600
        // goes to 600 to 1200, or with a maximum of 900 to 300 to 900.
        m_viewStart += shift * m_selectionLength;
        m_viewEnd += shift * m_selectionLength;
        if (m_viewEnd > maximum) {
            const int back = m_viewEnd - maximum;
            m_viewStart -= back;
            m_viewEnd -= back;
        } else if (m_viewStart < 0) {
            const int forward = -m_viewStart;
            m_viewStart += forward;
            m_viewEnd += forward;
        }
        m_selectionStart = m_viewStart;
        return;
    }
    m_selectionStart += shift * step;
    // With a window of 0 to 3600 and a step of 300, a 300 s selection at 3300 moves to 3600, so
    // the window becomes 300 to 3900.
    if (m_selectionStart + m_selectionLength > m_viewEnd) {
        m_viewEnd = m_selectionStart + m_selectionLength;
        m_viewStart = m_viewEnd - range;
        if (m_viewEnd > maximum) {
            m_viewEnd = maximum;
            m_viewStart = maximum - range;
            m_selectionStart = maximum - m_selectionLength;
        }
    } else if (m_selectionStart < m_viewStart) {
        const int back = m_viewStart - m_selectionStart;
        m_viewStart -= back;
        m_viewEnd -= back;
        if (m_viewStart < 0) {
            m_viewStart = 0;
            m_viewEnd = range;
            m_selectionStart = 0;
        }
    }
}

void ChartInstrument::zoomSelection(int zoom, int range, int step, int maximum, int endOnEntry)
{
    Q_UNUSED(range);
    int len = m_selectionLength;
    int pos = m_selectionStart;
    int end = endOnEntry;
    if (zoom < 0) {
        // Takes a step off each side: with a step of 300, 0 to 900 becomes 300 to 600. A length of
        // 600 becomes 300 with the start kept, and anything shorter stays as it is.
        if (m_selectionLength > 2 * step) {
            len = m_selectionLength - 2 * step;
            if (len < step)
                len = step;
            else
                pos = m_selectionStart + step;
        } else if (m_selectionLength == 2 * step) {
            len = step;
        }
    } else {
        // At 0 there is no room on the left, so it grows by one step on the right; elsewhere by
        // one on both sides.
        if (m_selectionStart == 0) {
            len = m_selectionLength + step;
        } else {
            pos = m_selectionStart - step;
            len = m_selectionLength + 2 * step;
        }
        if (pos < m_viewStart) {
            pos = m_viewStart;
            end = pos + len;
        }
        if (pos + len > m_viewEnd)
            end = pos + len;
    }
    if (end > maximum) {
        m_viewEnd = maximum;
        m_viewStart = maximum - len;
        // Cuts off the overhang so that the selection ends at the maximum: with a maximum of 3600,
        // an end of 3900 and len 900, it is 600 long from 3000.
        len = len - (end - maximum);
        if (m_viewStart < 0) {
            m_viewStart = 0;
            len = maximum;
        }
        pos = m_viewEnd - len;
    } else {
        m_viewEnd = end;
    }
    m_selectionLength = len;
    m_selectionStart = pos;
}

void ChartInstrument::_setTimeSelect(int shift, int zoom, bool apply)
{
    if (!m_view)
        return;
    const int range = m_viewEnd - m_viewStart;
    const int step = m_view->getScaleStepBig() * RangeSecondsPerMinute;
    const int maximum = getTimerangeMaximum();
    // Kept so that the chart is only redrawn when the window has really changed; the selection is
    // passed on either way.
    const int startOnEntry = m_viewStart;
    const int endOnEntry = m_viewEnd;
    if (shift == 1 || shift == -1)
        shiftSelection(shift, range, step, maximum);
    if (zoom == 1 || zoom == -1)
        zoomSelection(zoom, range, step, maximum, endOnEntry);
    if (apply) {
        m_viewStart = m_selectionStart;
        m_viewEnd = m_selectionStart + m_selectionLength;
    }
    if (m_viewStart != startOnEntry || m_viewEnd != endOnEntry)
        m_view->updateChart(m_viewStart, m_viewEnd, true, true);
    m_view->setTimeSelection(m_viewStart, m_viewEnd, m_selectionStart, m_selectionLength);
    _updateSelectButtons();
    updateControlbar();
}

void ChartInstrument::onTimeShiftLeft()
{
    _setTimeSelect(-1, 0, false);
}

void ChartInstrument::onTimeShiftRight()
{
    _setTimeSelect(1, 0, false);
}

void ChartInstrument::onTimeShiftZoomIn()
{
    _setTimeSelect(0, -1, false);
}

void ChartInstrument::onTimeShiftZoomOut()
{
    _setTimeSelect(0, 1, false);
}

void ChartInstrument::onTimeSelectZoom()
{
    _setTimeSelect(0, 0, true);
}

void ChartInstrument::_setMode(ChartMode mode, bool autoStretch)
{
    if (!m_view)
        return;
    // While running, only a change between live and frozen counts, and the view is told of it.
    // When stopped, the mode is just stored.
    if (m_running) {
        if (m_chartMode == ChartModeFrozen && mode == ChartModeLive) {
            if (autoStretch)
                _setTimerangeAuto(true);
            m_view->setChartMode(ChartModeLive);
            m_chartMode = ChartModeLive;
        } else if (m_chartMode == ChartModeLive && mode == ChartModeFrozen) {
            m_chartMode = ChartModeFrozen;
            m_view->setChartMode(ChartModeFrozen);
            if (autoStretch)
                _setTimerangeAuto(true);
        }
    } else {
        m_chartMode = mode;
        if (autoStretch)
            _setTimerangeAuto(true);
    }
    updateControlbar();
}

void ChartInstrument::onTimerangeMenu()
{
    m_controlbarPage = ChartPageTimeRange;
    // Frozen, so update() does not insert new values while the range is being set.
    _setMode(ChartModeFrozen, false);
    updateControlbar();
}

void ChartInstrument::onTimeSelectMenu()
{
    m_controlbarPage = ChartPageTimeSelect;
    _setMode(ChartModeFrozen, false);
    m_selectionLength = m_viewEnd - m_viewStart;
    m_selectionStart = m_viewStart;
    _setTimeSelect(0, 0, false);
    _updateSelectButtons();
    updateControlbar();
}

void ChartInstrument::onLoudnessMenu()
{
    m_controlbarPage = ChartPageLoudness;
    updateControlbar();
}

void ChartInstrument::onMainMenu()
{
    if (!m_view)
        return;
    if (m_controlbarPage == ChartPageTimeSelect) {
        m_view->hideSelection();
        _setMode(ChartModeLive, true);
    } else if (m_controlbarPage == ChartPageTimeRange) {
        _setMode(ChartModeLive, false);
        // Passes on the width only: a window of 300 to 900 becomes a range of 600.
        m_view->updateChartLatest(m_viewEnd - m_viewStart, true, true);
    }
    m_controlbarPage = ChartPageMain;
    updateControlbar();
}

void ChartInstrument::onClearChart()
{
    if (m_view)
        m_view->clearView();
}

void ChartInstrument::_updateSelectButtons()
{
}
