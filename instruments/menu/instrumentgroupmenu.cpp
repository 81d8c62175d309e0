/*
 * Shows the rows of an instrument group and runs the lists for adding, editing and deleting its
 * instruments. The mode is the shared state: openList() sets it, showInstrumentList() fills the
 * detail column by it, and addInstrumentsButtons() reopens the same list on a rebuild. Each fill
 * records what its tiles stand for, and the tile handlers look their position up in that record,
 * not in the group, so a press acts on what was displayed. Changes to the group's instruments are
 * made under a HardwareUpdateLocker, and showThis() follows.
 */
#include "instrumentgroupmenu.h"

#include "application/debug.h"
#include "application/threads.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "menu/editinstrumentevent.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/menuframe.h"
#include "menubase/numberedimagebutton.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int GroupTilesPerColumn = 8;
constexpr int GroupTileColumns = 2;
constexpr int GroupListBorder = 6;

// What a tile shows of an instrument.
struct GroupTile
{
    QString iconFile;
    QString label;
};

} // namespace

InstrumentGroupMenu::InstrumentGroupMenu(InstrumentGroup* group)
    : group(group)
{
    TRACE_FUNCTION();
    // It edits a group of the loaded preset.
    setBoundToPreset(true);
}

InstrumentGroupMenu::~InstrumentGroupMenu()
{
    TRACE_FUNCTION();
}

// Stops short of finishContent(), so content can still be added after these two rows.
void InstrumentGroupMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    addField(group->getObjectNameAttribute(), Keyboard::TypeText);
    addField(group->getIdentifierColorIndexAttribute());
}

void InstrumentGroupMenu::addInstrumentsButtons()
{
    TRACE_FUNCTION();
    const bool hasInstruments = group->getInstrumentsCount() > 0;
    const bool classPossible = !group->getPossibleInstrumentClassNames().isEmpty();

    MenuButton* add = createLocalToolbarButton(QCoreApplication::translate("InstrumentGroupMenu", "Add\nInstrument"),
                                               &InstrumentGroupMenu::onAddInstrument, mode == ModeAdd);
    // The handler is called directly, as if the button had been pressed, to refill the detail
    // column for a mode that was already set.
    if (mode == ModeAdd)
        onAddInstrument();
    // With no class to choose from, the add list would be empty, so its button is hidden.
    if (add && !classPossible)
        add->setVisible(false);

    MenuButton* edit = createLocalToolbarButton(QCoreApplication::translate("InstrumentGroupMenu", "Edit\nInstrument"),
                                                &InstrumentGroupMenu::onEditInstrument, mode == ModeEdit);
    if (mode == ModeEdit)
        onEditInstrument();
    MenuButton* remove
        = createLocalToolbarButton(QCoreApplication::translate("InstrumentGroupMenu", "Delete\nInstrument"),
                                   &InstrumentGroupMenu::onDeleteInstrument, mode == ModeDelete);
    if (mode == ModeDelete)
        onDeleteInstrument();
    MenuButton* done = createLocalToolbarButton(QCoreApplication::translate("InstrumentGroupMenu", "Done"),
                                                &InstrumentGroupMenu::onDone, false);
    // An empty group has nothing to edit or delete, so those two buttons and Done are hidden
    // below.
    if (hasInstruments)
        return;
    for (MenuButton* button : {edit, remove, done}) {
        if (button)
            button->setVisible(false);
    }
}

void InstrumentGroupMenu::showActiveInstruments()
{
    TRACE_FUNCTION();
    if (!mainContent || !g_menuFrame)
        return;
    // The icon list takes base pointers, so the group's list is copied over element by element.
    std::vector<InstrumentBase*> instruments;
    for (Instrument* instrument : group->getInstrumentList())
        instruments.push_back(instrument);
    new InstrumentIconList(mainContent, QCoreApplication::translate("InstrumentGroupMenu", "Instruments"), instruments,
                           g_menuFrame->getImageIconFrameColor(), std::make_shared<EditInstrumentEvent>(this));
}

void InstrumentGroupMenu::showInstrumentList(void (InstrumentGroupMenu::*handler)(int), const QString& title)
{
    TRACE_FUNCTION();
    if (!detailContent || !g_menuFrame)
        return;
    detailContent->removeAllChildren();
    detailContent->setLayout(new HorizontalLayout(GroupListBorder, GroupListBorder, GroupListBorder, GroupListBorder));
    Group* columns[GroupTileColumns];
    for (Group*& column : columns)
        column = new Group(detailContent, new VerticalLayout(0, 0, 0, 0));

    const bool adding = mode == ModeAdd;
    const QStringList classNames = adding ? group->getPossibleInstrumentClassNames() : QStringList();
    const QList<Instrument*> instruments = adding ? QList<Instrument*>() : group->getInstrumentList();
    // Entries beyond the two columns get no tile: of 20 classes, the first 16 are shown.
    const int count
        = std::min(int(adding ? classNames.size() : instruments.size()), GroupTilesPerColumn * GroupTileColumns);
    // Both records are cleared, whichever the mode fills, so a handler of the other kind finds no
    // entry from an earlier list.
    listedInstruments.clear();
    listedClassNames.clear();
    for (int j = 0; j < count; ++j) {
        GroupTile tile;
        if (adding) {
            listedClassNames.append(classNames.at(j));
            // An instrument is created just to read its icon and label, and is deleted at the end
            // of this pass. If none can be made, the tile shows the class name without an icon.
            const std::unique_ptr<Instrument> sample(createByType(classNames.at(j)));
            tile = sample ? GroupTile{sample->getIconFilename(), sample->getLabel()}
                          : GroupTile{QString(), classNames.at(j)};
        } else {
            Instrument* instrument = instruments.at(j);
            listedInstruments.push_back(instrument);
            tile = GroupTile{instrument->getIconFilename(), instrument->getLabel()};
        }
        // Position 9 shows the number 10 and lands in column 9 / 8 = 1, while its event carries 9,
        // the index into the record.
        auto* button = new NumberedImageButton(tile.iconFile, g_menuFrame->getImageIconFrameColor(), false, j + 1,
                                               tile.label, columns[j / GroupTilesPerColumn]);
        button->addEvent(createIntEvent(handler, j));
    }
    for (Group* column : columns)
        new ExpandingSpacer(column);
    setDetailSubtitle(title);
    // The column is also refilled by a button press, outside a page build, so it is laid out and
    // repainted here.
    detailContent->doLayout();
    detailContent->repaint();
}

void InstrumentGroupMenu::onAddInstrument()
{
    TRACE_FUNCTION();
    openList(ModeAdd);
}

void InstrumentGroupMenu::onEditInstrument()
{
    TRACE_FUNCTION();
    openList(ModeEdit);
}

void InstrumentGroupMenu::onDeleteInstrument()
{
    TRACE_FUNCTION();
    openList(ModeDelete);
}

void InstrumentGroupMenu::openList(Mode listMode)
{
    TRACE_FUNCTION();
    // Must come before the list is filled, since showInstrumentList() reads the mode to choose
    // between class names and instruments.
    mode = listMode;
    setFocus(nullptr);
    switch (listMode) {
    case ModeAdd:
        showInstrumentList(&InstrumentGroupMenu::onAddSelectedInstrument,
                           QCoreApplication::translate("InstrumentGroupMenu", "Add Instrument"));
        break;
    case ModeEdit:
        showInstrumentList(&InstrumentGroupMenu::onEditSelectedInstrument,
                           QCoreApplication::translate("InstrumentGroupMenu", "Edit Instrument"));
        break;
    case ModeDelete:
        showInstrumentList(&InstrumentGroupMenu::onDeleteSelectedInstrument,
                           QCoreApplication::translate("InstrumentGroupMenu", "Delete Instrument"));
        break;
    case ModeNone:
        break;
    }
}

void InstrumentGroupMenu::onAddSelectedInstrument(int i)
{
    TRACE_FUNCTION();
    if (i < 0 || i >= listedClassNames.size()) {
        std::printf("InstrumentGroupMenu::onAddSelectedInstrument: out of range, i: %i, size: %i\n", i,
                    int(listedClassNames.size()));
        return;
    }
    Instrument* instrument = createByType(listedClassNames.at(i));
    if (!instrument)
        return;
    instrument->setRasterX0(0);
    instrument->setRasterY0(0);
    {
        // The inner block ends the lock before showThis() runs, so the page is not rebuilt under
        // it.
        HardwareUpdateLocker locker;
        group->addInstrument(instrument);
    }
    showThis();
}

void InstrumentGroupMenu::onEditSelectedInstrument(int i)
{
    TRACE_FUNCTION();
    if (i < 0 || i >= int(listedInstruments.size()) || !listedInstruments[i]) {
        std::printf("InstrumentGroupMenu::onEditSelectedInstrument: out of range, i: %i, size: %i\n", i,
                    int(listedInstruments.size()));
        return;
    }
    MenuScreen* page = listedInstruments[i]->createMenu();
    // The frame receives the new page; without a frame it is deleted here, and deleting a null
    // page does nothing.
    if (page && g_menuFrame)
        g_menuFrame->showMenuScreenAndAddToHistory(page);
    else
        delete page;
}

// The entry of a deleted instrument stays, empty, so that the tiles keep their
// positions and a second press on the same tile finds nothing.
void InstrumentGroupMenu::onDeleteSelectedInstrument(int i)
{
    TRACE_FUNCTION();
    if (i < 0 || i >= int(listedInstruments.size()) || !listedInstruments[i]) {
        std::printf("InstrumentGroupMenu::onDeleteSelectedInstrument: out of range, i: %i, size: %i\n", i,
                    int(listedInstruments.size()));
        return;
    }
    Instrument* instrument = listedInstruments[i];
    // Emptied before the instrument is deleted, so the record does not keep a pointer to freed
    // memory.
    listedInstruments[i] = nullptr;
    // The record can be older than the group: an instrument that is no longer in it is neither
    // removed nor deleted. The check compares pointers without following them.
    if (!group->getInstrumentList().contains(instrument))
        return;
    {
        HardwareUpdateLocker locker;
        group->removeInstrument(instrument);
    }
    // Deleted only after the group has let go of it, so the group's list does not hold a dead
    // pointer.
    delete instrument;
    showThis();
}

void InstrumentGroupMenu::onDone()
{
    TRACE_FUNCTION();
    if (g_menuFrame)
        g_menuFrame->onBackButton();
}
