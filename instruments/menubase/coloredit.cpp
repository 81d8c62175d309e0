/*
 * Makes a coloured field button and, on each press, fills the detail content with a slider for
 * that colour. The slider's event ties the two together: it stores the chosen index through the
 * subclass and recolours the button.
 */
#include "coloredit.h"

#include "application/debug.h"
#include "menubase/colorchangeevent.h"
#include "menubase/colorselectionslider.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/expandingspacer.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/sharedevent.h"

ColorEdit::ColorEdit(Widget* fieldParent, Widget* detailContent, const QString& label)
    : fieldParent(fieldParent)
    , detailContent(detailContent)
    , label(label)
{
    TRACE_FUNCTION();
}

ColorEdit::~ColorEdit() = default;

void ColorEdit::onButton()
{
    TRACE_FUNCTION();
}

MenuButton* ColorEdit::init(bool focused)
{
    TRACE_FUNCTION();
    if (!fieldParent)
        return nullptr;
    button = (new LabeledButton(label, QString(), fieldParent))->getButton();
    // The button shares ownership of the editor from here on, so the editor must already be able
    // to give out a shared pointer to itself.
    button->addEvent(sharedEvent(this));
    if (focused)
        button->setSelected(true);
    button->setBackgroundColor(getPaletteColor(getColorIndex()));
    return button;
}

void ColorEdit::process()
{
    TRACE_FUNCTION();
    // The slider's change event: writes the index through the editor and paints the
    // field button in the new colour. The page removes button and slider together, so
    // both pointers stay valid as long as the slider.
    class ColorEditChangeEvent : public ColorChangeEvent
    {
    public:
        ColorEditChangeEvent(MenuButton* button, ColorEdit* edit)
            : button(button)
            , edit(edit)
        {
        }
        void process() override
        {
            TRACE_FUNCTION();
            // The index is stored first; the button then takes its colour from the same index, not
            // from a value read back.
            edit->setColorIndex(colorIndex);
            if (!button)
                return;
            button->setBackgroundColor(edit->getPaletteColor(colorIndex));
            button->repaint();
        }

    private:
        MenuButton* button;
        ColorEdit* edit;
    };

    // Runs even without detail content, so a subclass hears of every press.
    onButton();
    if (!detailContent)
        return;
    // Removes the slider of an earlier press, which would otherwise stay beside the new one.
    clearDetailPane(detailContent);
    new ExpandingSpacer(detailContent);
    ColorSelectionSlider* slider = createSlider(detailContent, getColorIndex(), getColorIndexDefault());
    // Attached after createSlider() has set the starting index, so that opening the field does not
    // write a colour.
    slider->setColorChangeEvent(new ColorEditChangeEvent(button, this));
    detailContent->doLayout();
    detailContent->repaint();
}
