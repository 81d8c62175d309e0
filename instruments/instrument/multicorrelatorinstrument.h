#pragma once

#include "instrument/ssamcinstrument.h"
#include "menubase/event.h"
#include "utility/enumitem.h"

#include <memory>
#include <vector>

class Action;
class ChannelMode;
class LoudnessType;

enum MulticorrelatorMode : int {
    MulticorrelatorModeNormal = 0,
    MulticorrelatorModeLfe = 1,
};

// Empty until initMulticorrelatorDefines fills it once at start-up; read-only afterwards.
extern EnumItemList<MulticorrelatorMode> g_multicorrelatorModes;

// Fills the table when it is still empty.
void initMulticorrelatorDefines();

// The correlator of an audio group: on a stereo group one left/right correlation with
// a memory of its lowest value, on a multichannel group the loudspeaker-pair
// correlations with an LFE mode where the channel mode has one. A group without a
// channel mode counts as a multichannel group without LFE mode. GUI thread only.
class MulticorrelatorInstrument : public SsaMcInstrument
{
    QUILLON_COMMAND_EVENTS(MulticorrelatorInstrument)

public:
    // The lowest correlation word, the memory's cleared value.
    static constexpr int ClearedMemory = 0x7FFFFF;

    explicit MulticorrelatorInstrument(AudioGroup* group);
    ~MulticorrelatorInstrument() override;

    // Stereo groups only; the standard is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* type);
    // Whether the first word is the lower correlation (24-bit signed words).
    static bool isLowerCorrelation(int word, int than);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    QString getIconFilename() override;
    // The bar's rotation on a stereo group, none otherwise.
    InstrumentRotation getInstrumentRotation() override;
    InstrumentView* createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    // A new MulticorrelatorMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;
    QString getHelpName() override;
    // Relabels NormalLfe for the current mode first.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;
    // On the stereo value (index 0) the memory follows the lowest word and is shown
    // while Memory is held.
    int getSsaCorrDat(int index) override;

    int getLfeCorrDat(int index);
    int getLfeFlagDat(int index);
    int getMemory() const { return m_memory; }
    bool isMemoryHeld() const { return m_memoryHeld; }

    void onMemoryPressed();
    void onMemoryReleased();
    void onResetMemory();
    // Any mode but Normal switches back to Normal.
    void onMode();

    MulticorrelatorMode getMode() const { return m_mode.getValue(); }
    void setMode(MulticorrelatorMode value) { m_mode.setValue(value); }
    EnumAttribute<MulticorrelatorMode>* getModeAttribute() { return &m_mode; }

    std::shared_ptr<Action> getMemoryAction() const { return m_memoryAction; }
    std::shared_ptr<Action> getResetMemoryAction() const { return m_resetMemoryAction; }
    std::shared_ptr<Action> getNormalLfeAction() const { return m_normalLfeAction; }

private:
    bool isStereoGroup() const;
    bool isLfeAllowed() const;

    AudioGroup* m_group;
    std::shared_ptr<Action> m_memoryAction;
    std::shared_ptr<Action> m_resetMemoryAction;
    std::shared_ptr<Action> m_normalLfeAction;
    bool m_memoryHeld = false;
    int m_memory = ClearedMemory;
    EnumAttribute<MulticorrelatorMode> m_mode;
};
