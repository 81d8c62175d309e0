#pragma once

#include "datamodel/enumattribute.h"
#include "instrument/iaesebustatusinstrument.h"
#include "instrument/instrument.h"
#include "menubase/event.h"
#include "utility/enumitem.h"

#include <memory>
#include <vector>

class Action;
class AudioGroup;
class LoudnessType;
class PpmDsp;

enum AesEbuStatusMode : int {
    AesEbuStatusModeStatus = 0,
    AesEbuStatusModeBinary = 1,
    AesEbuStatusModeCommon = 2,
    AesEbuStatusModeAudio = 3,
};

// Empty until initAesEbuStatusDefines fills it once at start-up; read-only afterwards.
extern EnumItemList<AesEbuStatusMode> g_aesEbuStatusModes;

// Fills the table when it is still empty.
void initAesEbuStatusDefines();

// The AES/EBU status of a digital group's inputs: which page the view shows (decoded
// channel status, its bytes, parity and validity of all channels, or the audio bits),
// the channel the first two pages show and the audio page's word set. Only the mode is
// saved. The audio bit words come from the level program attached by the DSP set-up;
// the view reads everything else from the FPGA. The group and the program are not
// owned. GUI thread only.
class AesEbuStatusInstrument : public Instrument, public IAesEbuStatusInstrument
{
    QUILLON_COMMAND_EVENTS(AesEbuStatusInstrument)

public:
    // Sub-modes of the audio page: the Data words or the Active words.
    static constexpr int AudioModeData = 0;
    static constexpr int AudioModeActive = 1;

    explicit AesEbuStatusInstrument(AudioGroup* group);
    ~AesEbuStatusInstrument() override;

    // Groups whose input domain is digital; the standard is not consulted.
    static bool isAllowed(AudioGroup* group, LoudnessType* standard);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new AesEbuStatusView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // Has the DSP controller attach its level program.
    void setupDsp() override;
    // A new AesEbuStatusMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;
    // Forgets the level program until the next set-up attaches one.
    void startDspConfig() override;
    // The buttons of the current mode; none for a mode outside the four.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    // ChannelStatus, ChannelBinary, Common, Audio, Active, Data, NextChannel, PrevChannel.
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;

    void setPpmDsp(PpmDsp* program) override { m_ppmDsp = program; }
    PpmDsp* getPpmDsp() const { return m_ppmDsp; }
    // Word n (0 to 31) of the level program's moving-bits block; 0 without a program.
    int getPpmMovingBits(int n);

    AesEbuStatusMode getMode() const { return m_mode.getValue(); }
    EnumAttribute<AesEbuStatusMode>* getModeAttribute() { return &m_mode; }
    int getAudioMode() const { return m_audioMode; }
    // The selected channel, brought back to channel 0 when the group has fewer channels.
    int getChannel();

    void onChannelStatus();
    void onChannelBinary();
    void onCommon();
    void onAudio();
    void onActive();
    void onData();
    void onNextChannel();
    void onPrevChannel();

private:
    void setMode(AesEbuStatusMode mode);
    int channelCount() const;
    void holdChannelInGroup();
    void rebuildControlbar();

    AudioGroup* m_group;
    // In the order of getAllActions; destroyed from the last to the first.
    std::shared_ptr<Action> m_actions[8];
    EnumAttribute<AesEbuStatusMode> m_mode;
    int m_audioMode = AudioModeData;
    int m_channel = 0;
    PpmDsp* m_ppmDsp = nullptr;
};
