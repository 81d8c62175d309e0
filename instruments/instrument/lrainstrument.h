#pragma once

#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/lradefines.h"

class LoudnessType;
class LraOutputData;
class Scale;

// The loudness-range meter of an audio group: one bar or a magic eye showing the
// group's loudness range, absolute or relative to the integrated loudness, coloured by
// a low range and a comfort zone. Its actions are the loudness base's. GUI thread only.
class LraInstrument : public LoudnessInstrument
{
    QUILLON_COMMAND_EVENTS(LraInstrument)

public:
    explicit LraInstrument(AudioGroup* group);
    ~LraInstrument() override;

    // Whether the standard offers loudness sums; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);
    // The scale name for a display mode and scale range: the relative modes take the
    // standard's scale, an unknown mode or a missing standard the empty name.
    static QString scaleNameFor(LraMode mode, LraRange range, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    MenuScreen* createMenu() override;
    // Chooses the scale, has the group's loudness outputs built and attaches the first
    // loudness-range output among them.
    void setupDsp() override;
    bool isLraRequired() override { return true; }
    // One bar labelled "LRA" on the standard's scale; "Dig60" without a standard.
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    // The base's work, then the attached loudness-range output's.
    void start() override;
    void stop() override;
    void resetLoudness() override;

    LraMode getMode() const { return m_mode.getValue(); }
    LraRange getRange() const { return m_range.getValue(); }
    LraColorAssignment getColorAssignment() const { return m_colorAssignment.getValue(); }
    float getCenterRange() const { return m_centerRange.getValue(); }
    float getComfortZone() const { return m_comfortZone.getValue(); }
    int getCenterRangeColorIndex() const { return m_centerRangeColorIndex.getValue(); }
    int getComfortZoneColorIndex() const { return m_comfortZoneColorIndex.getValue(); }
    int getWarningRangeColorIndex() const { return m_warningRangeColorIndex.getValue(); }
    int getBlendColorIndex() const { return m_blendColorIndex.getValue(); }

    EnumAttribute<LraMode>* getModeAttribute() { return &m_mode; }
    EnumAttribute<LraRange>* getRangeAttribute() { return &m_range; }
    EnumAttribute<LraColorAssignment>* getColorAssignmentAttribute() { return &m_colorAssignment; }
    NumericAttribute<float>* getCenterRangeAttribute() { return &m_centerRange; }
    NumericAttribute<float>* getComfortZoneAttribute() { return &m_comfortZone; }
    InstrumentColorAttribute* getCenterRangeColorIndexAttribute() { return &m_centerRangeColorIndex; }
    InstrumentColorAttribute* getComfortZoneColorIndexAttribute() { return &m_comfortZoneColorIndex; }
    InstrumentColorAttribute* getWarningRangeColorIndexAttribute() { return &m_warningRangeColorIndex; }
    InstrumentColorAttribute* getBlendColorIndexAttribute() { return &m_blendColorIndex; }

    // The modes relative to the integrated loudness.
    bool isRelative() const;
    // Null before the first setupDsp.
    Scale* getScale() const { return m_scale; }
    // Null before the first setupDsp and in a group whose list holds no range output.
    LraOutputData* getAttachedLraOutputData() const { return m_lraOutputData; }
    // In LU; 0 without an attached output.
    float getLra() const;
    // Empty without an attached output; valid until the next call.
    const char* getLraText() const;
    // The standard's target level; 0 without a standard.
    float getReference() const;

private:
    InstrumentColorAttribute m_centerRangeColorIndex;
    InstrumentColorAttribute m_comfortZoneColorIndex;
    InstrumentColorAttribute m_warningRangeColorIndex;
    InstrumentColorAttribute m_blendColorIndex;
    NumericAttribute<float> m_centerRange;
    NumericAttribute<float> m_comfortZone;
    EnumAttribute<LraMode> m_mode;
    EnumAttribute<LraRange> m_range;
    EnumAttribute<LraColorAssignment> m_colorAssignment;
    Scale* m_scale = nullptr;
    LraOutputData* m_lraOutputData = nullptr;
};
