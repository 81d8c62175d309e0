#pragma once

#include "menubase/menubutton.h"
#include "menubase/menuscreen.h"

#include <QString>

#include <vector>

class CursorButtons;
class InstrumentBase;
class InstrumentPreviewArea;

// "View": the screen layout of the current preset. Hidden elements are listed as icons
// per group and come back when touched; the visible ones are placed, moved, resized,
// rotated and hidden on a picture of the raster. Every edit goes into the preset's
// elements at once; while two visible elements overlap the page is invalid, so only
// Cancel leaves. The elements belong to the preset. GUI thread only.
class ViewMenu : public MenuScreen
{
    QUILLON_COMMAND_BUTTONS(ViewMenu)

public:
    ViewMenu();
    // Empties the scaled icons that the elements keep for this page.
    ~ViewMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;

    bool isOverlapping() const { return overlapping; }
    // Lets the frame show or hide Back and Save at once when the flag changes.
    void setOverlapping(bool value);
    std::vector<InstrumentBase*> getInstruments() const { return instruments; }
    InstrumentBase* getSelectedInstrument() const { return selected; }
    InstrumentPreviewArea* getPreviewArea() const { return previewArea; }

    void onInstrumentSelect(InstrumentBase* element);
    void onAddInstrument(InstrumentBase* element);
    void onRemoveSelected();
    void onRotateSelected();
    void onPositionLeftButton();
    void onPositionRightButton();
    void onPositionUpButton();
    void onPositionDownButton();
    void onSizeLeftButton();
    void onSizeRightButton();
    void onSizeUpButton();
    void onSizeDownButton();

private:
    // Refills the element list and adds one icon row per group that has instruments.
    void addGroupRows();
    // The preview and the two button sets, beside or below each other by orientation.
    void layOutDetail(CursorButtons*& position, CursorButtons*& size);
    void bindCursorButtons(CursorButtons* position, CursorButtons* size);
    void updateToolbarButtons();
    void stepPosition(int dx, int dy);
    void stepSize(int dw, int dh);

    MenuButton* removeButton = nullptr;
    MenuButton* rotateButton = nullptr;
    InstrumentPreviewArea* previewArea = nullptr;
    InstrumentBase* selected = nullptr;
    std::vector<InstrumentBase*> instruments;
    bool overlapping = false;
};
