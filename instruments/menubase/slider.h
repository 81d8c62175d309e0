#pragma once

#include "menubase/buttongroup.h"
#include "menubase/menubutton.h"

#include <QString>

// The panel of a slider: a value component on top and a row of five buttons below
// ("<<", "<", the default button, ">", ">>"). "<" and ">" repeat while held. Each button
// posts a command event bound to the virtual step operation, so a press runs the
// subclass's reaction. Subclasses are made through their create operations, which run
// init() once the object is whole.
class Slider : public ButtonGroup
{
    QUILLON_COMMAND_BUTTONS(Slider)

public:
    Slider(Widget* parent, const QString& defaultButtonText);
    ~Slider() override;

    // Builds the value component and the buttons; once, after construction.
    void init();

    virtual void onFastLeft() = 0;
    virtual void onLeft() = 0;
    virtual void onDefault() = 0;
    virtual void onRight() = 0;
    virtual void onFastRight() = 0;
    // Makes the value component as the first child.
    virtual void createComponent() = 0;

    QString getDefaultButtonText() const { return defaultButtonText; }

private:
    QString defaultButtonText;
};
