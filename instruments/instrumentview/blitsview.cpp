/*
 * Runs the line-up tone analysis from the paint cycle and shows it as lamps, judged indicators and
 * a report table. The constructor reads the settings once, builds the chosen panels, lays them out
 * and only then makes the sprites, whose sizes come from the laid-out rows. Each paintDynamic
 * steps the instrument, takes a snapshot for the lamps and, when a sequence is complete, stores it
 * in result for the other two panels. Lamps are redrawn every frame, whereas overview and report
 * are redrawn only while redrawCount lasts. paintUpdate draws the static row labels and tops up
 * that count.
 */
#include "instrumentview/blitsview.h"

#include "application/debug.h"
#include "config/schemecolor.h"
#include "dsp/blitsdsp.h"
#include "dsp/blitsgen.h"
#include "instrument/blitsinstrument.h"
#include "instrument/blitsmode.h"
#include "instrumentview/blitstable.h"
#include "instrumentview/indicatorstate.h"
#include "instrumentview/overindicator.h"
#include "instrumentview/stateindicator.h"
#include "menubase/group.h"
#include "menubase/verticallayout.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>

#include <cmath>
#include <cstdio>

namespace {

constexpr int BlitsViewBorder = 6;
constexpr int BlitsStatusHeight = 45;
constexpr int BlitsStatusWidth = 80;
constexpr int BlitsOverviewGap = 4;
constexpr float BlitsSummaryStretch = 1.5f;
constexpr int BlitsFullScaleWord = 0x7FFFFF;
// The level every input is judged against, in dB below full scale; the instrument's level
// tolerance applies to both sides of it.
constexpr float BlitsReferenceAttenuationDb = 24.0f;
constexpr int BlitsLabelRaise = 8;
constexpr int BlitsLabelSpacing = 2;

const char BlitsGeneratorLabel[] = "Generator:";
const char BlitsAnalyserLabel[] = "Analyzer:";

const QRgb BlitsLitLampColour = 0xFF00CC00;
const QRgb BlitsDarkLampColour = 0xFF666666;

// The values index indicators, indicatorStates and BlitsIndicatorRows alike, so all of them must
// keep this order.
enum BlitsIndicator { SummaryIndicator, AllocationIndicator, LevelIndicator, DelayIndicator, PolarityIndicator };
// The values index BlitsIndicatorTexts::texts and are looped over from StateGood to StateBad, so
// they must stay contiguous from 0.
enum BlitsIndicatorState { StateGood = 0, StateRunning = 1, StateBad = 2 };

// The texts of each indicator's good, running and bad state, in indicator order.
struct BlitsIndicatorTexts
{
    const char* texts[3];
};
// Only the summary changes its wording with the state; the other rows repeat one text and show
// their state by the fill colour alone.
const BlitsIndicatorTexts BlitsIndicatorRows[] = {
    {{QT_TRANSLATE_NOOP("BlitsInstrument", "OK"), QT_TRANSLATE_NOOP("BlitsInstrument", "RUNNING"),
      QT_TRANSLATE_NOOP("BlitsInstrument", "ERROR")}},
    {{QT_TRANSLATE_NOOP("BlitsInstrument", "Channel Allocation"),
      QT_TRANSLATE_NOOP("BlitsInstrument", "Channel Allocation"),
      QT_TRANSLATE_NOOP("BlitsInstrument", "Channel Allocation")}},
    {{QT_TRANSLATE_NOOP("BlitsInstrument", "Level"), QT_TRANSLATE_NOOP("BlitsInstrument", "Level"),
      QT_TRANSLATE_NOOP("BlitsInstrument", "Level")}},
    {{QT_TRANSLATE_NOOP("BlitsInstrument", "Phase & Delay"), QT_TRANSLATE_NOOP("BlitsInstrument", "Phase & Delay"),
      QT_TRANSLATE_NOOP("BlitsInstrument", "Phase & Delay")}},
    {{QT_TRANSLATE_NOOP("BlitsInstrument", "Polarity"), QT_TRANSLATE_NOOP("BlitsInstrument", "Polarity"),
      QT_TRANSLATE_NOOP("BlitsInstrument", "Polarity")}},
};

QColor blitsStateFill(int state)
{
    if (state == StateGood)
        return QColor(QRgb(0xFF00AA00));
    return QColor(state == StateRunning ? "grey" : "red");
}

bool isBlitsGeneratorOn(BlitsInstrument* instrument)
{
    return instrument->getBlitsGeneratorModeAttribute()->getValue() != Off;
}

// dB below full scale of a level word; infinite for silence.
float blitsAttenuationDb(int level)
{
    // Only the low 23 bits count as magnitude. 0x7FFFFF gives 0 dB, 0x400000 about 6 dB, and a
    // word near 529000 about 24 dB.
    const int magnitude = level & BlitsFullScaleWord;
    // Zero would divide by zero below; infinity instead lies outside any finite level tolerance.
    if (magnitude == 0)
        return INFINITY;
    return 20.0f * std::log10(float(BlitsFullScaleWord) / float(magnitude));
}

} // namespace

// The generator pointer is fetched once here and kept for the view's life. Without an instrument
// all three show flags stay false, so no panel is built and the code behind those flags never
// touches the null pointer.
BlitsView::BlitsView(int x, int y, int width, int height, BlitsInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
    , generator(instrument && instrument->getBlitsDsp() ? instrument->getBlitsDsp()->getGenerator() : nullptr)
{
    TRACE_FUNCTION();
    if (instrument) {
        showStatus = instrument->getBlitsAnalyzerEnabledAttribute()->isValue() || isBlitsGeneratorOn(instrument);
        showOverview = instrument->getOverviewEnabledAttribute()->isValue();
        showReport = instrument->getDetailedEnabledAttribute()->isValue();
    }
    // The panels stack in the order they are created below: status, overview, report.
    setLayout(new VerticalLayout(BlitsViewBorder, BlitsViewBorder, BlitsViewBorder, BlitsViewBorder));
    if (showStatus) {
        printf("status view enabled\n");
        statusPanel = new Group(this);
        statusPanel->setHeight(BlitsStatusHeight);
        statusPanel->setWidth(BlitsStatusWidth);
        statusPanel->setVerticalSizePolicy(SizePolicyFixed);
    }
    if (showOverview)
        overviewPanel = new Group(this);
    if (showReport)
        table = new BlitsTable(this, instrument);
    // Must come before initSprites, which derives lamp sizes from the width the status panel gets
    // here.
    doLayout();
    initSprites();
}

BlitsView::~BlitsView()
{
    TRACE_FUNCTION();
}

void BlitsView::initSprites()
{
    TRACE_FUNCTION();
    if (showStatus)
        initStatusSprites();
    if (showOverview)
        initOverviewSprites();
    if (showReport)
        initDetailedSprites();
}

void BlitsView::initStatusSprites()
{
    TRACE_FUNCTION();
    auto* layout = new VerticalLayout(0, 0, 0, 0);
    layout->setDistance(0);
    statusPanel->setLayout(layout);
    // The generator row is created first and so lies above the analyser row. A row that is
    // switched off keeps a null pointer, which the paint methods test.
    if (isBlitsGeneratorOn(instrument))
        generatorRow = new Group(statusPanel);
    if (instrument->getBlitsAnalyzerEnabledAttribute()->isValue())
        analyserRow = new Group(statusPanel);
    // The rows have no usable size until this layout has run, and the lamps are measured from them
    // next.
    statusPanel->doLayout();
    Group* last = analyserRow ? analyserRow : generatorRow;
    if (!last)
        return;
    // The generator label's width is taken off for either row, so the lamps of both lines share
    // the same columns. The division drops the remainder: fewer spare pixels than Channels gives a
    // width of 0.
    const int lampWidth = (last->getWidth() - g_font14->getTextWidth(BlitsGeneratorLabel)) / Channels;
    const int lampHeight = last->getHeight();
    // A row too narrow for the label leaves no room for lamps: it shows none.
    if (lampWidth <= 0 || lampHeight <= 0)
        return;
    // Both arrays are made together, after the size check; lampPlacement tests only darkLamps and
    // relies on litLamps existing with it.
    litLamps = std::make_unique<std::unique_ptr<VramSprite>[]>(Channels);
    darkLamps = std::make_unique<std::unique_ptr<VramSprite>[]>(Channels);
    for (int i = 0; i < Channels; ++i) {
        // A name that does not fit its lamp is left out rather than cut.
        const QString& channel = BlitsInstrument::channelNames[i];
        const QString name = overIndicatorTextFits(g_font10, channel, lampWidth, lampHeight) ? channel : QString();
        litLamps[i].reset(createOverIndicator(QColor(BlitsLitLampColour), lampWidth, lampHeight, false, g_font10, name,
                                              nullptr));
        darkLamps[i].reset(createOverIndicator(QColor(BlitsDarkLampColour), lampWidth, lampHeight, false, g_font10, name,
                                               nullptr));
    }
}

void BlitsView::initOverviewSprites()
{
    TRACE_FUNCTION();
    overviewLayout = new VerticalLayout(0, 0, 0, 0);
    overviewLayout->setDistance(BlitsOverviewGap);
    overviewPanel->setLayout(overviewLayout);
    // The loop variable is a reference to the pointer, so the new indicators are stored in the
    // member array.
    for (StateIndicator*& indicator : indicators)
        indicator = new StateIndicator(0, 0, 0, 0, overviewPanel);
    indicators[SummaryIndicator]->setVerticalStretch(BlitsSummaryStretch);
    overviewPanel->doLayout();
    const QColor white("white");
    for (int i = 0; i < IndicatorCount; ++i) {
        for (int state = StateGood; state <= StateBad; ++state) {
            // The context must equal the one in the QT_TRANSLATE_NOOP marks of the table, or the
            // lookup finds no translation.
            const QString text = QCoreApplication::translate("BlitsInstrument", BlitsIndicatorRows[i].texts[state]);
            indicators[i]->addState(state, IndicatorState(text, blitsStateFill(state), white));
            if (i == SummaryIndicator && state == StateRunning)
                printf("Creating button with label %s\n", text.toLocal8Bit().constData());
        }
    }
    // The starting state is chosen only after every indicator has been given all its states.
    for (int i = 0; i < IndicatorCount; ++i)
        setIndicator(i, StateRunning);
}

void BlitsView::initDetailedSprites()
{
    TRACE_FUNCTION();
    table->initFonts();
}

// Only the height grows: generator, overview and report together add 20 + 91 + 91 = 202 pixels to
// the cell minimum. An analyser line alone adds nothing.
QSize BlitsView::leastSizeFor(bool withGenerator, bool overview, bool report)
{
    QSize least = BlitsInstrument::cellMinimum();
    if (withGenerator)
        least.rheight() += GeneratorExtraHeight;
    if (overview)
        least.rheight() += PanelExtraHeight;
    if (report)
        least.rheight() += PanelExtraHeight;
    return least;
}

// A generator mode makes the program build a generator at its next set-up.
QSize BlitsView::leastSize(BlitsInstrument* instrument)
{
    const BlitsDsp* program = instrument->getBlitsDsp();
    const bool generator = (program && program->getGenerator()) || isBlitsGeneratorOn(instrument)
                           || instrument->getStereoGeneratorModeAttribute()->getValue() != Off;
    return leastSizeFor(generator, instrument->getOverviewEnabledAttribute()->isValue(),
                        instrument->getDetailedEnabledAttribute()->isValue());
}

bool BlitsView::isTooSmall()
{
    if (!instrument)
        return false;
    // This uses the panels as built and the generator fetched at construction, whereas leastSize
    // reads the current settings and also counts a generator that is still to be built.
    const QSize least = leastSizeFor(generator != nullptr, showOverview, showReport);
    return getWidth() < least.width() || getHeight() < least.height();
}

StateIndicator* BlitsView::getIndicator(int index) const
{
    return indicators[index];
}

int BlitsView::getIndicatorState(int index) const
{
    return indicators[index] ? indicatorStates[index] : -1;
}

// The state is recorded beside the indicator because getIndicatorState answers from that copy. The
// overview must have been built, as the pointer is not tested.
void BlitsView::setIndicator(int index, int state)
{
    indicators[index]->setState(state);
    indicatorStates[index] = state;
}

// The settings may have changed since the rows were built: a line needs both.
bool BlitsView::isAnalyserOn()
{
    return analyserRow && instrument->getBlitsAnalyzerEnabledAttribute()->isValue();
}

bool BlitsView::isGeneratorOn()
{
    return generatorRow && isBlitsGeneratorOn(instrument);
}

// A label wider than its row is left out whole.
void BlitsView::drawRowLabel(Group* row, const char* label)
{
    if (g_font14->getTextWidth(label) > row->getWidth())
        return;
    // In a row 22 pixels high the text is placed at 11 - 8 = 3 pixels below the row's top.
    const int y = row->getScreenY0() + row->getHeight() / 2 - BlitsLabelRaise;
    g_font14->drawText(row->getScreenX0(), y, getSM502SchemeColor(SchemeColor21), label, g_fb, m_defaultPitch);
}

void BlitsView::paintUpdate()
{
    TRACE_FUNCTION();
    InstrumentView::paintUpdate();
    if (isTooSmall())
        return;
    // The requests add up: a first update on the initial count of 4 leaves 7 frames to refresh.
    redrawCount += 3;
    if (showStatus) {
        if (isAnalyserOn())
            drawRowLabel(analyserRow, BlitsAnalyserLabel);
        if (isGeneratorOn())
            drawRowLabel(generatorRow, BlitsGeneratorLabel);
    }
    if (showOverview)
        paintBlitsAnalysisOverview(result, true);
    if (showReport)
        table->setDirty();
}

void BlitsView::paintDynamic()
{
    TRACE_FUNCTION();
    if (!instrument)
        return;
    // The step runs before the snapshot, so the lamps show the levels of this very frame. It also
    // runs when nothing is left to redraw, since the analysis advances only here.
    instrument->updateBlits();
    BlitsAnalysisData snapshot(instrument);
    // The sequence is stored before the reset that begins the next one. Only the stored copy is
    // marked finished, which switches the overview from running to judged.
    if (instrument->getNewSequence()) {
        result = snapshot;
        result.setFinished(true);
        instrument->reset();
        redrawCount += 3;
        // The table counts its own redraw frames, so raising redrawCount alone would not make it
        // draw the new rows.
        if (showReport)
            table->setDirty();
    }
    paintStatus(snapshot);
    if (redrawCount <= 0)
        return;
    if (showOverview)
        paintBlitsAnalysisOverview(result, false);
    if (showReport) {
        table->setBlitsData(result);
        table->repaint();
    }
    // Reached only with a positive count, so it never drops below zero.
    --redrawCount;
}

bool BlitsView::lampPlacement(Group* row, int& x, int& pitch)
{
    const int lampWidth = darkLamps ? darkLamps[0]->getWidth() : 0;
    if (lampWidth <= 0)
        return false;
    const int labelWidth = g_font14->getTextWidth(BlitsGeneratorLabel);
    x = row->getScreenX0() + labelWidth + BlitsLabelSpacing;
    // The spare width is shared out in whole pixels. With 150 pixels left and 144 taken by lamps,
    // the quotient is 1 and each lamp starts one pixel after the end of the previous one.
    pitch = (row->getWidth() - labelWidth) / (Channels * lampWidth) + lampWidth;
    return true;
}

void BlitsView::paintStatus(BlitsAnalysisData& data)
{
    TRACE_FUNCTION();
    if (!showStatus)
        return;
    const bool analyserOn = isAnalyserOn();
    const bool generatorOn = isGeneratorOn();
    // Both lines use the columns of the last row built, which the lamps were sized from.
    Group* measured = analyserRow ? analyserRow : generatorRow;
    int x = 0;
    int pitch = 0;
    if (!measured || !lampPlacement(measured, x, pitch))
        return;
    // Bit i stands for channel i: a value of 5 lights lamps 0 and 2. Without a generator object
    // the whole line stays dark.
    const int channelBits = generatorOn && generator ? generator->getBlitsChannelStatus() : 0;
    for (int i = 0; i < Channels; ++i) {
        if (analyserOn) {
            VramSprite* lamp = data.getLevel(i) > 0 ? litLamps[i].get() : darkLamps[i].get();
            lamp->draw(x, analyserRow->getScreenY0());
        }
        if (generatorOn) {
            VramSprite* lamp = (channelBits & (1 << i)) ? litLamps[i].get() : darkLamps[i].get();
            lamp->draw(x, generatorRow->getScreenY0());
        }
        // Advances whichever lines are on, so a channel keeps its column in both.
        x += pitch;
    }
}

void BlitsView::paintBlitsAnalysisOverview(BlitsAnalysisData& data, bool force)
{
    TRACE_FUNCTION();
    if (!overviewPanel)
        return;
    if (!data.isFinished()) {
        for (int i = 0; i < IndicatorCount; ++i)
            setIndicator(i, StateRunning);
    } else {
        bool allocationOk = true;
        bool levelOk = true;
        bool delayOk = true;
        bool polarityOk = true;
        // Polarity is judged relative to the first input, so a set that is inverted on every input
        // still passes.
        const bool reference = data.getPolarity(0);
        const float levelTolerance = instrument->getLevelToleranceAttribute()->getValue();
        const float delayTolerance = instrument->getDelayToleranceAttribute()->getValue();
        for (int i = 0; i < Channels; ++i) {
            const QString detected = data.getDetectedChannel(i);
            // A position never found does not count against the allocation.
            if (data.getInputChannel(i) != detected && detected != QLatin1String("-"))
                allocationOk = false;
            // Written as a negated comparison so that a NaN fails too. A half-scale word lies
            // about 6 dB down, 18 dB off the reference, and a silent input is infinitely far off;
            // both fail a tolerance of 1 dB.
            if (!(std::fabs(blitsAttenuationDb(data.getLevel(i)) - BlitsReferenceAttenuationDb) <= levelTolerance))
                levelOk = false;
            // A silent input already fails the level check; its delay and polarity are not judged.
            const bool sounding = data.getLevel(i) > 0;
            // The phase value is in thousandths of the tolerance's unit: 1500 becomes 1.5 and
            // fails a tolerance of 1.
            if (sounding && float(data.getPhase(i)) / 1000.0f > delayTolerance)
                delayOk = false;
            if (sounding && data.getPolarity(i) != reference)
                polarityOk = false;
        }
        setIndicator(AllocationIndicator, allocationOk ? StateGood : StateBad);
        setIndicator(LevelIndicator, levelOk ? StateGood : StateBad);
        setIndicator(DelayIndicator, delayOk ? StateGood : StateBad);
        setIndicator(PolarityIndicator, polarityOk ? StateGood : StateBad);
        setIndicator(SummaryIndicator, allocationOk && levelOk && delayOk && polarityOk ? StateGood : StateBad);
    }
    for (StateIndicator* indicator : indicators)
        indicator->paintDynamic(force);
}

void printSizeRecursive(Widget* widget, int depth)
{
    if (!widget)
        return;
    const QByteArray indent(depth, '\t');
    printf("%spos: (%d, %d) -> (%d, %d)\n", indent.constData(), widget->getX0(), widget->getX0(),
           widget->getScreenX0(), widget->getScreenX0());
    printf("%sdim0: [%d, %d]\n", indent.constData(), widget->getLayoutWidth(), widget->getLayoutHeight());
    printf("%sdim1: [%d, %d]\n", indent.constData(), widget->getWidth(), widget->getHeight());
    // Children are printed one level deeper, each followed by its own subtree before the next
    // sibling.
    for (int i = 0; i < widget->getChildCount(); ++i)
        printSizeRecursive(widget->getChild(i), depth + 1);
}
