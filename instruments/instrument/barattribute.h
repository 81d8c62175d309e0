#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/instrumentcolorattribute.h"

// The settings of one bar of a bar meter: shown or not, and the instrument palette
// indices of its zones, background and peak-hold line. Saved as six child elements in
// this order; the element's own name comes from the list that holds it.
class BarAttribute : public Data
{
public:
    BarAttribute();
    ~BarAttribute() override;

    bool isBargraphEnabled() const { return bargraphEnabled.isValue(); }
    void setBargraphEnabled(bool value) { bargraphEnabled.setValue(value); }
    BoolAttribute* getBargraphEnabledAttribute() { return &bargraphEnabled; }

    int getNormalColorIndex() const { return normalColorIndex.getValue(); }
    int getOperationColorIndex() const { return operationColorIndex.getValue(); }
    int getOverColorIndex() const { return overColorIndex.getValue(); }
    int getBackgroundColorIndex() const { return backgroundColorIndex.getValue(); }
    // -1: the peak-hold line takes the colour of the zone it lies in.
    int getPeakholdColorIndex() const { return peakholdColorIndex.getValue(); }

    // Stored unchecked.
    void setNormalColorIndex(int index) { normalColorIndex.setValue(index); }
    void setOperationColorIndex(int index) { operationColorIndex.setValue(index); }
    void setOverColorIndex(int index) { overColorIndex.setValue(index); }
    void setBackgroundColorIndex(int index) { backgroundColorIndex.setValue(index); }
    void setPeakholdColorIndex(int index) { peakholdColorIndex.setValue(index); }

    InstrumentColorAttribute* getNormalColorIndexAttribute() { return &normalColorIndex; }
    InstrumentColorAttribute* getOperationColorIndexAttribute() { return &operationColorIndex; }
    InstrumentColorAttribute* getOverColorIndexAttribute() { return &overColorIndex; }
    InstrumentColorAttribute* getBackgroundColorIndexAttribute() { return &backgroundColorIndex; }
    InstrumentColorAttribute* getPeakholdColorIndexAttribute() { return &peakholdColorIndex; }

private:
    BoolAttribute bargraphEnabled;
    InstrumentColorAttribute normalColorIndex;
    InstrumentColorAttribute operationColorIndex;
    InstrumentColorAttribute overColorIndex;
    InstrumentColorAttribute backgroundColorIndex;
    InstrumentColorAttribute peakholdColorIndex;
};
