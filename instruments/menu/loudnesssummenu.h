#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class LoudnessSumInstrument;

// The loudness sum's settings page: orientation and numeric, colours, active bars and
// peak hold of its bars, the tolerance levels of its group's loudness standard, which
// every instrument of the group shares, and the keys. A group whose standard does not
// measure programme loudness shows no tolerance levels. Rows edit at once. The
// instrument is not owned. GUI thread only.
class LoudnessSumMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(LoudnessSumMenu)

public:
    explicit LoudnessSumMenu(LoudnessSumInstrument* instrument);
    ~LoudnessSumMenu() override;

    void show() override;
    QString getTitle() override;
    // "LoudnessSumMenu".
    QString getHelpName() override;

private:
    static constexpr float ToleranceStep = 0.1f;

    void addToleranceRows();

    LoudnessSumInstrument* sum;
};
