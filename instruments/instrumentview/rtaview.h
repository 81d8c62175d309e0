#pragma once

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class RtaInstrument;
class Scale;
class ScaleView;

// Frequency labels under the bars, indexed by bar from the left; null where a bar has
// none. One table per band width and range.
extern const std::array<const char*, 32> pLabels3;
extern const std::array<const char*, 32> pLabelsLF3;
extern const std::array<const char*, 62> pLabels6;
extern const std::array<const char*, 62> pLabelsLF6;
extern const std::array<const char*, 121> pLabels12;
extern const std::array<const char*, 121> pLabelsLF12;

// The real-time analyser on the screen: the level scale at the left, one bar per band
// with its part above the over mark in a second colour and a peak line, grid lines at
// the scale's marked levels, frequency labels under the bars and an information line
// above them. The bands are read from the analyser programs on every dynamic paint,
// unless the display is held. Registers with the instrument, which hands the view out
// until it goes. GUI thread only.
class RtaView : public InstrumentView
{
    QUILLON_COMMAND_EVENTS(RtaView)

public:
    // Entries of every per-bar array: more than the 121 bars of the finest bank.
    static constexpr int MaxBars = 122;
    static constexpr int BottomMargin = 25;
    static constexpr int TopMargin = 25;
    // Full scale of a band word.
    static constexpr int BandWordMask = 0x7FFFFF;

    // The instrument is not owned and must outlive the view.
    RtaView(int x, int y, int width, int height, RtaInstrument* instrument);
    ~RtaView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintUpdate() override;
    // The bars do not fit: no pixel per bar, or no row for them.
    bool isTooSmall() override;
    // The least size a view of the instrument draws at in any state the control bar
    // leads to; smaller, a view is too small.
    static QSize leastSize(RtaInstrument* instrument);

    // Bar count, label count and top data index for the instrument's filter, range and
    // H bar.
    void setViewBinCount();
    // Loads the scale of the instrument's resolution and rebuilds the scale view when
    // the scale changes; whether it did.
    bool testScale();
    // Looks the scale up by the name; the scale view stays.
    void setScale(const QString& name);
    // The band word of a data index, read from its program unless the display is held;
    // 0 for an index outside the banks or a program that is not there.
    int getRtaData(int dataIndex);
    // Every peak back to the bottom, every counter to 0.
    void resetPeakHold();

    int getBarCount() const { return barCount; }
    int getLabelCount() const { return labelCount; }
    int getTopDataIndex() const { return topDataIndex; }
    int getLeftMargin() const { return leftMargin; }
    // Per mille of the bar area's height.
    int getOverLevel() const { return overLevel; }
    Scale* getScale() const { return scale; }
    ScaleView* getScaleView() const { return scaleView.get(); }
    // The label table for the instrument's filter and range.
    const char* const* labelTable() const;
    // Where the frequency labels of the last static paint were drawn, on the screen.
    const std::vector<QRect>& getLabelRects() const { return labelRects; }

    // Geometry of the bar area in screen pixels.
    int barPitch() const;
    int barWidth() const;
    int barAreaHeight() const { return height - BottomMargin - TopMargin; }
    int barAreaX() const { return x + leftMargin; }
    // The lowest row of the bars.
    int bottomLine() const { return y + height - BottomMargin; }
    // Left edge of bar k, moved within its group of three by the bar layout.
    int barX(int k) const;
    // Pixels of bar k's peak line above the bottom; 1 is the bottom.
    int peakHeight(int k) const { return k >= 0 && k < MaxBars ? peak[k] : 0; }
    int peakCounter(int k) const { return k >= 0 && k < MaxBars ? counter[k] : 0; }

private:
    // A pitch of two pixels per bar beside the margin, three for grouped bars.
    static QSize leastSizeFor(int bars, int margin, bool grouped);
    void updatePeakTiming();
    void paintBar(int k, int overHeight, uint32_t normal, uint32_t over, uint32_t peakColour);
    void paintGrid();
    void paintLabels();
    void paintInformation();

    RtaInstrument* instrument;
    QString scaleName;
    // Not owned: the scale manager keeps the scales.
    Scale* scale = nullptr;
    std::unique_ptr<ScaleView> scaleView;
    std::vector<QRect> labelRects;
    int leftMargin = 40;
    int overLevel = 10;
    int barCount = 0;
    int labelCount = 0;
    int topDataIndex = 0;
    // Per bar: peak height in pixels, peak counter and limit in frames; the last band
    // word read is kept per data index.
    int peak[MaxBars] = {};
    int bandCache[MaxBars] = {};
    int counter[MaxBars] = {};
    int limit[MaxBars] = {};
};
