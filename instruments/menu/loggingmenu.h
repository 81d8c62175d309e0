#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class LoggingInstrument;

// The loudness logging instrument's settings page: where the log goes, the buttons to
// the main and the secondary limits, the notes on USB logging while USB is chosen, the
// cache bar switch and the keys. Every edit acts on the instrument at once; a new mode
// rebuilds the page. The instrument is not owned. GUI thread only.
class LoggingMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(LoggingMenu)

public:
    explicit LoggingMenu(LoggingInstrument* instrument);
    ~LoggingMenu() override;

    void show() override;
    // "Logging".
    QString getTitle() override;
    // "LoggingMenu".
    QString getHelpName() override;

    // Open the limits page of the main or the secondary programme above this page.
    void onMainLimits();
    void onSecondaryLimits();

private:
    void addUsbNotes();

    LoggingInstrument* logging;
};
