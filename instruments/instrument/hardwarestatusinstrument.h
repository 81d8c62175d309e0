#pragma once

#include "instrument/instrument.h"
#include "menubase/event.h"

#include <QString>

#include <memory>
#include <vector>

class Action;
class InstrumentView;
class NonAudioGroup;

// The hardware status display of the non-audio group: the measured sample rate and the
// receiver state, frequency and phase of every digital input, which its view reads from
// the FPGA in every frame. The model only chooses what is shown: the digital inputs, or
// on the SDI variant one of the four pairs of SDI audio groups, eight channels each. The
// choice is not saved; every new instrument shows the digital inputs. GUI thread only.
class HardwareStatusInstrument : public Instrument
{
    QUILLON_COMMAND_EVENTS(HardwareStatusInstrument)

public:
    explicit HardwareStatusInstrument(NonAudioGroup* group = nullptr);
    ~HardwareStatusInstrument() override;

    // Whether the non-audio group offers the instrument: always.
    static bool isAllowed(NonAudioGroup* group);

    QString getLabel() override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // A new HardwareStatusView, owned by the caller.
    InstrumentView* createView(int x, int y, int width, int height) override;
    // A new HardwareStatusMenu, owned by the caller.
    MenuScreen* createMenu() override;
    QString className() override;
    // "Digital", and on the SDI variant the four SDI group pairs.
    std::vector<std::shared_ptr<Action>> getCurrentControlbarActions() override;
    std::vector<std::shared_ptr<Action>> getAllActions() override;
    void initActionCallbacks() override;

    // The first SDI channel shown: 8 per group pair.
    int getSdiChannelIndex() const { return m_sdiChannelIndex; }
    // True while SDI channels are shown, false while the digital inputs are.
    bool isSdiSelected() const { return m_sdiSelected; }

    void onDigital();
    // Shows SDI group pair n (0 to 3) from channel 8 n.
    void onSdiGroup(int pair);
    void onSdiGroup12();
    void onSdiGroup34();
    void onSdiGroup56();
    void onSdiGroup78();

private:
    // The actions offered on this device.
    int offeredActionCount() const;

    int m_sdiChannelIndex = 0;
    bool m_sdiSelected = false;
    // "Digital", then the four SDI group pairs; destroyed from the last to the first.
    std::shared_ptr<Action> m_actions[5];
};
