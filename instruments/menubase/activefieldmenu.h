#pragma once

#include "datamodel/dataattribute.h"
#include "menubase/activefieldeditor.h"
#include "menubase/menubutton.h"

#include <QList>

class BarAttribute;
class BarConfig;

// The active-field editor of the bars of a bar configuration: one checkbox per bar
// switches the bar's bargraph. A second configuration may decide which bars are
// offered at all; a bar it does not have counts as not offered. The edited
// configuration is looked up in its setting at every use, so a replaced one is
// followed.
class ActiveFieldMenu : public ActiveFieldEditor
{
    QUILLON_COMMAND_BUTTONS(ActiveFieldMenu)

public:
    // Nothing is owned; availableConfig may be null: every bar is offered.
    ActiveFieldMenu(Widget* parent, const QString& title, DataAttribute<BarConfig>* barConfigAttribute,
                    BarConfig* availableConfig, MenuScreen* screen, bool compact);
    ~ActiveFieldMenu() override;

    void updateButtonText() override;
    // The first bar's bargraph switch.
    Attribute* getFocusAttribute() override;
    // At least one bar offered, every offered bar on.
    bool isAllActive() override;
    bool isBarAvailable(int bar);
    // Every bar of the configuration, offered or not, takes the checkbox's state.
    void onActiveAll() override;
    // Bar i takes its checkbox's state.
    void onActiveChannel(int bar);

    // The checkbox of each bar, by bar; null for a bar that is not offered.
    const std::vector<MenuButton*>& getBarButtons() const { return entryButtons; }

protected:
    int getEntryCount() override;
    // The bars rounded up to whole rows of four: four bars make one row, none no row.
    int getCellCount() override;
    void addCell(Widget* row, int cell) override;

private:
    BarConfig* getBarConfig() const;
    QList<BarAttribute*> getBars() const;

    DataAttribute<BarConfig>* barConfigAttribute;
    BarConfig* availableConfig;
};
