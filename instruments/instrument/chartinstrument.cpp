/*
 * Builds the chart's rows, settings and actions, corrects the graph styles after a load, and
 * answers which readings the group has to measure. ChartRows drives the construction: addRows
 * takes labels and tolerances from the group's loudness standard, and _addChartAttributes turns
 * each row into a bar, a graph and, on some devices, a smart switch. These live in vectors that
 * share the row order, which also decides which graph survives a load. The chart owns them and
 * frees them in its destructor, after detaching from the view.
 */
#include "instrument/chartinstrument.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/chartbarattribute.h"
#include "instrument/chartgraphattribute.h"
#include "instrumentview/chartview.h"
#include "menu/chartmenu.h"
#include "menubase/action.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// One data row of the chart, in row order. A null reader stands for a fixed label, or
// for a tolerance of 0; a group without a loudness standard of the loudness family
// gets the fixed labels and tolerances of 0.
struct ChartRow
{
    LoudnessDataType type;
    const char* label;
    QString (LoudnessLoudnessType::*standardLabel)() const;
    // addRows calls both tolerance readers whenever there is a standard, so a row has to name
    // both; only standardLabel is tested for null.
    float (LoudnessLoudnessType::*toleranceLow)() const;
    float (LoudnessLoudnessType::*toleranceHigh)() const;
};

// This order becomes the order of the bar and graph vectors, and so the precedence in
// keepOneFillGraph and keepOneShownGraph.
const ChartRow ChartRows[] = {
    {LoudnessDataTypeTruePeak, "TP", nullptr, &LoudnessLoudnessType::getToleranceLowTP,
     &LoudnessLoudnessType::getToleranceHighTP},
    {LoudnessDataTypeMomentary, "M", &LoudnessLoudnessType::getMomentaryBarLabel,
     &LoudnessLoudnessType::getToleranceLowMomentary, &LoudnessLoudnessType::getToleranceHighMomentary},
    {LoudnessDataTypeShort, "S", &LoudnessLoudnessType::getShortBarLabel, &LoudnessLoudnessType::getToleranceLowShort,
     &LoudnessLoudnessType::getToleranceHighShort},
    {LoudnessDataTypeIntegrated, "I", &LoudnessLoudnessType::getIntegratedBarLabel,
     &LoudnessLoudnessType::getToleranceLowIntegrated, &LoudnessLoudnessType::getToleranceHighIntegrated},
};

struct RowName
{
    LoudnessDataType type;
    const char* name;
};

// Names that settings are saved under. They do not depend on the standard, so a row keeps its keys
// when another standard labels it differently.
const RowName RowNames[] = {
    {LoudnessDataTypeMomentary, "M"},
    {LoudnessDataTypeShort, "S"},
    {LoudnessDataTypeIntegrated, "I"},
    {LoudnessDataTypeTruePeak, "TP"},
};

// Sizes in raster cells.
const int MinCellsWide = 4;
const int MinCellsHigh = 2;
const int DefaultCellsWide = 6;
const int DefaultCellsHigh = 4;

const int ToleranceColorIndex = 2;
const int RelativeGateColorIndex = 8;
// Together with 59 minutes the longest window is 3 * 3600 + 59 * 60 = 14340 seconds.
const int MaxTimerangeHours = 3;
const int MaxTimerangeMinutes = 59;

LoudnessLoudnessType* loudnessStandardOf(AudioGroup* group)
{
    // One null result covers no group, a group without a type and a type of another family, so
    // callers test a single pointer.
    return group ? dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType()) : nullptr;
}

TestTimeControlStart startModeOf(AudioGroup* group)
{
    LoudnessLoudnessType* standard = loudnessStandardOf(group);
    // Without a loudness standard the chart counts as autostarted, hence not driven by timecode.
    return standard ? standard->getTestTimeControlStart() : TestTimeControlStartAutostart;
}

QString rowNameFor(LoudnessDataType type, const QString& label)
{
    for (const RowName& row : RowNames) {
        if (row.type == type)
            return QString::fromLatin1(row.name);
    }
    return label;
}

int cellPixels(const int* cells, int count)
{
    // The first entry serves as the size of one cell: with an entry of 100, six cells give 600
    // pixels. A null table gives 0.
    return cells ? cells[0] * count : 0;
}

bool isSmartDevice()
{
    return g_globalConfig && g_globalConfig->isSmartDevice();
}

} // namespace

ChartInstrument::ChartInstrument(AudioGroup* group, MicrosecondClock clock)
    : Instrument(group)
    , m_clock(clock)
{
    TRACE_FUNCTION();
    const TestTimeControlStart startMode = startModeOf(group);
    // Has to be set before addActions, which dims Start and Stop by it.
    m_usesTimecode = startMode == TestTimeControlStartTimecode || startMode == TestTimeControlStartTimecodeRecalc;
    addRows(group);
    addChartSettings(group && group->getRadarInstrument(), startMode == TestTimeControlStartTimecodeRecalc);
    addActions();
    // Needs the time range settings, so it follows addChartSettings. Their starting values of 0
    // hours and 1 minute give a window of 60 seconds.
    m_viewEnd = getTimerangeHour() * 3600 + getTimerangeMinute() * 60;
}

ChartInstrument::~ChartInstrument()
{
    TRACE_FUNCTION();
    // Comes first so that the view lets go of the chart before the rows are deleted. The view
    // itself belongs to the instrument screen and is not deleted here.
    if (m_view)
        m_view->forgetChart();
    for (ChartBarAttribute* bar : m_barAttributes)
        delete bar;
    for (ChartGraphAttribute* graph : m_graphAttributes)
        delete graph;
    for (FieldAttribute* smart : m_smartAttributes)
        delete smart;
    m_barAttributes.clear();
    m_graphAttributes.clear();
    m_smartAttributes.clear();
    // Its entries point into the bars deleted above.
    m_colorFieldAttributes.clear();
}

bool ChartInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    // The cast gives null for a null type too, so that is refused like a type of another family.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(type);
    return standard && standard->isLoudnessSumAllowed();
}

void ChartInstrument::addRows(AudioGroup* group)
{
    LoudnessLoudnessType* standard = loudnessStandardOf(group);
    for (const ChartRow& row : ChartRows) {
        const QString fixedLabel = QString::fromLatin1(row.label);
        // The readers need an object to be called on. Without one the rows are still created, so
        // the chart has its four rows in either case.
        if (!standard) {
            _addChartAttributes(fixedLabel, row.type, 0.0f, 0.0f);
            continue;
        }
        const QString label = row.standardLabel ? (standard->*row.standardLabel)() : fixedLabel;
        _addChartAttributes(label, row.type, (standard->*row.toleranceLow)(), (standard->*row.toleranceHigh)());
    }
}

void ChartInstrument::_addChartAttributes(const QString& label, LoudnessDataType type, float low, float high)
{
    TRACE_FUNCTION();
    // The name forms the settings keys, while the label is only the text shown.
    const QString name = rowNameFor(type, label);
    auto* bar = new ChartBarAttribute(this, name, label, type, true, low, high);
    if (type == LoudnessDataTypeIntegrated)
        bar->forceVisible(true);
    // Holds the address of the bar's own colour list, so the entry is valid only as long as the
    // bar exists.
    m_colorFieldAttributes.push_back({bar->getColorFieldAttributes(), bar});
    // Only the short-term row starts with a graph, which agrees with the rule of one fill graph
    // that load enforces.
    const ChartGraphStyle style = type == LoudnessDataTypeShort ? ChartGraphStyleFillLinear : ChartGraphStyleOff;
    if (type == LoudnessDataTypeIntegrated)
        m_barAttributeI = bar;
    auto* graph = new ChartGraphAttribute(this, name, label, type, style, low, high);
    m_barAttributes.push_back(bar);
    m_graphAttributes.push_back(graph);
    // The switch starts on for the row that starts with the linear fill, which is the short-term
    // one.
    if (hasSmartRows())
        m_smartAttributes.push_back(
            new FieldAttribute(this, name + QStringLiteral(" Smart"), label, style == ChartGraphStyleFillLinear));
}

void ChartInstrument::addChartSettings(bool radarInGroup, bool autoResize)
{
    m_toleranceStyleEnabled.init(this, QStringLiteral("GraphToleranceStyleEnabled"),
                                 QT_TRANSLATE_NOOP("Settings", "Tolerance Indicator"), true);
    m_graphStyle.init(this, QStringLiteral("GraphStyle"), QT_TRANSLATE_NOOP("Settings", "Graph style"),
                      g_chartGraphStyles, ChartGraphStyleFillLinear);
    m_toleranceColor.init(this, QStringLiteral("GraphToleranceColor"),
                          QT_TRANSLATE_NOOP("Settings", "Tolerance Indicator"), ToleranceColorIndex);
    m_graphColorAttributes.push_back(&m_toleranceColor);
    m_relativeGateColor.init(this, QStringLiteral("GraphRelativeGateColor"),
                             QT_TRANSLATE_NOOP("Settings", "Relative Gate"), RelativeGateColorIndex);
    // Registered with or without a radar in the group, so its key exists in both cases; a radar
    // only makes it start off and leaves its colour out of the list.
    m_relativeGateEnabled.init(this, QStringLiteral("GraphRelativeGateEnabled"),
                               QT_TRANSLATE_NOOP("Settings", "Relative Gate"), !radarInGroup);
    if (!radarInGroup)
        m_graphColorAttributes.push_back(&m_relativeGateColor);
    m_integratedSumBar.init(this, QStringLiteral("GraphIntegratedSumBar"),
                            QT_TRANSLATE_NOOP("Settings", "Integrated Bar"), true);
    m_timeResolution.init(this, QStringLiteral("TimeResolution"), QT_TRANSLATE_NOOP("Settings", "TimeResolution"),
                          g_chartTimeResolutions, ChartTimeResMin);
    m_timerangeHours.init(this, QStringLiteral("TimerangeHours"), QT_TRANSLATE_NOOP("Settings", "Hours"), 0, 0,
                          MaxTimerangeHours, 0, QStringLiteral("h"));
    // The range starts at 1, but getTimerangeMinute reads from 0, so 1 hour and 0 minutes stay
    // 3600 seconds and do not become 3660.
    m_timerangeMinutes.init(this, QStringLiteral("TimerangeMinutes"), QT_TRANSLATE_NOOP("Settings", "Minutes"), 1, 1,
                            MaxTimerangeMinutes, 1, QStringLiteral("m"));
    // Starts on only for a standard that recalculates by timecode; load switches it on again for
    // such a standard.
    m_autoResize.init(this, QStringLiteral("AutoResize"), QT_TRANSLATE_NOOP("Settings", "Auto stretch"), autoResize);
    m_scale.init(this, QStringLiteral("Scale"), QT_TRANSLATE_NOOP("Settings", "TP Scale"),
                 QStringLiteral("TruePeak60-3"));
}

// The first five show their labels as they are; TimeSelect's is a page's text.
void ChartInstrument::addActions()
{
    const auto makeAction = [this](const char* name, const char* label, const char* context) {
        auto action = std::make_shared<Action>(this, QString::fromLatin1(name), QString::fromLatin1(label));
        action->setLabelContext(context);
        return action;
    };
    m_startAction = makeAction("Start", QT_TRANSLATE_NOOP("Settings", "Start"), nullptr);
    m_stopAction = makeAction("Stop", QT_TRANSLATE_NOOP("Settings", "Stop"), nullptr);
    m_pauseAction = makeAction("Pause", QT_TRANSLATE_NOOP("Settings", "Pause"), nullptr);
    m_pauseAction->setControlbarEnabled(false);
    m_pauseAction->setGlobalButtonVisible(true);
    m_resetLoudnessAction = makeAction("ResetLoudness", QT_TRANSLATE_NOOP("Settings", "Reset\nLoudness"), nullptr);
    m_toggleTimeRangeAction = makeAction("ToggleTimeRange", QT_TRANSLATE_NOOP("Settings", "Time"), nullptr);
    m_timeSelectAction = makeAction("TimeSelect", QT_TRANSLATE_NOOP("ChartMenu", "Time\nSelect"), "ChartMenu");
    m_timeSelectAction->setButtonEnableable(false);
    m_timeSelectAction->setGlobalButtonEnableable(false);
    // When timecode drives the measurement, both buttons begin dimmed.
    m_startAction->setDimmed(m_usesTimecode);
    m_stopAction->setDimmed(m_usesTimecode);
}

// Every device but a larger model without the smart setting chooses its shown row.
bool ChartInstrument::hasSmartRows() const
{
    return !(isOv68() && !isSmartDevice());
}

void ChartInstrument::load(const XmlNode* element)
{
    TRACE_FUNCTION();
    // The stored settings have to be read first, because the steps below correct what they brought
    // in.
    Instrument::load(element);
    // Runs before the smart-device step so that a fill graph wins over an enabled row above it. In
    // the other order, a true-peak line would switch off a short-term fill.
    keepOneFillGraph();
    if (isSmartDevice())
        keepOneShownGraph();
    // Overrides a stored "off", since a recalculating standard always stretches the chart.
    if (startModeOf(getAudioGroup()) == TestTimeControlStartTimecodeRecalc)
        m_autoResize.setValue(true);
}

void ChartInstrument::keepOneFillGraph()
{
    ChartGraphAttribute* fill = nullptr;
    // The first fill in row order wins. With true peak as line, short-term as linear fill and
    // integrated as dots, only the short-term graph remains.
    for (ChartGraphAttribute* graph : m_graphAttributes) {
        const ChartGraphStyle style = graph->getStyle();
        if (style == ChartGraphStyleFillLinear || style == ChartGraphStyleFillRect) {
            fill = graph;
            break;
        }
    }
    // Without a fill nothing is switched off, so several line, dot or outline graphs can stay
    // together.
    if (!fill)
        return;
    for (ChartGraphAttribute* graph : m_graphAttributes) {
        if (graph != fill)
            graph->setStyle(ChartGraphStyleOff);
    }
}

void ChartInstrument::keepOneShownGraph()
{
    bool shownFound = false;
    // Keeps the first enabled graph in row order: with true peak and short-term both drawn as
    // lines, short-term is set to Off.
    for (ChartGraphAttribute* graph : m_graphAttributes) {
        if (shownFound)
            graph->setStyle(ChartGraphStyleOff);
        else if (graph->isEnabled())
            shownFound = true;
    }
}

QString ChartInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Loudness Chart");
}

// The chart is never placed smaller than its view draws it.
int ChartInstrument::getMinPixelWidth()
{
    // If the raster table is null the cell size is 0, and the view's least size alone sets the
    // minimum.
    return std::max(cellPixels(g_rasterPixelWidth, MinCellsWide), ChartView::leastSize(this).width());
}

int ChartInstrument::getMinPixelHeight()
{
    return std::max(cellPixels(g_rasterPixelHeight, MinCellsHigh), ChartView::leastSize(this).height());
}

int ChartInstrument::getDefaultPixelWidth()
{
    return cellPixels(g_rasterPixelWidth, DefaultCellsWide);
}

int ChartInstrument::getDefaultPixelHeight()
{
    return cellPixels(g_rasterPixelHeight, DefaultCellsHigh);
}

void ChartInstrument::setupDsp()
{
    TRACE_FUNCTION();
    g_dspController.setupChart(this);
}

MenuScreen* ChartInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new ChartMenu(this);
}

QString ChartInstrument::className()
{
    return QStringLiteral("ChartInstrument");
}

// Bars first, then graphs, each in row order; a forced bar does not count.
bool ChartInstrument::_isLoudnessRequired(LoudnessDataType type)
{
    for (ChartBarAttribute* bar : m_barAttributes) {
        if (bar->isEnabled() && bar->getLoudnessType() == type)
            return true;
    }
    for (ChartGraphAttribute* graph : m_graphAttributes) {
        if (graph->isEnabled() && graph->getType() == type)
            return true;
    }
    // The sum bar and the relative gate need the integrated reading even when its own bar and
    // graph are off.
    return type == LoudnessDataTypeIntegrated && (getGraphIntegratedSumBar() || getGraphRelativeGateI());
}

bool ChartInstrument::isTPRequired()
{
    return _isLoudnessRequired(LoudnessDataTypeTruePeak);
}

bool ChartInstrument::isLraRequired()
{
    // ChartRows has no row for this reading, so it can be true only if a subclass adds one through
    // _addChartAttributes.
    return _isLoudnessRequired(LoudnessDataTypeLra);
}

bool ChartInstrument::isLoudnessIntegratedRequired()
{
    return _isLoudnessRequired(LoudnessDataTypeIntegrated);
}

ChartGraphToleranceStyle ChartInstrument::getGraphToleranceStyle() const
{
    // The setting is a plain switch, so the Line style is never returned.
    return m_toleranceStyleEnabled.isValue() ? ChartGraphToleranceStyleFill : ChartGraphToleranceStyleOff;
}

int ChartInstrument::getTPToleranceColorIndex() const
{
    // With the starting colours the result is 3, the true-peak index of the invalid colour. The
    // loop does not stop at a match, so a later true-peak row would win.
    int index = 0;
    for (ChartBarAttribute* bar : m_barAttributes) {
        if (bar->getLoudnessType() == LoudnessDataTypeTruePeak)
            index = bar->getInvalidColorIndex();
    }
    return index;
}

std::vector<InstrumentColorAttribute*> ChartInstrument::getChartGraphColorAttributes()
{
    // The constructor and earlier calls have already filled this list; without clearing it the
    // colours would appear twice.
    m_graphColorAttributes.clear();
    // On a smart device the row colours are left out. With four rows and no radar the list has 4 +
    // 1 + 1 = 6 entries, on a smart device with a radar just the tolerance colour.
    if (!isSmartDevice()) {
        for (ChartGraphAttribute* graph : m_graphAttributes)
            m_graphColorAttributes.push_back(graph->getColorAttribute());
    }
    m_graphColorAttributes.push_back(&m_toleranceColor);
    AudioGroup* group = getAudioGroup();
    // The radar is looked up on each call, so the gate colour follows the group's present state
    // and not that at construction.
    if (!(group && group->getRadarInstrument()))
        m_graphColorAttributes.push_back(&m_relativeGateColor);
    return m_graphColorAttributes;
}
