/*
 * Builds the layout page in show() and turns its buttons into changes of the preset's elements.
 * Adding, removing and rotating change the element directly and then show the page again, while
 * steps of position and size go through the preview area of the current build. The selection is
 * the state that links the parts: it decides which toolbar buttons are visible, is handed to each
 * new preview and outlives a rebuild. The widget pointers belong to one build and are reset at the
 * start of the next.
 */
#include "viewmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "hardware/hardware.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menu/addinstrumentevent.h"
#include "menu/cursorbutton.h"
#include "menu/cursorbuttons.h"
#include "menu/instrumentpreviewarea.h"
#include "menu/rasterlayout.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>
#include <QImage>

#include <memory>

namespace {

constexpr int DetailMargin = 6;

// The button block of an instrument that shows soft buttons, else null.
InstrumentBase* shownButtonBlock(Instrument* instrument)
{
    return instrument->isButtonEnabled() ? instrument->getButtonsConfig() : nullptr;
}

// Null is accepted, so callers can pass an instrument's button block without checking that it has
// one.
void forgetScaledIcon(InstrumentBase* element)
{
    if (element)
        element->setViewMenuCachedImage(QImage());
}

} // namespace

ViewMenu::ViewMenu()
{
    TRACE_FUNCTION();
    // It edits the elements of the loaded preset.
    setBoundToPreset(true);
}

ViewMenu::~ViewMenu()
{
    TRACE_FUNCTION();
    // Walks the whole configuration instead of the page's own element list, and clears button
    // blocks even where the soft buttons are switched off, so it does not depend on what the last
    // build listed.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        for (Instrument* instrument : group->getInstrumentList()) {
            forgetScaledIcon(instrument);
            forgetScaledIcon(instrument->getButtonsConfig());
        }
    }
}

QString ViewMenu::getTitle()
{
    return QCoreApplication::translate("ViewMenu", "View");
}

QString ViewMenu::getHelpName()
{
    return QStringLiteral("ViewMenu");
}

bool ViewMenu::isPageValid()
{
    return !overlapping;
}

void ViewMenu::setOverlapping(bool value)
{
    // An unchanged flag returns early, so repeated reports of the same state cause no update of
    // the frame's buttons.
    if (overlapping == value)
        return;
    // Stored before the frame is told, so that isPageValid() already answers with the new state
    // during the update.
    overlapping = value;
    if (g_menuFrame)
        g_menuFrame->updateMainButtons();
}

void ViewMenu::show()
{
    TRACE_FUNCTION();
    // Cleared before anything is built: if the content cannot be created, the early return below
    // leaves null here and not pointers into the previous build. The methods that use these
    // pointers test them first.
    previewArea = nullptr;
    removeButton = nullptr;
    rotateButton = nullptr;
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    if (!mainContent || !detailContent)
        return;
    setMainSubtitle(QCoreApplication::translate("ViewMenu", "Select instrument for adding"));
    setDetailSubtitle(QCoreApplication::translate("ViewMenu", "Select instrument, then change position and size"));
    removeButton = createLocalToolbarButton(QCoreApplication::translate("ViewMenu", "Remove\nSelected"),
                                            &ViewMenu::onRemoveSelected, false);
    rotateButton = createLocalToolbarButton(QCoreApplication::translate("ViewMenu", "Rotate\nSelected"),
                                            &ViewMenu::onRotateSelected, false);
    // Both buttons exist in every completed build and are merely shown or hidden, so a later
    // selection needs no rebuild.
    updateToolbarButtons();
    addGroupRows();
    CursorButtons* position = nullptr;
    CursorButtons* size = nullptr;
    // Both orientations fill in the two button sets and previewArea, which is why the following
    // lines use them without a check.
    layOutDetail(position, size);
    // A new preview knows nothing of the earlier selection, so it is handed over after each build.
    previewArea->setSelectedInstrument(selected);
    bindCursorButtons(position, size);
    new ExpandingSpacer(mainContent);
    if (MenuWindow* window = g_menuFrame->getMenuWindow()) {
        window->doLayout();
        window->repaint();
    }
}

void ViewMenu::updateToolbarButtons()
{
    if (removeButton)
        removeButton->setVisible(selected != nullptr);
    // An element whose rotation is InstrumentRotationNone can be removed but offers no rotation.
    if (rotateButton)
        rotateButton->setVisible(selected && selected->getInstrumentRotation() != InstrumentRotationNone);
}

void ViewMenu::addGroupRows()
{
    // The member list takes visible and hidden elements alike, each button block right after its
    // instrument; the local list below takes the hidden ones for the icons. An instrument that is
    // visible while its shown block is hidden therefore adds two entries here and one icon.
    instruments.clear();
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group->getInstrumentsCount() == 0)
            continue;
        std::vector<InstrumentBase*> hidden;
        for (Instrument* instrument : group->getInstrumentList()) {
            instruments.push_back(instrument);
            if (!instrument->isVisible())
                hidden.push_back(instrument);
            if (InstrumentBase* block = shownButtonBlock(instrument)) {
                instruments.push_back(block);
                if (!block->isVisible())
                    hidden.push_back(block);
            }
        }
        // A group with instruments gets its list even when none of them is hidden.
        new InstrumentIconList(mainContent, group->getObjectName(), hidden, group->getIdentifierColor(),
                               std::make_shared<AddInstrumentEvent>(this));
    }
}

void ViewMenu::layOutDetail(CursorButtons*& position, CursorButtons*& size)
{
    const QString positionTitle = QCoreApplication::translate("ViewMenu", "Position");
    const QString sizeTitle = QCoreApplication::translate("ViewMenu", "Size");
    // In landscape the preview stands above one row with both button sets; in portrait it stands
    // beside a column with position above size. The order of creation is the order in the layout.
    if (!MenuFrame::isPortrait()) {
        detailContent->setLayout(new VerticalLayout(DetailMargin, DetailMargin, DetailMargin, DetailMargin));
        previewArea = new InstrumentPreviewArea(detailContent, this);
        auto* row = new Group(detailContent, new HorizontalLayout(0, 0, 0, 0));
        new ExpandingSpacer(row);
        position = new CursorButtons(row, positionTitle, false);
        new ExpandingSpacer(row);
        size = new CursorButtons(row, sizeTitle, true);
        new ExpandingSpacer(row);
        return;
    }
    detailContent->setLayout(new HorizontalLayout(DetailMargin, DetailMargin, DetailMargin, DetailMargin));
    auto* group = new Group(detailContent, new HorizontalLayout(DetailMargin, DetailMargin, DetailMargin, DetailMargin));
    previewArea = new InstrumentPreviewArea(group, this);
    auto* buttons = new Group(group, new HorizontalLayout(DetailMargin, DetailMargin, DetailMargin, DetailMargin));
    new ExpandingSpacer(buttons);
    auto* column = new Group(buttons, new VerticalLayout(0, 0, 0, 0));
    new ExpandingSpacer(column);
    position = new CursorButtons(column, positionTitle, false);
    new ExpandingSpacer(column);
    size = new CursorButtons(column, sizeTitle, true);
    new ExpandingSpacer(column);
}

void ViewMenu::bindCursorButtons(CursorButtons* position, CursorButtons* size)
{
    position->getLeftButton()->addEvent(createEvent(&ViewMenu::onPositionLeftButton));
    position->getRightButton()->addEvent(createEvent(&ViewMenu::onPositionRightButton));
    position->getUpButton()->addEvent(createEvent(&ViewMenu::onPositionUpButton));
    position->getDownButton()->addEvent(createEvent(&ViewMenu::onPositionDownButton));
    size->getLeftButton()->addEvent(createEvent(&ViewMenu::onSizeLeftButton));
    size->getRightButton()->addEvent(createEvent(&ViewMenu::onSizeRightButton));
    size->getUpButton()->addEvent(createEvent(&ViewMenu::onSizeUpButton));
    size->getDownButton()->addEvent(createEvent(&ViewMenu::onSizeDownButton));
}

// Null clears the selection and hides both toolbar buttons.
void ViewMenu::onInstrumentSelect(InstrumentBase* element)
{
    TRACE_FUNCTION();
    selected = element;
    // Only while the page's own build is on the screen.
    if (mainContent)
        updateToolbarButtons();
}

void ViewMenu::onAddInstrument(InstrumentBase* element)
{
    TRACE_FUNCTION();
    element->setVisible(true);
    // Only a missing dimension is replaced: an element of width 4 and height 0 keeps its width and
    // gets the default height.
    if (element->getRasterWidth() == 0)
        element->setRasterWidth(element->getDefaultRasterWidth());
    if (element->getRasterHeight() == 0)
        element->setRasterHeight(element->getDefaultRasterHeight());
    selected = element;
    showThis();
}

void ViewMenu::onRemoveSelected()
{
    TRACE_FUNCTION();
    if (!selected)
        return;
    // Position and size are left alone here, so adding the element again finds its old place.
    selected->setVisible(false);
    // Cleared before the page is shown again, so that the new build starts without a selection and
    // without the two toolbar buttons.
    selected = nullptr;
    showThis();
}

void ViewMenu::onRotateSelected()
{
    TRACE_FUNCTION();
    if (!selected)
        return;
    // The rotation changes first; the minimum sizes passed below are read after it, so they belong
    // to the new rotation where they depend on it.
    selected->changeInstrumentRotation();
    const RasterRect rect = RasterLayout::rotate(rasterRectOf(selected), selected->getMinRasterWidth(),
                                                 selected->getMinRasterHeight(), g_rasterXCount, g_rasterYCount);
    selected->setRasterX0(rect.x0);
    selected->setRasterY0(rect.y0);
    selected->setRasterWidth(rect.width);
    selected->setRasterHeight(rect.height);
    // The cached picture was made for the old rotation and would otherwise be shown again. If the
    // element is an instrument, the picture of its button block goes as well.
    forgetScaledIcon(selected);
    if (auto* instrument = dynamic_cast<Instrument*>(selected))
        forgetScaledIcon(instrument->getButtonsConfig());
    showThis();
}

void ViewMenu::onPositionLeftButton()
{
    stepPosition(-1, 0);
}

void ViewMenu::onPositionRightButton()
{
    stepPosition(1, 0);
}

// Raster rows count downwards, so up is a step of -1 in y.
void ViewMenu::onPositionUpButton()
{
    stepPosition(0, -1);
}

void ViewMenu::onPositionDownButton()
{
    stepPosition(0, 1);
}

// Left and up take one raster step off the width or the height; right and down add one.
void ViewMenu::onSizeLeftButton()
{
    stepSize(-1, 0);
}

void ViewMenu::onSizeRightButton()
{
    stepSize(1, 0);
}

void ViewMenu::onSizeUpButton()
{
    stepSize(0, -1);
}

void ViewMenu::onSizeDownButton()
{
    stepSize(0, 1);
}

void ViewMenu::stepPosition(int dx, int dy)
{
    // A press queued before the page left the screen finds no preview.
    if (mainContent && previewArea)
        previewArea->onPosition(dx, dy);
}

// The same guard as in stepPosition(): without a build on the screen the press has no effect.
void ViewMenu::stepSize(int dw, int dh)
{
    if (mainContent && previewArea)
        previewArea->onSize(dw, dh);
}
