#pragma once

#include "instrument/loudnessinstrument.h"

#include <memory>
#include <utility>
#include <vector>

class Action;
class LoudnessType;
class Scale;

// The listening level of the meter's monitoring output on the SDI variant: a level in
// dB SPL with mute and dim switches, turned into the two gains of the PPM program's
// monitoring downmix. Level and switches live in memory only; its only actions are
// Mute and Dim, which the view binds. GUI thread only.
class MonitoringInstrument : public LoudnessInstrument
{
    QUILLON_COMMAND_EVENTS(MonitoringInstrument)

public:
    explicit MonitoringInstrument(AudioGroup* group);
    ~MonitoringInstrument() override;

    // Only on the SDI variant, whatever the group and the standard.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString className() override;
    QString getLabel() override;
    void initActionCallbacks() override {}
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    // Prepares the downmix for the current state without writing it.
    void setupDsp() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    MenuScreen* createMenu() override;
    // One bar labelled "Mute" on the "Monitoring" scale.
    void initBarInstrumentDimension(int x, int y, int width, int height) override;

    // Stores the level, capped at the maximum setting unless that is off, and
    // prepares the downmix gains; write sends them to the DSP at once.
    void setLevel(float level, bool write);
    float getLevel() const { return m_level; }
    // Mute wins: it clears dim. Then the gains are recomputed and written.
    void updateLevelForDimMute();
    // The two downmix gains in dB for the current state; -999 both while muted.
    std::pair<float, float> getDownmixGains() const;

    void setDim(bool value) { m_dim = value; }
    bool isDim() const { return m_dim; }
    void setMute(bool value) { m_mute = value; }
    bool isMute() const { return m_mute; }
    std::shared_ptr<Action> getDimAction() const { return m_dimAction; }
    std::shared_ptr<Action> getMuteAction() const { return m_muteAction; }
    Scale* getScale() const { return m_scale; }
    // The bar's second numeric label, always empty.
    const char* getMonitoringText() const { return ""; }

private:
    bool m_dim = false;
    bool m_mute = false;
    float m_level = 0.0f;
    Scale* m_scale = nullptr;
    std::shared_ptr<Action> m_muteAction;
    std::shared_ptr<Action> m_dimAction;
};
