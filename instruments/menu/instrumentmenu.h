#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

class Instrument;
class Widget;

// The base of the instrument settings pages: the instrument the page edits and the
// common "Keys" section, whose "Configure" button opens the instrument's keys page
// above this one. The instrument is not owned and outlives the page. GUI thread only.
class InstrumentMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(InstrumentMenu)

public:
    explicit InstrumentMenu(Instrument* instrument);
    ~InstrumentMenu() override;

    // "Initial Instrument Settings": the subtitle over a page's first section.
    static QString getKeySubtitleName();
    // The "Keys" section in the main content. Labelled: a heading spacer and a row
    // "Keys" with a "Configure" button. Otherwise: a subtitle "Keys" and a new compact
    // row whose first of three cells is the "Configure" button.
    void addButtonsPanel(bool labelled);
    // A "Configure" button in the parent ("Configure\nKeys" when twoLines is set) that
    // opens the keys page. Always true.
    bool addButtonsButton(Widget* parent, bool twoLines);
    // Opens the keys page with no field of this page preselected on return.
    void onButtons();

protected:
    Instrument* getInstrument() const { return instrument; }

private:
    Instrument* instrument;
};
