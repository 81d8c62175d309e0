/*
 * Turns one row description at a time into either a disabled label or an active-field editor with
 * its button. Editors are collected beside the buttons, and a new build starts with an empty list.
 */
#include "activefieldpage.h"

#include "menubase/activefieldmenu.h"
#include "menubase/activefieldsmenu.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"

ActiveFieldPage::ActiveFieldPage()
    : FieldRowsPage(QStringLiteral("Fields"))
{
}

void ActiveFieldPage::startBuild()
{
    editors.clear();
}

MenuButton* ActiveFieldPage::addRow(const Row& row)
{
    if (row.kind == Row::Info) {
        MenuButton* info = (new LabeledButton(row.label, QStringLiteral("-"), getMainContent()))->getButton();
        info->setMenuFocusDeselectable(true);
        info->setEnabled(false);
        // The null keeps editors in step with the rows, so an index means the same row in both.
        editors.push_back(nullptr);
        return info;
    }
    ActiveFieldEditor* editor = nullptr;
    const bool compact = row.kind == Row::CompactBars || row.kind == Row::CompactFields;
    Widget* parent = getMainContent();
    // Full-width bars sit directly in the main content; the other editors need newRow() before the
    // current row is fetched as their parent.
    if (row.kind != Row::Bars) {
        newRow();
        parent = getCurrentRow();
    }
    if (row.kind == Row::Bars || row.kind == Row::CompactBars)
        editor = new ActiveFieldMenu(parent, row.label, row.barConfig, row.limit, this, compact);
    else
        editor = new ActiveFieldsMenu(parent, row.label, row.fields, this, row.exclusive, compact);
    editors.push_back(editor);
    MenuButton* button = editor->init();
    button->setMenuFocusDeselectable(true);
    addLocalToolbarListButton(button);
    return button;
}
