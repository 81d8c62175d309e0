#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

#include <vector>

class InstrumentColorAttribute;
class LraInstrument;

// The loudness range display's settings page: scale range, mode and bar style (solid or
// segment), the colour assignment with the colours it uses, the low range and comfort
// zone, and the keys. Rows edit at once; the save and back structure commits nothing.
// The instrument is not owned. GUI thread only.
class LraMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(LraMenu)

public:
    explicit LraMenu(LraInstrument* instrument);
    ~LraMenu() override;

    void show() override;
    QString getTitle() override;
    // "LraMenu".
    QString getHelpName() override;
    // Commits through onSave and answers true.
    bool isPageValid() override;
    bool onBack() override;
    // Nothing to commit: every row is live. True.
    bool onSave() override;

private:
    static constexpr float RangeStep = 0.5f;

    void addRangeRows();
    // The colours the assignment draws with: the blend colour alone, or the three ranges'.
    std::vector<InstrumentColorAttribute*> assignedColors() const;

    LraInstrument* lra;
};
