/*
 * Supplies the shared checkbox pane with a caller's list of FieldAttribute switches. Access to the
 * list goes through getEntryCount and getField, which turn a null list, an index out of range and
 * a null element into zero or null, so the other methods need only one null test. A press lands in
 * onActiveAll or onActiveField, which copies the checkbox state into the fields and then has the
 * page rebuilt.
 */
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

int ActiveFieldsMenu::getEntryCount()
{
    TRACE_FUNCTION();
    return fields ? int(fields->size()) : 0;
}

int ActiveFieldsMenu::getCellCount()
{
    TRACE_FUNCTION();
    // Always leaves at least one gap at the end: three fields give (0 + 1) * 4 = 4 cells, four
    // give (1 + 1) * 4 = 8, and an empty list still gives 4.
    return (getEntryCount() / 4 + 1) * 4;
}

FieldAttribute* ActiveFieldsMenu::getField(int index)
{
    TRACE_FUNCTION();
    // The range test has to precede at, and it covers the null list too, because the count is then
    // 0.
    return index >= 0 && index < getEntryCount() ? fields->at(size_t(index)) : nullptr;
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
    const int count = getEntryCount();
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
    for (int i = 0; i < getEntryCount(); ++i) {
        FieldAttribute* field = getField(i);
        if (field && field->isEnabled())
            labels.append(field->getLabel());
    }
    showRowText(labels, QCoreApplication::translate("ActiveFieldsMenu", "all"),
                QCoreApplication::translate("ActiveFieldsMenu", "none"));
}

void ActiveFieldsMenu::addCell(Widget* row, int cell)
{
    TRACE_FUNCTION();
    FieldAttribute* field = getField(cell);
    // Both a padding cell past the last field and a null element inside the list end up as a gap.
    if (!field) {
        addGap(row);
        return;
    }
    entryButtons[size_t(cell)] =
        makeCheckbox(addIntButton(row, field->getLabel(), &ActiveFieldsMenu::onActiveField, cell), field->isEnabled());
}

void ActiveFieldsMenu::onActiveAll()
{
    TRACE_FUNCTION();
    if (!allButton)
        return;
    const bool on = allButton->isSelected();
    for (int i = 0; i < getEntryCount(); ++i) {
        if (FieldAttribute* field = getField(i))
            field->setEnabled(on);
    }
    rebuildPage(false);
}

void ActiveFieldsMenu::onActiveField(int field)
{
    TRACE_FUNCTION();
    FieldAttribute* pressed = getField(field);
    if (!pressed || size_t(field) >= entryButtons.size() || !entryButtons[size_t(field)])
        return;
    // Everything goes off first, the pressed field included, and the line after the loop then sets
    // that one from its checkbox. With A on, pressing B leaves only B on; pressing A again unticks
    // it and leaves none on. The order matters, since clearing last would undo the press.
    if (exclusive) {
        for (int i = 0; i < getEntryCount(); ++i) {
            if (FieldAttribute* other = getField(i))
                other->setEnabled(false);
        }
    }
    pressed->setEnabled(entryButtons[size_t(field)]->isSelected());
    rebuildPage(true);
}
