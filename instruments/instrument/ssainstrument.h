#pragma once

#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "instrument/issainstrument.h"
#include "instrument/ssamcinstrument.h"
#include "menubase/event.h"

#include <memory>
#include <vector>

class Action;
class LoudnessType;

// The surround sound analyser of an audio group: the switches of its level polygon,
// phantom sources, dominance point, correlators and LFE phase warning, the four
// control-bar actions that flip them, and typed readers of the result words its view
// draws. Every reader gives 0 while its program is not attached. GUI thread only.
class SsaInstrument : public SsaMcInstrument, public ISsaInstrument
{
    QUILLON_COMMAND_EVENTS(SsaInstrument)

public:
    // A group without a loudness standard keeps the "Detector" default.
    explicit SsaInstrument(AudioGroup* group);
    ~SsaInstrument() override;

    // Stereo, 3.1, 5.0, 5.1, 7.1 and 7.1 DD groups; the standard is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    // Never rotated, whatever rotation was set.
    InstrumentRotation getInstrumentRotation() override;
    // A new SsaView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Attaches the programs, then shows the switches as the actions' selected state.
    void setupDsp() override;
    // A new settings page, which the caller owns.
    MenuScreen* createMenu() override;
    QString className() override;
    // The four actions, labelled for their switches first.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;

    // Classic: the analyser's level word; Loudness: the loudness program's level word.
    int getSsaNum(int index) override;
    // The correlator program's correlation word, on every group, stereo included.
    int getSsaCorrDat(int index) override;
    virtual int getLfeCorrDat(int index);
    virtual int getLfeFlagDat(int index);

    SsaScale getScale() override { return m_scale.getValue(); }
    bool isPsiEnabled() const { return m_psiEnabled.isValue(); }
    bool isDmiEnabled() const { return m_dmiEnabled.isValue(); }
    bool isCorrelatorEnabled() const { return m_correlatorEnabled.isValue(); }
    bool isLfePhaseEnabled() const { return m_lfePhaseEnabled.isValue(); }
    void setPsiEnabled(bool value) { m_psiEnabled.setValue(value); }
    void setDmiEnabled(bool value) { m_dmiEnabled.setValue(value); }
    void setCorrelatorEnabled(bool value) { m_correlatorEnabled.setValue(value); }
    void setLfePhaseEnabled(bool value) { m_lfePhaseEnabled.setValue(value); }
    BoolAttribute* getPsiEnabledAttribute() { return &m_psiEnabled; }
    BoolAttribute* getDmiEnabledAttribute() { return &m_dmiEnabled; }
    BoolAttribute* getCorrelatorEnabledAttribute() { return &m_correlatorEnabled; }
    BoolAttribute* getLfePhaseEnabledAttribute() { return &m_lfePhaseEnabled; }
    EnumAttribute<SsaScale>* getScaleAttribute() { return &m_scale; }

    // Each flips its switch and rebuilds the control bar; the selected states stay.
    void onPsi();
    void onDmi();
    void onCorrelator();
    void onLfePhase();

private:
    void toggle(BoolAttribute& attribute);

    // Registered after the scale, in this order.
    BoolAttribute m_psiEnabled;
    BoolAttribute m_dmiEnabled;
    BoolAttribute m_correlatorEnabled;
    BoolAttribute m_lfePhaseEnabled;
    std::shared_ptr<Action> m_psiAction;
    std::shared_ptr<Action> m_dmiAction;
    std::shared_ptr<Action> m_correlatorAction;
    std::shared_ptr<Action> m_lfeAction;
    EnumAttribute<SsaScale> m_scale;
};
