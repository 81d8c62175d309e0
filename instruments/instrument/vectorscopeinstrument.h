#pragma once

#include "config/channelmode/channelcombination.h"
#include "datamodel/enumattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "instrument/instrument.h"
#include "instrument/vectorscopedefines.h"
#include "menubase/event.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class Action;
class LoudnessType;
class VscDsp;

// The scope's role in a vectorscope program that serves two scopes.
enum DualVectorscopeMode : int {
    DualVectorscopeModeFirst = 0,
    DualVectorscopeModeSecond = 1,
    DualVectorscopeModeNone = 2,
};

// The vectorscope (goniometer) of an audio group: one channel pair of the group as an
// x/y trace, or on surround groups two pairs at once, over an L/R or M/S grid. The
// model holds the saved settings and the control-bar operations and links to the
// vectorscope program whose points the view plots; mode and input changes reach the
// program at once. The program is owned by the DSP controller. GUI thread only.
class VectorscopeInstrument : public Instrument
{
    QUILLON_COMMAND_EVENTS(VectorscopeInstrument)

public:
    enum InputSelectState {
        OwnActions = 0,
        InputList = 1,
    };

    explicit VectorscopeInstrument(AudioGroup* group);
    ~VectorscopeInstrument() override;

    static bool isAllowed(AudioGroup* group, LoudnessType* standard);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    // The controller attaches the program, which gives this scope its role; without a
    // free core there is none. "InputSelect" is dimmed in 4-channel mode.
    void setupDsp() override;
    // A new settings page, which the caller owns.
    MenuScreen* createMenu() override;
    QString className() override;
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;

    bool is4ChannelAllowed() const;
    QList<ChannelCombination> getInputChannelCombinations() const { return m_combinations; }
    // The combination at "InputIndex", or one without channels and label outside the list.
    ChannelCombination getInputChannelCombination() const;
    // The selected pair's channels, else the channel mode's "L" and "R".
    int getLChannelIndex() const;
    int getRChannelIndex() const;
    int getLSChannelIndex() const;
    int getRSChannelIndex() const;
    QString getLChannelLabel() const;
    QString getRChannelLabel() const;
    QString getLSChannelLabel() const;
    QString getRSChannelLabel() const;
    int getInputSelectState() const { return m_inputSelectState; }

    int getSelectedInputIndex() const { return m_selectedInputIndex.getValue(); }
    void setSelectedInputIndex(int index) { m_selectedInputIndex.setValue(index); }
    VectorscopeGridType getGridType() const { return m_gridType.getValue(); }
    void setGridType(VectorscopeGridType type) { m_gridType.setValue(type); }
    VectorscopeChannelMode getChannelMode() const { return m_channelMode.getValue(); }
    void setChannelMode(VectorscopeChannelMode mode) { m_channelMode.setValue(mode); }
    VectorscopeAgc getAgc() const { return m_agc.getValue(); }
    VectorscopeGridLine getGridLine() const { return m_gridLine.getValue(); }
    int getGridColorIndex() const { return m_gridColorIndex.getValue(); }
    int getWaveformColorIndex() const { return m_waveformColorIndex.getValue(); }

    InstrumentColorAttribute* getWaveformColorIndexAttribute() { return &m_waveformColorIndex; }
    InstrumentColorAttribute* getGridColorIndexAttribute() { return &m_gridColorIndex; }
    EnumAttribute<VectorscopeGridLine>* getGridLineAttribute() { return &m_gridLine; }
    EnumAttribute<VectorscopeGridType>* getGridTypeAttribute() { return &m_gridType; }
    EnumAttribute<VectorscopeAgc>* getAgcAttribute() { return &m_agc; }
    EnumAttribute<VectorscopeChannelMode>* getChannelModeAttribute() { return &m_channelMode; }
    NumericAttribute<int>* getSelectedInputIndexAttribute() { return &m_selectedInputIndex; }

    // Links to the program, which it sets while attaching this scope.
    VscDsp* getVscDsp() const { return m_vscDsp; }
    void setVscDsp(VscDsp* dsp) { m_vscDsp = dsp; }
    bool isSecondVectorscope() const { return m_secondVectorscope; }
    void setIsSecondVectorscope(bool second) { m_secondVectorscope = second; }
    DualVectorscopeMode getDualVectorscopeMode() const { return m_dualVectorscopeMode; }
    void setDualVectorscopeMode(DualVectorscopeMode mode) { m_dualVectorscopeMode = mode; }

    // Control-bar handlers.
    void onInputSelect();
    void onClose();
    void onInputChannelCombination(int position);
    void onMode();
    void onGridType();

private:
    std::shared_ptr<Action> makeAction(const QString& name, const char* label);
    void initSettings();
    void initActions();
    void labelChoices();
    std::vector<std::shared_ptr<Action>> inputListActions();
    // The selected pair's channel at position, else the channel mode's labelled one.
    int pairChannelIndex(int position, const char* label) const;
    int modeChannelIndex(const char* label) const;
    // The program's configuration write; nothing while no program is attached.
    void writeConfiguration();
    static void refreshControlbar();
    static void returnToFirstPage();

    InstrumentColorAttribute m_waveformColorIndex;
    InstrumentColorAttribute m_gridColorIndex;
    EnumAttribute<VectorscopeGridLine> m_gridLine;
    EnumAttribute<VectorscopeGridType> m_gridType;
    EnumAttribute<VectorscopeAgc> m_agc;
    EnumAttribute<VectorscopeChannelMode> m_channelMode;
    NumericAttribute<int> m_selectedInputIndex;

    std::shared_ptr<Action> m_inputSelectAction;
    std::shared_ptr<Action> m_modeAction;
    std::shared_ptr<Action> m_gridAction;
    std::shared_ptr<Action> m_closeAction;

    // Not owned: the controller owns the program.
    VscDsp* m_vscDsp = nullptr;
    int m_inputSelectState = OwnActions;
    AudioGroup* m_group;
    QList<ChannelCombination> m_combinations;
    bool m_secondVectorscope = false;
    DualVectorscopeMode m_dualVectorscopeMode = DualVectorscopeModeNone;
};
