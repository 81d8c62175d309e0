#pragma once

#include "datamodel/enumattribute.h"
#include "instrument/instrument.h"
#include "instrument/programmeterdefines.h"
#include "utility/enumitem.h"

#include <memory>

class AudioGroup;
class BarInstrumentDimension;
class LoudnessType;
class Scale;

// The direction in which the bars of a bar meter grow.
enum BarOrientation : int {
    BarOrientationVertical = 0,
    BarOrientationHorizontal = 1,
};

// How bars are drawn: continuous, 3-pixel segments in the classic colours, or
// 5-pixel segments in the zone colours.
enum BarDesign : int {
    BarDesignSolid = 0,
    BarDesignClassic = 1,
    BarDesignSegment = 2,
};

// Empty until initBarInstrumentDefines fills them once at start-up; read-only afterwards.
extern EnumItemList<BarOrientation> g_barOrientations;
extern EnumItemList<BarDesign> g_barDesigns;

// Appends the orientation and design items; called by initDefines.
void initBarInstrumentDefines();

// Base of every instrument that shows level bars: the bars' direction and style, the
// rotation tied to the direction, and the bar layout last computed for a rectangle,
// from which the minimum size is found by trial. GUI thread only.
class BarInstrument : public Instrument
{
public:
    explicit BarInstrument(AudioGroup* group);
    ~BarInstrument() override;

    // The content size of the smallest whole number of cells whose layout is possible,
    // probed at half the screen's other extent; 300 when none is.
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // Two cells more than the minimum.
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    // Horizontal bars are the horizontal form, anything else the vertical one.
    InstrumentRotation getInstrumentRotation() override;
    void setInstrumentRotation(InstrumentRotation rotation) override;

    // Computes and stores the bar layout for the rectangle; nothing in the base.
    virtual void initBarInstrumentDimension(int x, int y, int width, int height);

    // Stored unchecked.
    BarOrientation getBarOrientation() const { return barOrientation.getValue(); }
    void setBarOrientation(BarOrientation value) { barOrientation.setValue(value); }
    bool isHorizontal() const { return barOrientation.getValue() == BarOrientationHorizontal; }
    BarDesign getBarDesign() const { return barDesign.getValue(); }

    EnumAttribute<BarOrientation>* getBarOrientationAttribute() { return &barOrientation; }
    EnumAttribute<BarDesign>* getBarDesignAttribute() { return &barDesign; }

    // Views keep their own copy, so a new layout never deletes one still drawn from.
    std::shared_ptr<BarInstrumentDimension> getBarInstrumentDimension() const { return barInstrumentDimension; }

protected:
    // What a one-scale layout keeps: no font size limit, and the bar strip's own width limit.
    static constexpr int UnlimitedFontSize = 255;
    static constexpr int BarWidthLimit = 1000;

    // Null without a group or standard.
    LoudnessType* getGroupLoudnessType() const;
    // The scale named by the group's standard; the fall-back scale without a standard.
    Scale* getStandardScale() const;
    // 0 without a standard.
    int getStandardScaleLabelOffset() const;
    void setBarInstrumentDimension(std::shared_ptr<BarInstrumentDimension> dimension);
    // Stores a solid, uncentred layout of the bars on one scale, as the sum meters draw them.
    void setOneScaleLayout(int x, int y, int width, int height, int barCount, Scale* scale, int labelOffset,
                           const QStringList& labels, NumericType numericType);

private:
    // The first probe size of cells 1, 2, ... below the full grid whose layout is possible.
    int findMinPixelExtent(bool widthwise);

    EnumAttribute<BarOrientation> barOrientation;
    EnumAttribute<BarDesign> barDesign;
    std::shared_ptr<BarInstrumentDimension> barInstrumentDimension;
};
