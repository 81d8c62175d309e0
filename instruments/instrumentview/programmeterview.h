#pragma once

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <memory>
#include <utility>
#include <vector>

class Action;
class BarAttribute;
class BarInstrumentDimension;
class ChannelBarView;
class LoudnessType;
class ProgramMeterChannelBarView;
class ProgramMeterInstrument;
class Scale;
class ScaleView;
class VramSprite;

// The programme meter on the screen: one block of channel strips, or two for the split
// arrangements, each strip with a PPM bar, a loudness bar or both; up to two scales,
// the reference and the scale-marker lines, the spot correlator of a stereo group and
// the Gain, Memory, Reset Memory and Reset Peakhold buttons. Everything is built once
// by the constructor from the meter's settings and layouts. GUI thread only.
class ProgramMeterView : public InstrumentView
{
    QUILLON_COMMAND_EVENTS(ProgramMeterView)

public:
    // Which spot-correlator sprite a correlation reading shows.
    enum SpotCorrelatorState : int {
        SpotCorrelatorNegative = 0,
        SpotCorrelatorNeutral = 1,
        SpotCorrelatorPositive = 2,
    };

    // The meter is not owned; it hands the view out until the view goes, and tells the
    // view when it goes first.
    ProgramMeterView(int x, int y, int width, int height, ProgramMeterInstrument* model);
    ~ProgramMeterView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    // Button handlers.
    void onGainPressed();
    void onGainReleased();
    void onMemoryPressed();
    void onMemoryReleased();
    void onResetMemory();
    void onPeakholdReset();
    // The audio groups' gain switch.
    void gainPressed();
    void gainReleased();
    // The meter is going before its view, as when its group is removed before the screen
    // is rebuilt: the view no longer reaches it when it goes itself.
    void forgetModel() { model = nullptr; }

    // The red, grey or green sprite for the 24-bit two's complement reading.
    static SpotCorrelatorState spotCorrelatorState(int reading);

    const std::vector<ChannelBarView*>& getChannelBarViews() const { return channelBarViews; }
    const std::vector<std::shared_ptr<ScaleView>>& getScaleViews() const { return scaleViews; }
    bool isGain() const { return gain; }
    bool isMemory() const { return memory; }
    int getResetCountdown() const { return resetCountdown; }
    int getMarkerLineX() const { return markerLineX; }
    int getMarkerLineY() const { return markerLineY; }
    int getMarkerLineLength() const { return markerLineLength; }

private:
    // The offsets of one block, in pixels along the bars.
    struct BlockOffsets
    {
        int ppmHeadroom = 0;
        int ppmOperationStart = 0;
        int ppmOverStart = 0;
        int loudnessHeadroom = 0;
        int loudnessOperationStart = 0;
        int loudnessOverStart = 0;
        int marker = 0;
    };
    // Which scales a block's bars ask for.
    struct ScaleNeeds
    {
        bool ppm = false;
        bool loudness = false;
    };

    void buildBlocks(int arrangement);
    void createBars(const std::shared_ptr<BarInstrumentDimension>& layout, bool ppmShown, bool loudnessShown);
    // For every display position the channel shown there, by the meter's track layout.
    std::vector<int> displayOrder(int count) const;
    void computeOffsets(const BarInstrumentDimension& layout, bool ppmShown, bool loudnessShown,
                        BlockOffsets& offsets) const;
    bool isOverLampEnabled(bool ppmShown) const;
    void addBars(ProgramMeterChannelBarView* strip, const BarInstrumentDimension& layout, int channel,
                 bool ppmOn, bool loudnessOn, bool ppmShown, const BlockOffsets& offsets, ScaleNeeds& needs);
    void addScales(const BarInstrumentDimension& layout, bool ppmShown, const BlockOffsets& offsets,
                   const ScaleNeeds& needs);
    void buildMarkerLine(int markerOffset);
    void createSpotCorrelatorSprites();
    void bindActions();
    void paintSpotCorrelator(const BarInstrumentDimension& layout);
    void paintMarkerLine();
    void drawReference(const BarInstrumentDimension* layout, Scale* scale);
    void updateGain();
    void updateMemory();
    // The first layout, when it exists and is possible; else null.
    BarInstrumentDimension* usableLayout() const;

    ProgramMeterInstrument* model;
    LoudnessType* standard = nullptr;
    // Owned.
    std::vector<ChannelBarView*> channelBarViews;
    Scale* ppmScale = nullptr;
    Scale* loudnessScale = nullptr;
    std::vector<std::shared_ptr<ScaleView>> scaleViews;
    bool gain = false;
    bool memory = false;
    int resetCountdown;
    // Owned; indexed by SpotCorrelatorState.
    VramSprite* spotCorrelatorSprites[3] = {};
    // x 0: no line.
    int markerLineX = 0;
    int markerLineY = 0;
    int markerLineLength = 0;
};
