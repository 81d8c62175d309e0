#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class MulticorrelatorInstrument;

// The correlator's settings page: the bar orientation on a stereo group, the Normal or
// LFE mode where the group's channel mode correlates the LFE, and the keys. Rows edit at
// once. The instrument is not owned. GUI thread only.
class MulticorrelatorMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(MulticorrelatorMenu)

public:
    explicit MulticorrelatorMenu(MulticorrelatorInstrument* instrument);
    ~MulticorrelatorMenu() override;

    void show() override;
    QString getTitle() override;
    // "CorrelatorMenu" on a stereo group, "MulticorrelatorMenu" otherwise.
    QString getHelpName() override;

private:
    // A group without a channel mode is neither stereo nor allows the LFE mode.
    bool isStereoGroup() const;
    bool isLfeAllowed() const;

    MulticorrelatorInstrument* correlator;
};
