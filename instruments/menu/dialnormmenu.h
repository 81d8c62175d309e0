#pragma once

#include "datamodel/dataattribute.h"
#include "menu/instrumentmenu.h"

#include <QString>

class BarConfig;
class DialnormInstrument;

// The dialnorm timer's settings page: hour, minute, second and mode, edited at once;
// the selected channels, edited on a working copy (one bar per channel of the group,
// owned by the page) that onSave, onBack and every validity check write back to the
// instrument; the keys. The copy is filled once, when the page is made, so a rebuild
// keeps an uncommitted selection and Cancel drops it with the page. The instrument is
// not owned. GUI thread only.
class DialnormMenu : public InstrumentMenu
{
    QUILLON_COMMAND_BUTTONS(DialnormMenu)

public:
    explicit DialnormMenu(DialnormInstrument* instrument);
    ~DialnormMenu() override;

    void show() override;
    QString getTitle() override;
    // "DialnormMenu".
    QString getHelpName() override;
    // Commits the selection and answers true.
    bool isPageValid() override;
    bool onBack() override;
    // Stores the channels switched on in the working copy, ascending. True.
    bool onSave() override;

private:
    // Switches on the bars of the stored channels; indexes outside the group are skipped.
    void fillWorkingCopy();

    DialnormInstrument* dialnorm;
    // Owns the working copy; belongs to no data object, so it is never saved.
    DataAttribute<BarConfig> selection;
};
