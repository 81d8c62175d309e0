#include "activefieldsmenu.h"

#include "application/debug.h"
#include "instrument/fieldattribute.h"

#include <QCoreApplication>

ActiveFieldsMenu::ActiveFieldsMenu(Widget* parent, const QString& title, std::vector<FieldAttribute*>* fields,
                                   MenuScreen* screen, bool exclusive, bool compact)
    : ActiveFieldEditor(parent, title, screen, compact)
    , fields(fields)
    , exclusive(exclusive)
{
    TRACE_FUNCTION();
}

ActiveFieldsMenu::~ActiveFieldsMenu() = default;

int ActiveFieldsMenu::getFieldCount() const
{
    TRACE_FUNCTION();
    return fields ? int(fields->size()) : 0;
}

FieldAttribute* ActiveFieldsMenu::getField(int index) const
{
    TRACE_FUNCTION();
    return index >= 0 && index < getFieldCount() ? fields->at(size_t(index)) : nullptr;
}

Attribute* ActiveFieldsMenu::getFocusAttribute()
{
    TRACE_FUNCTION();
    FieldAttribute* first = getField(0);
    return first ? first->getEnabledAttribute() : nullptr;
}

bool ActiveFieldsMenu::isAllActive()
{
    TRACE_FUNCTION();
    const int count = getFieldCount();
    for (int i = 0; i < count; ++i) {
        FieldAttribute* field = getField(i);
        if (field && !field->isEnabled())
            return false;
    }
    return count != 0;
}

void ActiveFieldsMenu::updateButtonText()
{
    TRACE_FUNCTION();
    QStringList labels;
    for (int i = 0; i < getFieldCount(); ++i) {
        FieldAttribute* field = getField(i);
        if (field && field->isEnabled())
            labels.append(field->getLabel());
    }
    showRowText(labels, QCoreApplication::translate("ActiveFieldsMenu", "all"),
                QCoreApplication::translate("ActiveFieldsMenu", "none"));
}

// One cell more than fields, rounded up to whole rows: four fields make two rows.
void ActiveFieldsMenu::process()
{
    TRACE_FUNCTION();
    fieldButtons.assign(size_t(getFieldCount()), nullptr);
    Widget* pane = openPane();
    if (!pane)
        return;
    addCells(pane, (getFieldCount() / 4 + 1) * 4, !exclusive);
    finishPane();
}

MenuButton* ActiveFieldsMenu::addAllButton(Widget* row)
{
    TRACE_FUNCTION();
    return addButton(row, getAllActiveText(), &ActiveFieldsMenu::onActiveAll);
}

void ActiveFieldsMenu::addCell(Widget* row, int cell)
{
    TRACE_FUNCTION();
    FieldAttribute* field = getField(cell);
    if (!field) {
        addGap(row);
        return;
    }
    fieldButtons[size_t(cell)] =
        makeCheckbox(addIntButton(row, field->getLabel(), &ActiveFieldsMenu::onActiveField, cell), field->isEnabled());
}

void ActiveFieldsMenu::onActiveAll()
{
    TRACE_FUNCTION();
    if (!allButton)
        return;
    const bool on = allButton->isSelected();
    for (int i = 0; i < getFieldCount(); ++i) {
        if (FieldAttribute* field = getField(i))
            field->setEnabled(on);
    }
    rebuildPage(false);
}

void ActiveFieldsMenu::onActiveField(int field)
{
    TRACE_FUNCTION();
    FieldAttribute* pressed = getField(field);
    if (!pressed || size_t(field) >= fieldButtons.size() || !fieldButtons[size_t(field)])
        return;
    if (exclusive) {
        for (int i = 0; i < getFieldCount(); ++i) {
            if (FieldAttribute* other = getField(i))
                other->setEnabled(false);
        }
    }
    pressed->setEnabled(fieldButtons[size_t(field)]->isSelected());
    rebuildPage(true);
}
