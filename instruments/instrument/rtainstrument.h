#pragma once

#include "config/channelmode/channelcombination.h"
#include "datamodel/boolattribute.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/instrument.h"
#include "instrument/programmeterdefines.h"
#include "instrument/rtadefines.h"
#include "menubase/event.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class Action;
class DspOutputData;
class RtaDsp;
class RtaView;

// The real-time analyser of an audio group: a spectrum of one channel combination of
// the group in 1/3-, 1/6- or 1/12-octave bands, over the normal range or two octaves
// lower. The model holds the saved settings and the control-bar operations and links
// to the one or two analyser programs that compute the bands; control-bar changes
// reach the programs at once. Programs and output data are owned by the DSP
// controller. GUI thread only.
class RtaInstrument : public Instrument
{
    QUILLON_COMMAND_EVENTS(RtaInstrument)

public:
    enum ControlbarMode {
        MainMode = 0,
        InputListMode = 1,
        BallisticsMode = 2,
    };
    static constexpr int MaxPrograms = 2;
    // dB per press of REF + and REF -, and the range they move in.
    static constexpr float RefStepDb = 3.0f;
    static constexpr float RefMinDb = -18.0f;
    static constexpr float RefMaxDb = 21.0f;

    explicit RtaInstrument(AudioGroup* group);
    ~RtaInstrument() override;

    QString getLabel() override;
    // Never smaller than the view draws at with the current filter and bar layout.
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new view, which the instrument hands out until the view goes.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Two programs for 1/12 octave, one otherwise; the controller creates and attaches
    // them. The slots are emptied first, so that a set-up without a free core leaves
    // no pointer to a deleted program.
    void setupDsp() override;
    // A new settings page, which the caller owns.
    MenuScreen* createMenu() override;
    QString className() override;
    void startDspConfig() override;
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;

    // Slot 0 or 1; other indices are ignored.
    void setRtaDsp(RtaDsp* dsp, int index);
    // Null for an empty slot or another index.
    RtaDsp* getRtaDsp(int index) const;
    int getDspCount() const { return m_dspCount; }
    void addDspOutputData(DspOutputData* data);
    const std::vector<DspOutputData*>& getDspOutputData() const { return m_dspOutputData; }
    void clearDspOutputData() { m_dspOutputData.clear(); }

    // "Rta3dB", "Rta6dB", or "Rta9dB" for any other resolution.
    QString getResolutionName() const;
    static QString resolutionName(RtaResolution resolution);
    QList<ChannelCombination> getInputChannelCombinations() const { return m_combinations; }
    // The combination at "InputIndex", or one without channels and label when the index
    // is outside the list.
    ChannelCombination getChannelCombination() const;
    // Whether the selection is the single LFE channel.
    bool hasLF() const;
    bool isDisplayHold() const;
    std::shared_ptr<Action> getPeakholdResetAction() const { return m_peakholdResetAction; }
    int getControlbarMode() const { return m_controlbarMode; }
    // The last view made by createView, until that view has gone.
    RtaView* getRtaView() const { return m_view; }
    // Called by a view that goes, so that the instrument no longer hands it out.
    void forgetRtaView(RtaView* view);
    // Refreshes the ballistics selection and the dimming, then the control bar.
    void updateControlbar();

    RtaRange getRange() const { return m_range.getValue(); }
    RtaFilter getFilter() const { return m_filter.getValue(); }
    bool isHighpassFilter() const { return m_highpassFilter.isValue(); }
    int getBarNormalColorIndex() const { return m_barNormalColorIndex.getValue(); }
    int getBarOverColorIndex() const { return m_barOverColorIndex.getValue(); }
    int getBarBackgroundColorIndex() const { return m_barBackgroundColorIndex.getValue(); }
    RtaBarOrganization getBarOrganization() const { return m_barOrganization.getValue(); }
    RtaResolution getResolution() const { return m_resolution.getValue(); }
    RtaBallistics getBallistics() const { return m_ballistics.getValue(); }
    RtaWeightingFilter getWeightingFilter() const { return m_weightingFilter.getValue(); }
    PeakholdFallbackTime getPeakholdFallbackTime() const { return m_peakholdFallbackTime.getValue(); }
    RtaPeakholdMode getPeakholdMode() const { return m_peakholdMode.getValue(); }
    int getSelectedInputIndex() const { return m_selectedInputIndex.getValue(); }
    // dB.
    float getRefOffset() const { return m_refOffset.getValue(); }

    void setRange(RtaRange value) { m_range.setValue(value); }
    void setResolution(RtaResolution value) { m_resolution.setValue(value); }
    void setBallistics(RtaBallistics value) { m_ballistics.setValue(value); }
    void setSelectedInputIndex(int value) { m_selectedInputIndex.setValue(value); }
    void setRefOffset(float db) { m_refOffset.setValue(db); }

    EnumAttribute<RtaRange>* getRangeAttribute() { return &m_range; }
    EnumAttribute<RtaFilter>* getFilterAttribute() { return &m_filter; }
    BoolAttribute* getHighpassFilterAttribute() { return &m_highpassFilter; }
    InstrumentColorAttribute* getBarNormalColorIndexAttribute() { return &m_barNormalColorIndex; }
    InstrumentColorAttribute* getBarOverColorIndexAttribute() { return &m_barOverColorIndex; }
    InstrumentColorAttribute* getBarBackgroundColorIndexAttribute() { return &m_barBackgroundColorIndex; }
    EnumAttribute<RtaBarOrganization>* getBarOrganizationAttribute() { return &m_barOrganization; }
    EnumAttribute<RtaResolution>* getResolutionAttribute() { return &m_resolution; }
    EnumAttribute<RtaBallistics>* getBallisticsAttribute() { return &m_ballistics; }
    EnumAttribute<RtaWeightingFilter>* getWeightingFilterAttribute() { return &m_weightingFilter; }
    EnumAttribute<PeakholdFallbackTime>* getPeakholdFallbackTimeAttribute() { return &m_peakholdFallbackTime; }
    EnumAttribute<RtaPeakholdMode>* getPeakholdModeAttribute() { return &m_peakholdMode; }
    NumericAttribute<int>* getSelectedInputIndexAttribute() { return &m_selectedInputIndex; }
    NumericAttribute<float>* getRefOffsetAttribute() { return &m_refOffset; }

    // Control-bar handlers; those that change the display do nothing under display hold.
    void onInputSelect();
    void onClose();
    void onDisplayHold();
    void onResolution();
    void onRange();
    void onBallistics();
    void onBallistics(RtaBallistics ballistics);
    void onBallisticsImpulse() { onBallistics(RtaBallisticsImpulse); }
    void onBallisticsFast() { onBallistics(RtaBallisticsFast); }
    void onBallisticsSlow() { onBallistics(RtaBallisticsSlow); }
    void onBallisticsPeak() { onBallistics(RtaBallisticsPeak); }
    void onRefPlus();
    void onRefMinus();
    void onInputChannelCombination(int position);

private:
    std::shared_ptr<Action> makeAction(const QString& name, const char* label);
    void initSettings();
    void initActions();
    std::vector<std::shared_ptr<Action>> inputListActions();
    void labelChoices();
    // Runs the configuration of the first count programs again; empty slots are skipped.
    void writeConfiguration();
    // A full press of "PeakholdReset": its callbacks run from the event queue.
    void resetPeakholds();
    // Moves the offset by the step within the range, then resets and writes.
    void stepRefOffset(float stepDb);
    static void returnToFirstPage();

    EnumAttribute<RtaRange> m_range;
    EnumAttribute<RtaFilter> m_filter;
    BoolAttribute m_highpassFilter;
    InstrumentColorAttribute m_barNormalColorIndex;
    InstrumentColorAttribute m_barOverColorIndex;
    InstrumentColorAttribute m_barBackgroundColorIndex;
    EnumAttribute<RtaBarOrganization> m_barOrganization;
    EnumAttribute<RtaResolution> m_resolution;
    EnumAttribute<RtaBallistics> m_ballistics;
    EnumAttribute<RtaWeightingFilter> m_weightingFilter;
    EnumAttribute<PeakholdFallbackTime> m_peakholdFallbackTime;
    EnumAttribute<RtaPeakholdMode> m_peakholdMode;
    NumericAttribute<int> m_selectedInputIndex;
    NumericAttribute<float> m_refOffset;

    std::shared_ptr<Action> m_inputSelectAction;
    std::shared_ptr<Action> m_closeAction;
    std::shared_ptr<Action> m_displayHoldAction;
    std::shared_ptr<Action> m_resolutionAction;
    std::shared_ptr<Action> m_rangeAction;
    std::shared_ptr<Action> m_ballisticsAction;
    std::shared_ptr<Action> m_ballisticsImpulseAction;
    std::shared_ptr<Action> m_ballisticsFastAction;
    std::shared_ptr<Action> m_ballisticsSlowAction;
    std::shared_ptr<Action> m_ballisticsPeakAction;
    std::shared_ptr<Action> m_peakholdResetAction;
    std::shared_ptr<Action> m_refPlusAction;
    std::shared_ptr<Action> m_refMinusAction;

    // Not owned: the screen deletes its views.
    RtaView* m_view = nullptr;
    // Not owned: the controller owns the programs and the output data.
    RtaDsp* m_rtaDsp[MaxPrograms] = {};
    int m_dspCount = 1;
    int m_controlbarMode = MainMode;
    QList<ChannelCombination> m_combinations;
    AudioGroup* m_group;
    std::vector<DspOutputData*> m_dspOutputData;
};
