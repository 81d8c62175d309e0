#pragma once

#include "instrumentview/blitsanalysisdata.h"
#include "instrumentview/instrumentview.h"

#include <QSize>

#include <memory>

class BlitsGen;
class BlitsInstrument;
class BlitsTable;
class Group;
class StateIndicator;
class VerticalLayout;
class VramSprite;
class Widget;

// The line-up tone analyser's view. Once per painted frame it runs one analysis step
// of the instrument and keeps each completed sequence, resetting the instrument for the
// next. Up to three panels from top to bottom, chosen from the settings when the view
// is built: lamps of the generator's channels and of the live input levels, five
// indicators judging the last sequence, and the per-channel report. GUI thread only.
class BlitsView : public InstrumentView
{
public:
    static constexpr int Channels = BlitsInstrument::Channels;
    // Extra height on top of the instrument's minimum.
    static constexpr int GeneratorExtraHeight = 20;
    static constexpr int PanelExtraHeight = 91;

    // The instrument is not owned; its DSP program, when it has one, is set up before.
    BlitsView(int x, int y, int width, int height, BlitsInstrument* instrument);
    ~BlitsView() override;

    void paintDynamic() override;
    void paintUpdate() override;
    bool isTooSmall() override;
    // The least size a view of the instrument's panels draws at; smaller, it is too small.
    static QSize leastSize(BlitsInstrument* instrument);

    void initSprites();
    void initStatusSprites();
    void initOverviewSprites();
    void initDetailedSprites();
    void paintStatus(BlitsAnalysisData& data);
    void paintBlitsAnalysisOverview(BlitsAnalysisData& data, bool force);

    const BlitsAnalysisData& getResult() const { return result; }
    BlitsGen* getGenerator() const { return generator; }
    Group* getStatusPanel() const { return statusPanel; }
    Group* getOverviewPanel() const { return overviewPanel; }
    BlitsTable* getTable() const { return table; }
    // Null when the row was not built.
    Group* getGeneratorRow() const { return generatorRow; }
    Group* getAnalyserRow() const { return analyserRow; }
    // 0 summary, 1 allocation, 2 level, 3 delay, 4 polarity; null without the overview.
    StateIndicator* getIndicator(int index) const;
    // The current state of an indicator: 0 good, 1 not judged, 2 bad; -1 without one.
    int getIndicatorState(int index) const;
    // Null when the status row is too narrow for lamps.
    VramSprite* getLitLamp(int channel) const { return litLamps ? litLamps[channel].get() : nullptr; }
    VramSprite* getDarkLamp(int channel) const { return darkLamps ? darkLamps[channel].get() : nullptr; }
    int getRedrawCount() const { return redrawCount; }

private:
    static QSize leastSizeFor(bool withGenerator, bool overview, bool report);
    bool isAnalyserOn();
    bool isGeneratorOn();
    void drawRowLabel(Group* row, const char* label);
    // The x of the first lamp and the pitch from the row; false when no lamps fit.
    bool lampPlacement(Group* row, int& x, int& pitch);
    void setIndicator(int index, int state);

    // Not owned.
    BlitsInstrument* instrument;
    // Not owned; null when the instrument's program has no generator.
    BlitsGen* generator;
    BlitsAnalysisData result;
    Group* statusPanel = nullptr;
    Group* overviewPanel = nullptr;
    BlitsTable* table = nullptr;
    Group* generatorRow = nullptr;
    Group* analyserRow = nullptr;
    static constexpr int IndicatorCount = 5;
    StateIndicator* indicators[IndicatorCount] = {};
    int indicatorStates[IndicatorCount] = {-1, -1, -1, -1, -1};
    std::unique_ptr<std::unique_ptr<VramSprite>[]> litLamps;
    std::unique_ptr<std::unique_ptr<VramSprite>[]> darkLamps;
    bool showStatus = false;
    bool showOverview = false;
    bool showReport = false;
    // Owned by the overview panel.
    VerticalLayout* overviewLayout = nullptr;
    // Frames in which the overview and the report are still to be refreshed.
    int redrawCount = 4;
};

// Writes the widget's geometry and that of its subtree to standard output, one tab
// of indent per level.
void printSizeRecursive(Widget* widget, int depth);
