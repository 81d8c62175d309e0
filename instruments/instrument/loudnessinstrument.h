#pragma once

#include "datamodel/dataattribute.h"
#include "instrument/barconfig.h"
#include "instrument/barinstrument.h"
#include "menubase/event.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class IntegratedOutputData;
class LoudnessSourceOutputData;
class LraOutputData;
class OutputData;
class ShortOutputData;
class TpLogOutputData;

// What a loudness view shows for a value its measurement has not given yet.
extern const char* const NoLoudnessReading;

// Base of every instrument that shows its audio group's loudness measurement: the bars
// of the group's loudness outputs, read access to them, and the six actions that start,
// stop, pause and reset the group's measurement. The running state is the group's; the
// group calls start, stop and resetLoudness of each of its loudness instruments.
// GUI thread only, except updateAsync.
class LoudnessInstrument : public virtual BarInstrument
{
    QUILLON_COMMAND_EVENTS(LoudnessInstrument)

public:
    // The flags add the loudness-range bar, the three maximum bars and the
    // integration-time bar. BarInstrument must be constructed first.
    LoudnessInstrument(AudioGroup* group, bool rangeBar, bool maximumBars, bool timeBar);
    ~LoudnessInstrument() override;

    QString className() override;
    QString getLabel() override;
    bool isGainInhibit() override;
    void initActionCallbacks() override;
    // All six, less those the standard links to timecode.
    std::vector<std::shared_ptr<Action>> getAllActions() override;

    // The group's reaction to its measurement starting, stopping or being reset.
    virtual void start();
    virtual void stop();
    virtual void resetLoudness();

    virtual void onStart();
    virtual void onStartResetPulse();
    virtual void onStartResetEnvelPressed();
    virtual void onStartResetEnvelReleased();
    virtual void onPause();
    virtual void onStop();
    virtual void onResetLoudness();
    virtual bool isRunning();

    // Start is dimmed while the group measures, Stop while it does not.
    void updateButtons() override;
    // Bar 2, the integrated loudness, is switched on.
    bool isLoudnessIntegratedRequired() override;
    bool isMaxRequired() override { return true; }
    void updateAsync() override;

    BarConfig* getBarConfig() const { return m_barConfig.getValue(); }
    DataAttribute<BarConfig>* getBarConfigDataAttribute() { return &m_barConfig; }

    // The group's loudness outputs, looked up anew on each call; empty without a group.
    QList<OutputData*> getOutputDatas() const;
    // 0 for an index outside the list.
    int getDspDataNum(int i) const;
    int getDspData(int i) const;
    // Valid until the next call on any loudness instrument.
    const char* getNumDisplayValue(int i) const;
    // Tenths; 0 for the loudness range.
    int getSplMinDisplayValue10(int i) const;
    int getNumericOffset() const { return m_numericOffset; }

    OutputData* getMomentaryOutputData() const;
    int getMomentaryNum() const;
    int getMomentary() const;
    // The momentary loudness's histogram bin, read from the group's loudness program.
    int getMomentaryBin() const;
    ShortOutputData* getShortOutputData() const;
    int getShortNum() const;
    int getShort() const;
    float getShortDb() const;
    IntegratedOutputData* getIntegratedOutputData() const;
    int getIntegratedNum() const;
    int getIntegrated() const;
    float getIntegratedDb() const;
    LraOutputData* getLraOutputData() const;
    TpLogOutputData* getTpLogOutputData() const;
    LoudnessSourceOutputData* getLoudnessSourceOutputData() const;

    std::shared_ptr<Action> getStartAction() const { return m_startAction; }
    std::shared_ptr<Action> getStopAction() const { return m_stopAction; }
    std::shared_ptr<Action> getResetLoudnessAction() const { return m_resetLoudnessAction; }
    std::shared_ptr<Action> getStartResetPulseAction() const { return m_startResetPulseAction; }
    std::shared_ptr<Action> getStartResetEnvelAction() const { return m_startResetEnvelAction; }
    std::shared_ptr<Action> getPauseAction() const { return m_pauseAction; }

protected:
    // Whether bar i of the configuration exists and shows its bar graph.
    bool isBarOn(int i) const;

private:
    template <class T>
    T* firstOutputData() const;
    // Starts or stops the integrated, range and maximum outputs, then refreshes buttons.
    void followMeasurement(bool running);

    DataAttribute<BarConfig> m_barConfig;
    std::shared_ptr<Action> m_startAction;
    std::shared_ptr<Action> m_stopAction;
    std::shared_ptr<Action> m_resetLoudnessAction;
    std::shared_ptr<Action> m_startResetPulseAction;
    std::shared_ptr<Action> m_startResetEnvelAction;
    std::shared_ptr<Action> m_pauseAction;
    // Tenths of a display unit.
    int m_displayMin10 = 0;
    int m_displayMax10 = 0;
    // A group without a standard has no display limits, and so no numeric texts.
    bool m_displayLimitsKnown = false;
    // Whole display units.
    int m_numericOffset = 0;
};
