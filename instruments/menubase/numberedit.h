#pragma once

#include "menubase/event.h"
#include "menubase/numbersliderinfo.h"

#include <QString>

#include <memory>

class MenuButton;
class Widget;

// The editor behind a numeric field: it makes the field button and, each time the
// button is pressed, opens a number slider in the page's detail content. Every change
// on the slider is written through setNumber at once and the button's text follows.
// The button keeps the editor through a shared pointer, so make it with
// std::make_shared before init.
class NumberEdit : public Event, public std::enable_shared_from_this<NumberEdit>
{
public:
    NumberEdit(Widget* fieldParent, Widget* detailContent, const NumberSliderInfo& info);
    ~NumberEdit() override;

    // Opens the slider.
    void process() override;
    virtual void setNumber(float value) = 0;
    virtual QString getLabel() = 0;
    virtual QString getButtonLabel();
    virtual float getNumber() = 0;
    // Runs first when the field opens.
    virtual void onButton();

    // Makes the field button under the field parent: labelled with the title on its
    // left, or plain. A focused field is selected and opens at once. Null without a
    // field parent.
    MenuButton* init(bool focused, bool labeled);

    MenuButton* getButton() const { return button; }
    const NumberSliderInfo& getInfo() const { return info; }

protected:
    Widget* fieldParent;
    Widget* detailContent;
    NumberSliderInfo info;
    // Part of the widget tree; null until init.
    MenuButton* button = nullptr;
};
