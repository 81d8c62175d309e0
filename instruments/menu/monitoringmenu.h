#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class MonitoringInstrument;

// The monitoring instrument's settings page: its keys only. The save and back structure
// commits nothing. The instrument is not owned. GUI thread only.
class MonitoringMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(MonitoringMenu)

public:
    explicit MonitoringMenu(MonitoringInstrument* instrument);
    ~MonitoringMenu() override;

    void show() override;
    QString getTitle() override;
    // "MonitoringMenu".
    QString getHelpName() override;
    // Commits through onSave and answers true.
    bool isPageValid() override;
    bool onBack() override;
    // Nothing to commit. True.
    bool onSave() override;

private:
    MonitoringInstrument* monitoring;
};
