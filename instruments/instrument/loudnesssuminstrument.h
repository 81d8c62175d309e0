#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/programmeterdefines.h"

class LoudnessType;

// The loudness bar meter of an audio group: momentary, short-term and integrated bars
// on the standard's scale, optional numerics, two stored alarm settings and a peak-hold
// reset that the view binds.
class LoudnessSumInstrument : public LoudnessInstrument
{
    QUILLON_COMMAND_EVENTS(LoudnessSumInstrument)

public:
    explicit LoudnessSumInstrument(AudioGroup* group);
    ~LoudnessSumInstrument() override;

    // Whether the standard offers a loudness sum; the group is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    MenuScreen* createMenu() override;
    // Has the group's loudness outputs built, then gives them all this meter's peak hold.
    void setupDsp() override;
    // The loudness actions, and Reset Peakhold unless the peak hold never falls back.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initBarInstrumentDimension(int x, int y, int width, int height) override;
    // A loudness sum keeps no operation range.
    void load(const XmlNode* node) override;

    // Bars whose bar graph is on.
    int getBarCount() const;
    bool isNumericOn() const { return m_numericOn.isValue(); }
    int getAlarmThreshold() const { return m_alarmThreshold.getValue(); }
    AlarmHold getAlarmHold() const { return m_alarmHold.getValue(); }
    BoolAttribute* getNumericOnAttribute() { return &m_numericOn; }
    std::shared_ptr<Action> getResetPeakholdAction() const { return m_resetPeakholdAction; }

private:
    NumericAttribute<int> m_alarmThreshold;
    EnumAttribute<AlarmHold> m_alarmHold;
    BoolAttribute m_numericOn;
    std::shared_ptr<Action> m_resetPeakholdAction;
};
