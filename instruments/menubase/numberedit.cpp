/*
 * Ties a field button to a number slider. init makes the button and registers the editor on it as
 * an event; process then fills the detail content with a new slider. Each change on that slider
 * goes to setNumber, after which the button's text is read from the editor again. Subclasses
 * supply the number and the label, and can react to the opening through onButton.
 */
#include "numberedit.h"

#include "application/debug.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/numberchangeevent.h"
#include "menubase/numberslider.h"

NumberEdit::NumberEdit(Widget* fieldParent, Widget* detailContent, const NumberSliderInfo& info)
    : fieldParent(fieldParent)
    , detailContent(detailContent)
    , info(info)
{
    TRACE_FUNCTION();
}

NumberEdit::~NumberEdit() = default;

// An override changes the text both when the button is made and after each change, as both places
// ask this method.
QString NumberEdit::getButtonLabel()
{
    TRACE_FUNCTION();
    return getLabel();
}

void NumberEdit::onButton()
{
    TRACE_FUNCTION();
}

MenuButton* NumberEdit::init(bool focused, bool labeled)
{
    TRACE_FUNCTION();
    if (!fieldParent)
        return nullptr;
    if (labeled)
        button = (new LabeledButton(info.getTitle(), getButtonLabel(), fieldParent))->getButton();
    else
        button = new MenuButton(fieldParent, getButtonLabel());
    // The lock fails when no shared pointer owns the editor, as in a constructor. The button is
    // then made without the event, and pressing it does not open the slider.
    if (const std::shared_ptr<NumberEdit> self = weak_from_this().lock())
        button->addEvent(self);
    if (focused) {
        button->setSelected(true);
        // The button must be set by now, because process hands it to the change event.
        process();
    }
    return button;
}

void NumberEdit::process()
{
    TRACE_FUNCTION();
    // The slider's change event: writes the number through the editor and refreshes
    // the field button. The page removes button and slider together, so both
    // pointers stay valid as long as the slider.
    class NumberEditChangeEvent : public NumberChangeEvent
    {
    public:
        NumberEditChangeEvent(MenuButton* button, NumberEdit* edit)
            : button(button)
            , edit(edit)
        {
        }
        void process() override
        {
            TRACE_FUNCTION();
            // The number is stored first, since the button's text is built from the stored value.
            edit->setNumber(number);
            // Null when process was run without init; the number is written all the same.
            if (!button)
                return;
            button->setText(edit->getButtonLabel());
            button->repaint();
        }

    private:
        MenuButton* button;
        NumberEdit* edit;
    };

    // Comes before the check of the detail content, so a subclass is told of the opening even when
    // there is no place for a slider.
    onButton();
    if (!detailContent)
        return;
    // Without this the new slider would join the content of the field opened before.
    clearDetailPane(detailContent);
    new ExpandingSpacer(detailContent);
    NumberSlider* slider = NumberSlider::create(detailContent, info.getTitle(), getNumber(), info.getMinValue(),
                                                info.getMaxValue(), info.getDefaultValue(), info.getStep(),
                                                info.getMarkerCount(), info.getUnit(), info.isNumberVisible(),
                                                info.isOffAllowed());
    // Attached after create, so the start value set while the slider is built is not written back
    // to the editor. The slider owns the event from here on.
    slider->setNumberChangeEvent(new NumberEditChangeEvent(button, this));
    // The new widgets need their places before they are painted.
    detailContent->doLayout();
    detailContent->repaint();
}
