/*
 * Lets an on/off field read and write a BoolAttribute directly, keeping no copy of the value. The
 * attribute must not be null, as the constructor already asks it for the label.
 */
#include "booleditmenu.h"

#include "application/debug.h"
#include "datamodel/boolattribute.h"
#include "menubase/menuscreen.h"

BoolEditMenu::BoolEditMenu(Widget* parent, MenuScreen* page, BoolAttribute* attribute)
    : OnOffEdit(parent, attribute->getLabel())
    , page(page)
    , attribute(attribute)
{
    TRACE_FUNCTION();
}

BoolEditMenu::~BoolEditMenu()
{
    TRACE_FUNCTION();
}

bool BoolEditMenu::isOn()
{
    TRACE_FUNCTION();
    return attribute->isValue();
}

void BoolEditMenu::setOn(bool value)
{
    TRACE_FUNCTION();
    attribute->setValue(value);
}

void BoolEditMenu::onButton()
{
    TRACE_FUNCTION();
    // Subtitle and focus are set before showThis, which shows the page with them.
    page->setDetailSubtitle(QString());
    page->setFocus(attribute);
    page->showThis();
}
