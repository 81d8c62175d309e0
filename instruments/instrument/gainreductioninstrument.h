#pragma once

#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringlistattribute.h"
#include "instrument/barinstrument.h"

#include <QString>

class AudioGroup;
class LoudnessType;
class Scale;

// The gain-reduction meter of an audio group: one bar per console input source, showing
// the gain reduction that the mixing console reports through the Ember client. It holds
// each bar's input source and label, a marker level and the colours below and beyond it;
// its DSP set-up opens the console connection instead of touching the measurement DSP.
// The instrument factory never makes it. GUI thread only.
class GainReductionInstrument : public BarInstrument
{
public:
    // Not yet added to the group; the group is not owned.
    explicit GainReductionInstrument(AudioGroup* group);
    ~GainReductionInstrument() override;

    // True unless the device is a smart device.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString getLabel() override;
    InstrumentRotation getInstrumentRotation() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Stream, connect, then one subscription per bar in bar order.
    void setupDsp() override;
    // The settings page, for the caller to own.
    MenuScreen* createMenu() override;
    QString className() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;
    // The stored lists, padded to the bar count.
    void load(const XmlNode* element) override;

    // One bar in every channel mode but the multi-channel one, which has one per channel;
    // 0 without a group or channel mode. Pads the lists when the count has grown.
    int getBarCount();
    // The bars are drawn vertical whatever the stored orientation, which stays in the file.
    BarOrientation getDrawnOrientation() const { return BarOrientationVertical; }

    bool isActive(int bar);
    // dB as the console reports it; not checked for range or finiteness.
    float getGainReduction(int bar);

    // Outside the lists: the defaults of a new bar. Setters ignore a bar outside them.
    int getInputRouting(int bar) const;
    void setInputRouting(int bar, int source);
    QString getLabel(int bar) const;
    void setLabel(int bar, const QString& label);

    // The "GRM" scale, or the scale registry's fall-back; may be null.
    Scale* getScale() const { return scale; }
    float getMarker() const { return marker.getValue(); }
    int getBelowMarkerColorIndex() const { return belowMarkerColorIndex.getValue(); }
    int getOverMarkerColorIndex() const { return overMarkerColorIndex.getValue(); }
    NumericAttribute<float>* getMarkerAttribute() { return &marker; }
    InstrumentColorAttribute* getBelowMarkerColorIndexAttribute() { return &belowMarkerColorIndex; }
    InstrumentColorAttribute* getOverMarkerColorIndexAttribute() { return &overMarkerColorIndex; }

    // What a bar gets when the lists have no entry for it.
    static int defaultInputRouting(int bar);
    static QString defaultLabel(int bar);

private:
    void padLists(int barCount);

    // Not owned.
    AudioGroup* audioGroup;
    // Not owned.
    Scale* scale;
    InstrumentColorAttribute belowMarkerColorIndex;
    InstrumentColorAttribute overMarkerColorIndex;
    NumericAttribute<float> marker;
    IntListAttribute routing;
    StringListAttribute labels;
};
