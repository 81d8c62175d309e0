/*
 * Builds a two-button switch row and routes its presses to the subclass. init makes the row from
 * the current isOn() value. A press then runs onOn or onOff, which calls setOn, and after that
 * process(), which calls onButton. A subclass supplies the value through isOn and setOn.
 */
#include "onoffedit.h"

#include "application/debug.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/leftlabel.h"
#include "menubase/menuframe.h"
#include "menubase/radiobuttonlist.h"

#include <QCoreApplication>

#include <memory>

OnOffEdit::OnOffEdit(Widget* parent, const QString& label)
    : parent(parent)
    , label(label)
{
    TRACE_FUNCTION();
}

// The widgets belong to the widget tree.
OnOffEdit::~OnOffEdit()
{
    TRACE_FUNCTION();
}

void OnOffEdit::process()
{
    TRACE_FUNCTION();
    onButton();
}

// Does nothing by default; an override can rely on setOn having run for the pressed button.
void OnOffEdit::onButton()
{
    TRACE_FUNCTION();
}

void OnOffEdit::init()
{
    TRACE_FUNCTION();
    // The only owner until the buttons hold it.
    const EventPtr self(this);
    // Without a menu frame the label is given a share of 0 percent.
    const int percent = g_menuFrame ? g_menuFrame->getLeftLabelPercentWidth() : 0;
    auto* group = new Group(new LeftLabel(parent, label, percent));
    group->setLayout(new HorizontalLayout(0, 0, 0, 0));
    // The buttons keep the list alive.
    auto list = std::make_shared<RadioButtonList>();
    // Read once, so that the two buttons get opposite states and exactly one starts selected.
    const bool on = isOn();
    addChoice(group, list, QCoreApplication::translate("Menu", "on"), &OnOffEdit::onOn, on, self);
    addChoice(group, list, QCoreApplication::translate("Menu", "off"), &OnOffEdit::onOff, !on, self);
}

// The choice's command first, then the editor.
void OnOffEdit::addChoice(Widget* group, const std::shared_ptr<RadioButtonList>& list, const QString& text,
                          void (OnOffEdit::*member)(), bool selected, const EventPtr& self)
{
    TRACE_FUNCTION();
    MenuButton* button = addButton(group, text, member);
    list->addButton(button);
    button->addEvent(self);
    button->setSelected(selected);
}

void OnOffEdit::onOn()
{
    TRACE_FUNCTION();
    setOn(true);
}

void OnOffEdit::onOff()
{
    TRACE_FUNCTION();
    setOn(false);
}
