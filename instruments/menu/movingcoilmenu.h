#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class MovingCoilInstrument;

// The moving-coil meter's settings page: mode, scale and arrangement; headroom, type,
// lead and integration time; S-mode, peak indicator and numeric; the British peak
// threshold and the loudness type where they apply; the keys. Every build validates the
// meter first, so opening the page can change the preset, and offers only the values
// the meter's rules allow. Rows edit the meter at once. The meter is not owned. GUI
// thread only.
class MovingCoilMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(MovingCoilMenu)

public:
    explicit MovingCoilMenu(MovingCoilInstrument* instrument);
    ~MovingCoilMenu() override;

    void show() override;
    QString getTitle() override;
    // "MovingCoilMenu".
    QString getHelpName() override;
    // Commits through onSave and answers true.
    bool isPageValid() override;
    bool onBack() override;
    // Nothing to commit: every row is live. True.
    bool onSave() override;

private:
    static constexpr float ThresholdStep = 0.25f;

    static constexpr int CellsPerRow = 3;

    void addModePart();
    void addSettingsPart();
    void addIndicatorPart();
    void addThresholdPart();
    void addLoudnessTypePart();
    void addIntegrationFieldRow();
    // Narrows the threshold to the scale's range and unit and clamps its value into it.
    void applyThresholdRange();

    // Starts a part: its first cell begins a new row.
    void startPart();
    // Counts a cell of the current part; a fourth starts the next row.
    void nextCell();
    // Empty cells until the part fills whole rows.
    void closePart();

    MovingCoilInstrument* coil;
    int partCells = 0;
};
