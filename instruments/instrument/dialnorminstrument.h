#pragma once

#include "datamodel/enumattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/idialnorminstrument.h"
#include "instrument/instrument.h"
#include "menubase/event.h"
#include "utility/enumitem.h"
#include "utility/stopwatch.h"

#include <memory>
#include <vector>

class LoudnessType;

enum DialnormMode : int {
    DialnormModeAuto = 0,
    DialnormModeManual = 1,
};

// Empty until initDialnormDefines fills it once at start-up; read-only afterwards.
extern EnumItemList<DialnormMode> g_dialnormModes;

// Fills the table when it is still empty.
void initDialnormDefines();

// The timed Leq measurement of chosen channels of a surround group, from which the view
// derives the dialnorm value. The loudness program integrates; the instrument starts,
// stops and resets it by control words and ends it after the measuring time (auto) or
// at 2:59:59 (manual). GUI thread only.
class DialnormInstrument : public Instrument, public IDialnormInstrument
{
    QUILLON_COMMAND_EVENTS(DialnormInstrument)

public:
    // Leq control words: bit 0 always, bit 1 while integrating, bit 8 resets once.
    static constexpr int LeqStart = 0x003;
    static constexpr int LeqStop = 0x001;
    static constexpr int LeqResetStopped = 0x101;
    static constexpr int LeqResetRunning = 0x103;
    // 2:59:59, the end of a manual measurement.
    static constexpr int ManualEndSeconds = 10799;

    // The stopwatch reads the clock; null takes the system clock.
    explicit DialnormInstrument(AudioGroup* group, MicrosecondClock clock = nullptr);
    ~DialnormInstrument() override;

    // Surround groups with a digital input; the standard is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Has the loudness program add the Leq group, then the measurement is Ready at 0.
    void setupDsp() override;
    MenuScreen* createMenu() override;
    // Stops a running measurement once its time has ended.
    void update() override;
    QString className() override;
    void startDspConfig() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;
    // Always full scale.
    void calculateBalNumRef(int& value) override;
    // Start dimmed while running or ended, Stop while stopped.
    void updateButtons() override;

    IntListAttribute* getSelectedChannelsAttribute() override { return &m_selectedChannels; }
    void setDialnormOutputData(SplOutputData* data) override { m_outputData = data; }
    void setSplDsp(SplDsp* dsp) override { m_splDsp = dsp; }
    void setDialnormGroupIndex(int index) override { m_groupIndex = index; }

    // Sent only while a loudness program is attached.
    void writeLeqControl(int word);
    void onStart();
    void onStop();
    void onReset();

    bool isRunning() const { return m_stopWatch.isRunning(); }
    int getElapsedTime() const { return m_stopWatch.getSeconds(); }
    // Hour x 3600 + Minute x 60 + Second, computed in 64 bits for hand-edited values.
    qint64 getDialnormAutoSeconds() const;
    // Auto: the measuring time has passed (a negative time counts as passed);
    // manual: 2:59:59 has.
    bool isTimeEnd() const;
    // The output's numeric word; 0 without output data.
    int getSplLeq();
    int getSplDialnorm();
    QString getModeLabel() const;
    // The selected channels' user labels joined by "+".
    QString getSelectedChannelsLabel();

    int getHour() const { return m_hour.getValue(); }
    int getMinute() const { return m_minute.getValue(); }
    int getSecond() const { return m_second.getValue(); }
    DialnormMode getMode() const { return m_mode.getValue(); }
    NumericAttribute<int>* getHourAttribute() { return &m_hour; }
    NumericAttribute<int>* getMinuteAttribute() { return &m_minute; }
    NumericAttribute<int>* getSecondAttribute() { return &m_second; }
    EnumAttribute<DialnormMode>* getModeAttribute() { return &m_mode; }

    std::shared_ptr<Action> getStartAction() const { return m_startAction; }
    std::shared_ptr<Action> getStopAction() const { return m_stopAction; }
    std::shared_ptr<Action> getResetAction() const { return m_resetAction; }

private:
    void rebuildControlbar();

    AudioGroup* m_group;
    SplOutputData* m_outputData = nullptr;
    int m_groupIndex = 0;
    SplDsp* m_splDsp = nullptr;
    NumericAttribute<int> m_hour;
    NumericAttribute<int> m_minute;
    NumericAttribute<int> m_second;
    IntListAttribute m_selectedChannels;
    EnumAttribute<DialnormMode> m_mode;
    StopWatch m_stopWatch;
    std::shared_ptr<Action> m_startAction;
    std::shared_ptr<Action> m_stopAction;
    std::shared_ptr<Action> m_resetAction;
};
