#pragma once

#include "instrument/barinstrument.h"
#include "instrument/programmeterdefines.h"
#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/peakholdcalculator.h"
#include "view/tagpitch.h"
#include "view/widget.h"

#include <cstdint>

class BarAttribute;
class BarCache;
class Scale;

// One meter bar, drawn every frame in the fast pass by copying the lit part of its on
// (or gain) image and the unlit part of its off image into the frame buffer, with a
// peak-hold mark over it or the held maximum instead of the live level. Each frame
// buffer has its own copy cache, so that a bar whose level did not move copies
// nothing. Created without a parent: its bounds are screen coordinates and its
// channel strip calls its passes. GUI thread only.
class BarView : public Widget
{
public:
    // The zones start at operationStart and overStart pixels from the bar's low end;
    // the third value is kept and not used by the bar.
    BarView(int x, int y, int width, int height, int operationStart, int overStart, int thirdValue);
    ~BarView() override;

    // Requests the three images; a bar without images draws nothing. The attribute
    // and the scale are not owned; the scale may be null.
    void initBars(BarOrientation orientation, BarDesign design, BarAttribute* attribute, Scale* scale, bool litOnly);
    // Off switches the peak hold off.
    void initPeakhold(PeakholdFallbackTime time, bool useDspPeak);

    void paintFast() override;
    bool mouseSlide(int x, int y) override;

    // The current level as a 24-bit bar value: 8388607 is the top of the bar.
    virtual int getDspData() = 0;
    // The numeric level word handed to the peak hold.
    virtual int getDspDataNum() = 0;
    virtual int getDspNumber() { return -1; }
    virtual int getDspIndex() { return -1; }

    void setMemory(bool value) { memoryShown = value; }
    void resetMemory() { memoryValue = 0; }
    void peakholdReset() { peakHold.reset(); }
    void setGain(bool value) { gain = value; }
    // Lights at most that many pixels below the level.
    void setMaxHeight(int value) { maxHeight = value; }
    // Before initBars: the marker line of classic images.
    void setMarkerHeight(int value) { markerHeight = value; }
    // Draws with the other bar's caches from now on; the other bar must outlive this one.
    void setBarCache(BarView* other);
    // The next copy into the buffer being drawn redraws the whole bar.
    void invalidate();

    // The cache of a frame-buffer index (0 to 2); null for another index.
    BarCache* getBarCache(int index) const;

protected:
    // The SPL bars light every zone in the normal colour.
    void setSingleColor(bool value) { singleColor = value; }
    void setOffset(int value) { offset = value; }

private:
    bool isHorizontal() const { return orientation == BarOrientationHorizontal; }
    int barLength() const { return isHorizontal() ? width : height; }
    uint32_t* drawBar(int level, bool gainImage);
    void paintHorizontal(BarCache* cache, int level, uint32_t* lit);
    void paintVertical(BarCache* cache, int level, uint32_t* lit);
    void paintPeakHold(BarCache* cache, int v);
    uint32_t peakHoldColor(int pixelLevel);

    int operationStart;
    int overStart;
    int thirdValue;
    BarOrientation orientation = BarOrientationVertical;
    BarDesign design = BarDesignSolid;
    int maxHeight = 0;
    PeakholdFallbackTime peakholdFallbackTime = PeakholdFallbackTimeOff;
    BarAttribute* attribute = nullptr;
    PeakHoldCalculator peakHold;
    uint32_t* offImage = nullptr;
    uint32_t* onImage = nullptr;
    uint32_t* gainImage = nullptr;
    // One per frame-buffer index.
    BarCache* caches[3] = {};
    bool ownsCaches = true;
    tagPitch pitch;
    Scale* scale = nullptr;
    bool gain = false;
    bool memoryShown = false;
    // The highest level in pixels since the last resetMemory.
    int memoryValue = 0;
    bool litOnly = false;
    bool singleColor = false;
    int offset = 0;
    BarGraphicsInfo info;
    int markerHeight = 0;
};
