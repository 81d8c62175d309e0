#pragma once

#include "menu/instrumentmenu.h"

#include <QString>

class VectorscopeInstrument;

// The vectorscope's settings page: AGC, grid line and the colours in one row, then
// under "Initial Instrument Settings" a row of what the group allows (input, channel
// mode, grid type) filled to three cells, then the keys. Edits act on the scope at once;
// its program takes them up with its next configuration write. The scope is not owned.
// GUI thread only.
class VectorscopeMenu : public InstrumentMenu
{
public:
    explicit VectorscopeMenu(VectorscopeInstrument* instrument);
    ~VectorscopeMenu() override;

    void show() override;
    // The scope's label.
    QString getTitle() override;
    // "VectorscopeMenu".
    QString getHelpName() override;

private:
    void addInitialRow();

    VectorscopeInstrument* scope;
};
