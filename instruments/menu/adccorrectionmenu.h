#pragma once

#include "datamodel/numericattribute.h"
#include "hardware/board/board.h"
#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <array>

// "ADC Correction": the gain trims, in dB, of the first two analog inputs of one board.
// A change reaches the board and the FPGA's correction table in the frame that makes
// it; Save and Back store the corrections in the board's EEPROM, Cancel puts back what
// the EEPROM holds. "Auto-Calibrate" measures a +23 dBu sine on both inputs through the
// audio serial port. Opening the page routes the board's analog inputs to that port,
// and nothing routes them back. The board is not owned and outlives the page. GUI
// thread only.
class AdcCorrectionMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(AdcCorrectionMenu)

public:
    static constexpr int ShownChannelCount = 2;

    explicit AdcCorrectionMenu(Board* board);
    ~AdcCorrectionMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    // Besides the main buttons, writes the shown fields to the board and the table.
    void updateMainButtons() override;
    bool onSave() override;
    bool onBack() override;
    bool onCancel() override;

    // Takes one second of both inputs; a channel whose level lies 10 dB or more from the
    // expected one, or that received nothing, keeps its correction. Stores the result in
    // the EEPROM and rebuilds the page.
    void onCalibrate();

    // The field of a channel from 0, owned by the page; null beyond the board's eight.
    NumericAttribute<float>* getCorrectionAttribute(int channel);

private:
    // Only the fields that the last build loaded from the board: the others would
    // overwrite corrections the page never read.
    void applyFields();
    void writeCorrectionTable();
    void storeInEeprom();
    void initField(int channel);

    Board* board;
    std::array<NumericAttribute<float>, Board::AdcCorrectionCount> corrections;
    int loadedChannels = 0;
};
