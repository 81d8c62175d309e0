#pragma once

#include "instrument/barinstrument.h"
#include "instrument/programmeterdefines.h"

#include <QStringList>

class FastFont;
class Scale;

// The layout record of one block of bar strips: from the rectangle and what the block
// holds it computes once the strips' width and spacing, the borders, the bar height
// and the label, numeric and over areas, then hands out the rectangles of each
// strip's parts through a placement cursor that the view advances strip by strip.
// Shared by the bar instrument, its view and every channel strip. All values are
// integer screen pixels.
class BarInstrumentDimension
{
public:
    // Scales are not owned and may be null. The font size limit is only kept; the
    // label font is always the 10-pixel font. A bar count of 0 computes nothing.
    BarInstrumentDimension(int x0, int y0, int width, int height, BarOrientation orientation, BarDesign design,
                           bool scalePositionCenter, int barCount, Scale* firstScale, int firstScaleLabelOffset,
                           Scale* secondScale, int secondScaleLabelOffset, QStringList channelLabels,
                           NumericType numericType, bool spotCorrelator, int fontSizeLimit, int maxBarWidth);
    ~BarInstrumentDimension();

    int getX0() const { return x0; }
    int getY0() const { return y0; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    FastFont* getLabelFont() const { return labelFont; }
    bool isHorizontal() const { return orientation == BarOrientationHorizontal; }
    bool isScalePositionCenter() const { return scalePositionCenter; }
    int getBarCount() const { return barCount; }
    NumericType getNumericType() const { return numericType; }
    int getBorderSpace() const { return borderSpace; }
    int getFirstScaleWidth() const { return firstScaleWidth; }
    int getBarSpace() const { return barSpace; }
    int getBarWidth() const { return barWidth; }
    int getSecondScaleWidth() const { return secondScaleWidth; }
    int getBarHeight() const { return barHeight; }
    int getSideBarsWidth() const { return sideBarsWidth; }
    int getBarLabelHeight() const { return barLabelHeight; }
    int getBarNumericHeight() const { return barNumericHeight; }
    int getBarOverHeight() const { return barOverHeight; }

    int getStereoCorrelatorHeight() const;
    int getBarHeaderHeight() const;
    int getBarLevelHeight() const;
    // From the layout's edge to the first strip.
    int getBarStartOffset() const;
    int getBarEndOffset() const;
    // The gap between the two blocks of a split arrangement.
    int getTwoBlocksDistance() const;
    int getSpotCorrelatorSize() const;
    // False when the strips do not fit across or the bars are 1 to 59 pixels long.
    bool isPossible() const;
    // Possible, and with bars at least one pixel long when it has bars at all: a layout
    // whose bars have no length draws nothing.
    bool isDrawable() const;

    void startPlacement();
    void nextBarPlacement();

    int getPlacementChannelBarX0() const;
    int getPlacementChannelBarY0() const;
    int getPlacementChannelBarW() const;
    int getPlacementChannelBarH() const;
    int getPlacementBarX0() const;
    int getPlacementBarY0() const;
    int getPlacementBarW() const;
    int getPlacementBarH() const;
    int getPlacementFirstDualBarX0() const;
    int getPlacementFirstDualBarY0() const;
    int getPlacementFirstDualBarW() const;
    int getPlacementFirstDualBarH() const;
    int getPlacementSecondDualBarX0() const;
    int getPlacementSecondDualBarY0() const;
    int getPlacementSecondDualBarW() const;
    int getPlacementSecondDualBarH() const;
    int getPlacementFirstSideBarX0() const;
    int getPlacementFirstSideBarY0() const;
    int getPlacementFirstSideBarW() const;
    int getPlacementFirstSideBarH() const;
    int getPlacement2xBarX0() const;
    int getPlacement2xBarY0() const;
    int getPlacement2xBarW() const;
    int getPlacement2xBarH() const;
    int getPlacementSecondSideBarX0() const;
    int getPlacementSecondSideBarY0() const;
    int getPlacementSecondSideBarW() const;
    int getPlacementSecondSideBarH() const;
    int getPlacementFirstScaleX0() const;
    int getPlacementFirstScaleY0() const;
    int getPlacementFirstScaleW() const;
    int getPlacementFirstScaleH() const;
    int getPlacementSecondScaleX0() const;
    int getPlacementSecondScaleY0() const;
    int getPlacementSecondScaleW() const;
    int getPlacementSecondScaleH() const;
    int getSpotCorrelatorX0() const;
    int getSpotCorrelatorY0() const;

private:
    void calculateBarWidthBarSpaceAndBorderWidth();
    void calculateLabelAreas();
    int scaleWidth(Scale* scale, int labelOffset) const;
    int secondScaleDistance() const;

    int x0;
    int y0;
    int width;
    int height;
    FastFont* labelFont = nullptr;
    BarOrientation orientation;
    BarDesign design;
    bool scalePositionCenter;
    int barCount;
    Scale* firstScale;
    int firstScaleLabelOffset;
    Scale* secondScale;
    int secondScaleLabelOffset;
    QStringList channelLabels;
    NumericType numericType;
    bool spotCorrelator;
    int fontSizeLimit;
    int maxBarWidth;
    int borderSpace = 0;
    int firstScaleWidth = 0;
    int barSpace = 0;
    int barWidth = 0;
    int secondScaleWidth = 0;
    int barHeight = 0;
    int sideBarsWidth = 0;
    int placementX = 0;
    int placementY = 0;
    int barLabelHeight = 0;
    int barNumericHeight = 0;
    int barOverHeight = 0;
};
