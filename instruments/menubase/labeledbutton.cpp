/*
 * Adds a MenuButton to a LeftLabel row and passes events on to that button. Callers of
 * createRowButton get the button back in both cases and need not know whether a labelled row
 * surrounds it.
 */
#include "labeledbutton.h"

#include "application/debug.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

LabeledButton::LabeledButton(const QString& label, const QString& buttonText, Widget* parent, int percent)
    : LeftLabel(parent, label, percent)
    , button(new MenuButton(this, buttonText))
{
    TRACE_FUNCTION();
}

// Without a menu frame the label's share is 0 percent.
LabeledButton::LabeledButton(const QString& label, const QString& buttonText, Widget* parent)
    : LabeledButton(label, buttonText, parent, g_menuFrame ? g_menuFrame->getLeftLabelPercentWidth() : 0)
{
    TRACE_FUNCTION();
}

LabeledButton::~LabeledButton() = default;

void LabeledButton::addEvent(const EventPtr& event)
{
    TRACE_FUNCTION();
    button->addEvent(event);
}

MenuButton* LabeledButton::createRowButton(Widget* parent, const QString& label, const QString& buttonText,
                                           bool labelled)
{
    TRACE_FUNCTION();
    if (labelled)
        return (new LabeledButton(label, buttonText, parent))->getButton();
    return new MenuButton(parent, buttonText);
}
