#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>
#include <QStringList>

#include <vector>

class Instrument;
class InstrumentGroup;

// The base of the group pages: the group's "Name" and "Identifier Color" rows, and an
// instrument-list mode in which the detail column lists numbered tiles to add an
// instrument of a class, to open an instrument's page or to remove an instrument.
// The group is not owned and outlives the page; added instruments belong to the
// group. GUI thread only.
class InstrumentGroupMenu : public MenuScreen {
    QUILLON_COMMAND_BUTTONS(InstrumentGroupMenu)

public:
    // Which list the detail column shows.
    enum Mode : int {
        ModeNone = 0,
        ModeAdd = 1,
        ModeEdit = 2,
        ModeDelete = 3,
    };

    explicit InstrumentGroupMenu(InstrumentGroup* group);
    ~InstrumentGroupMenu() override;

    // The columns and the name and colour rows; no spacer and no layout.
    void show() override;
    // A new instrument of the class for the page's group, or null; the caller owns it.
    virtual Instrument* createByType(const QString& className) = 0;

    // The local toolbar of the instrument-list mode; reopens the list of the mode.
    void addInstrumentsButtons();
    // An icon row "Instruments" of the group's instruments in the main column; a click
    // on any icon opens the edit list.
    void showActiveInstruments();
    // Fills the detail column with the tiles of the mode, at most 16, eight to a column.
    void showInstrumentList(void (InstrumentGroupMenu::*handler)(int), const QString& title);

    void onAddInstrument();
    void onEditInstrument();
    void onDeleteInstrument();
    // The tile handlers: i is the tile's position in the last list; any other value
    // does nothing.
    void onAddSelectedInstrument(int i);
    void onEditSelectedInstrument(int i);
    void onDeleteSelectedInstrument(int i);
    // The frame's Back.
    void onDone();

    int getMode() const { return mode; }
    InstrumentGroup* getGroup() const { return group; }

protected:
    // Set by the derived pages' constructors; survives rebuilds.
    int mode = ModeNone;

private:
    void openList(Mode listMode);

    InstrumentGroup* group;
    // The tiles of the last edit or delete list; a deleted instrument's entry is null.
    std::vector<Instrument*> listedInstruments;
    // The tiles of the last add list.
    QStringList listedClassNames;
};
