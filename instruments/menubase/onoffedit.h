#pragma once

#include "menubase/event.h"
#include "menubase/menubutton.h"

#include <QString>

#include <memory>

class RadioButtonList;
class Widget;

// A switch shown as a label with an "on" and an "off" button beside it. A press runs
// the button's command, which writes the switch, and then the editor's process().
//
// init hands the editor to both buttons, which own it from then on (call init once).
class OnOffEdit : public Event
{
    QUILLON_COMMAND_BUTTONS(OnOffEdit)

public:
    OnOffEdit(Widget* parent, const QString& label);
    ~OnOffEdit() override;

    // A button was pressed and its value written.
    void process() override;
    virtual bool isOn() = 0;
    virtual void setOn(bool value) = 0;
    virtual void onButton();

    void init();
    void onOn();
    void onOff();

protected:
    // Not owned.
    Widget* parent;
    QString label;

private:
    void addChoice(Widget* group, const std::shared_ptr<RadioButtonList>& list, const QString& text,
                   void (OnOffEdit::*member)(), bool selected, const EventPtr& self);
};
