#pragma once

#include "menubase/event.h"
#include "menubase/leftlabel.h"

class MenuButton;

// A row label with a menu button in the rest of the row.
class LabeledButton : public LeftLabel
{
public:
    // The label takes percent of the row's width.
    LabeledButton(const QString& label, const QString& buttonText, Widget* parent, int percent);
    // The label takes the theme's share.
    LabeledButton(const QString& label, const QString& buttonText, Widget* parent);
    ~LabeledButton() override;

    void addEvent(const EventPtr& event);
    MenuButton* getButton() const { return button; }

    // A field's row button: labelled, the button of a new row with the label at the
    // theme's share; otherwise a plain button in the parent.
    static MenuButton* createRowButton(Widget* parent, const QString& label, const QString& buttonText,
                                       bool labelled);

private:
    // A child of the row.
    MenuButton* button;
};
