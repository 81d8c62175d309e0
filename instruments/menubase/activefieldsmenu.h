#pragma once

#include "menubase/activefieldeditor.h"
#include "menubase/menubutton.h"

#include <vector>

class FieldAttribute;

// The active-field editor of a list of display field switches. In exclusive mode a
// press leaves at most one field on and the pane has no all-active checkbox.
class ActiveFieldsMenu : public ActiveFieldEditor
{
    QUILLON_COMMAND_BUTTONS(ActiveFieldsMenu)

public:
    // Neither the list nor its fields are owned; a null list counts as empty.
    ActiveFieldsMenu(Widget* parent, const QString& title, std::vector<FieldAttribute*>* fields, MenuScreen* screen,
                     bool exclusive, bool compact);
    ~ActiveFieldsMenu() override;

    void updateButtonText() override;
    // The first field's switch.
    Attribute* getFocusAttribute() override;
    // At least one field, all of them on.
    bool isAllActive() override;
    void onActiveAll() override;
    // Field i takes its checkbox's state; in exclusive mode every other field goes off.
    void onActiveField(int field);

    // The checkbox of each field, by field; null for a null field.
    const std::vector<MenuButton*>& getFieldButtons() const { return entryButtons; }

protected:
    int getEntryCount() override;
    // One cell more than fields, rounded up to whole rows: four fields make two rows.
    int getCellCount() override;
    bool hasAllButton() override { return !exclusive; }
    void addCell(Widget* row, int cell) override;

private:
    FieldAttribute* getField(int index);

    std::vector<FieldAttribute*>* fields;
    bool exclusive;
};
